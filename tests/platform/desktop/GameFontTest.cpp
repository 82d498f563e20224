/*
 * Checks how desktop::FindGameFont settles on a font file: the given places in order, then
 * fontconfig, and nothing when neither yields the expected font. The fixture gives each test a
 * fresh temporary folder and points FONTCONFIG_FILE into it, so fonts installed on the machine do
 * not sway the result. Tests put copies in place with FontAt before they search. The first test
 * does without the fixture, as it looks for the font the build itself laid out.
 */
#include "platform/desktop/GameFont.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/desktop/OffscreenRenderer.hpp"
#include "support/ScopedEnvironment.hpp"

namespace {

namespace fs = std::filesystem;

// A folder of its own and a fontconfig that knows only the fonts put in its `system/` folder.
class GameFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "flipstep-font-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs a writable buffer, and `folder` is
    // set only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    fs::create_directory(folder / "system");
    fontconfig.emplace("FONTCONFIG_FILE", (folder / "fonts.conf").string());
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test searches.
    std::ofstream(folder / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << (folder / "system").string()
                                         << "</dir><cachedir>" << (folder / "cache").string()
                                         << "</cachedir></fontconfig>\n";
  }
  void TearDown() override { fs::remove_all(folder); }

  // A copy of the real font: fontconfig reads what it lists.
  fs::path FontAt(const fs::path& file) const {
    fs::create_directories(file.parent_path());
    // Throws if the file already exists, so use each path once per test.
    fs::copy_file(testing_support::kFontFile, file);
    return file;
  }

  fs::path folder;
  // Optional because its value needs `folder`, known only in SetUp.
  std::optional<ScopedEnvironment> fontconfig;
};

TEST(GameFont, TheBuildsProgramsFindTheFontItPutsInTheirShareFolder) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the phone build's font is packed into its page, at Debian's path";
#endif
  const std::optional<fs::path> found = desktop::FindGameFont();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->parent_path().filename(), "fonts");
  EXPECT_EQ(found->parent_path().parent_path().parent_path().filename(), "share");
}

TEST_F(GameFontTest, TheFirstPlaceThatHoldsTheFontIsTaken) {
  const fs::path beside = FontAt(folder / "bin" / "share" / "flipstep" / "fonts" / "DejaVuSans-Bold.ttf");
  const fs::path other = FontAt(folder / "other" / "DejaVuSans-Bold.ttf");
  FontAt(folder / "system" / "DejaVuSans-Bold.ttf");

  EXPECT_EQ(desktop::FindGameFont({folder / "none.ttf", folder / "bin", beside, other}), beside)
      << "a folder is not a font";
}

TEST_F(GameFontTest, WithNoneOfThePlacesFontconfigFindsTheSystemsDejaVu) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "a browser has no fontconfig to ask";
#endif
  const fs::path system = FontAt(folder / "system" / "DejaVuSans-Bold.ttf");

  EXPECT_EQ(desktop::FindGameFont({folder / "none.ttf"}), system);
}

TEST_F(GameFontTest, AnotherFontFontconfigOffersInsteadIsRefused) {
  // The same font's bytes under another file name.
  FontAt(folder / "system" / "SomethingElse-Bold.ttf");

  EXPECT_EQ(desktop::FindGameFont({folder / "none.ttf"}), std::nullopt);
}

TEST_F(GameFontTest, NoFontAnywhereIsNothingAndSaysWhereItLooked) {
  EXPECT_EQ(desktop::FindGameFont({folder / "none.ttf"}), std::nullopt);
  EXPECT_NE(desktop::NoGameFont().find("share/flipstep/fonts/DejaVuSans-Bold.ttf"), std::string::npos);
}

}  // namespace
