/*
 * Shares a known frame through the local screenshot service, then checks the PNG on disk, the
 * offer passed on and the warnings logged. The fixture stands in for both ends: frame is what the
 * service captures, and offers collects what it hands over. A share goes from name check to
 * capture, encoding, saving and offering, and the failure tests check that a refusal on the way
 * leaves no offer behind. The last test uses the service a headless scene sets up by default.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/services/LocalScreenshotShare.hpp"
#include "engine/services/Picture.hpp"
#include "engine/services/Services.hpp"
#include "engine/services/ServicesTest.hpp"

using engine::LocalScreenshotShare;
using engine::Picture;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// One call of the offer callback. The defaulted equality compares the fields one by one, which is
// what lets ElementsAre check a whole offer.
struct Offer {
  std::filesystem::path picture;
  std::string message;
  std::string subject;
  friend bool operator==(const Offer&, const Offer&) = default;
};

// Each pixel different, with partial alpha, so a swapped channel or a flipped row shows.
Picture Gradient(int width, int height, uint8_t seed) {
  Picture picture{width, height, {}};
  for (int i = 0; i < width * height; ++i) {
    // With seed 10, pixel 0 is 10, 11, 12, 255 and pixel 1 is 26, 27, 28, 254. The base wraps
    // round after 16 pixels, but alpha keeps falling, so pixel 16 still differs from pixel 0.
    const auto base = static_cast<uint8_t>(seed + 16 * i);
    picture.rgba.insert(picture.rgba.end(), {base, static_cast<uint8_t>(base + 1), static_cast<uint8_t>(base + 2),
                                             static_cast<uint8_t>(255 - i)});
  }
  return picture;
}

// Decodes with libpng itself rather than trusting our own encoder.
std::optional<Picture> ReadPng(const std::filesystem::path& file) {
  png_image image{};
  // libpng's simplified API checks the version before it reads. The format must also be set before
  // PNG_IMAGE_SIZE, which works out the byte count from it. A row stride of 0 below means rows
  // packed without gaps, as rgba holds them.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
  image.format = PNG_FORMAT_RGBA;
  Picture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  picture.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) return std::nullopt;
  return picture;
}

// Takes the optional from ReadPng. An empty one, from a file that is missing or does not decode,
// fails the match before anything is dereferenced.
MATCHER_P(SamePicture, expected, "") {
  return arg && arg->width == expected.width && arg->height == expected.height && arg->rgba == expected.rgba;
}

class LocalScreenshotShareTest : public ServicesTest {
 protected:
  LocalScreenshotShare Share() { return Share(folder); }
  LocalScreenshotShare Share(const std::filesystem::path& into) {
    // The capture lambda reads frame at each share, so a test can change the frame between two
    // shares of one service. The offer lambda copies the views into strings, since they need not
    // stay valid after the call.
    return LocalScreenshotShare(
        into, [this] { return frame; },
        [this](const std::filesystem::path& picture, std::string_view message, std::string_view subject) {
          offers.push_back({picture, std::string(message), std::string(subject)});
        });
  }
  std::set<std::string> FileNames() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      // The folder is the scene's data folder too, so its settings.json is left out of the
      // pictures counted.
      if (entry.path().filename() != "settings.json") names.insert(entry.path().filename());
    }
    return names;
  }

  Picture frame = Gradient(3, 2, 10);
  std::vector<Offer> offers;
};

TEST_F(LocalScreenshotShareTest, WritesARealPngOfTheFrameAndOffersIt) {
  Share().ShareScreenshot("best", "I went 120 steps", "Flipstep");

  EXPECT_THAT(ReadPng(folder / "best.png"), SamePicture(frame));
  EXPECT_THAT(offers, ElementsAre(Offer{folder / "best.png", "I went 120 steps", "Flipstep"}));
  EXPECT_FALSE(Warned());
}

TEST_F(LocalScreenshotShareTest, SecondShareReplacesTheFirstPicture) {
  LocalScreenshotShare share = Share();
  share.ShareScreenshot("best", "first", "Flipstep");
  frame = Gradient(5, 4, 99);
  share.ShareScreenshot("best", "second", "Flipstep");

  EXPECT_THAT(ReadPng(folder / "best.png"), SamePicture(frame));
  EXPECT_EQ(FileNames(), std::set<std::string>{"best.png"});
  EXPECT_EQ(offers.size(), 2u);
}

TEST_F(LocalScreenshotShareTest, NameThatIsNotAPlainFileNameIsRefused) {
  // Sharing into a subfolder means that "../escape" would land in the fixture's folder, where the
  // FileNames check at the end would find it.
  const std::filesystem::path inside = folder / "inside";
  std::filesystem::create_directory(inside);
  // The explicit length 3 keeps the zero byte and the "b" in the last name; without it the string
  // would end after "a".
  const std::string names[] = {"../escape", "sub/shot", "sub\\shot", "..", "best..", "", std::string("a\0b", 3)};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    engine::Log::Clear();
    Share(inside).ShareScreenshot(name, "message", "subject");
    EXPECT_TRUE(Warned("not a plain file name"));
  }
  EXPECT_THAT(offers, IsEmpty());
  EXPECT_TRUE(std::filesystem::is_empty(inside));
  EXPECT_EQ(FileNames(), std::set<std::string>{"inside"});
}

TEST_F(LocalScreenshotShareTest, FailedSaveKeepsTheOldPictureAndOffersNothing) {
  LocalScreenshotShare share = Share();
  share.ShareScreenshot("best", "first", "Flipstep");
  const Picture first = frame;
  frame = Gradient(3, 2, 77);

  // The switch is global to the process and stays on until the ServicesTest destructor turns it
  // off.
  engine::SetAtomicWriteFaultForTesting(true);
  share.ShareScreenshot("best", "second", "Flipstep");

  EXPECT_THAT(ReadPng(folder / "best.png"), SamePicture(first));
  EXPECT_EQ(offers.size(), 1u);
  EXPECT_TRUE(Warned("could not be saved"));
}

TEST_F(LocalScreenshotShareTest, FrameThatCannotBeEncodedIsNotShared) {
  // In turn: 23 bytes where 3 x 2 pixels of 4 bytes need 24, a size of zero whose byte count does
  // match, and a negative width.
  const Picture bad[] = {{3, 2, std::vector<uint8_t>(23)}, {0, 0, {}}, {-1, 4, {}}};
  for (const Picture& picture : bad) {
    SCOPED_TRACE(std::to_string(picture.width) + "x" + std::to_string(picture.height));
    engine::Log::Clear();
    frame = picture;
    Share().ShareScreenshot("best", "message", "subject");
    EXPECT_TRUE(Warned("could not be encoded"));
  }
  EXPECT_THAT(offers, IsEmpty());
  EXPECT_THAT(FileNames(), IsEmpty());
}

TEST_F(LocalScreenshotShareTest, HeadlessDefaultSharesABlackFrameOfTheScreensSize) {
  // The scene already exists when its screen size changes, so the blank frame has to follow the
  // current size.
  scene->screen().width = 4;
  scene->screen().height = 3;
  scene->services().screenshotShare().ShareScreenshot("blank", "message", "subject");

  EXPECT_THAT(ReadPng(folder / "blank.png"), SamePicture(engine::BlankPicture(4, 3)));
  EXPECT_TRUE(Said("headless platform draws no frame"));
  EXPECT_TRUE(Said((folder / "blank.png").string()));
  const Picture blank = engine::BlankPicture(1, 1);
  EXPECT_EQ(blank.rgba, (std::vector<uint8_t>{0, 0, 0, 255}));
}

}  // namespace
