#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/log/Log.hpp"
#include "engine/services/GameServices.hpp"
#include "engine/services/Services.hpp"
#include "engine/storage/StateFile.hpp"
#include "platform/session/GameSession.hpp"
#include "platform/session/ReplayFile.hpp"
#include "support/SceneTest.hpp"

// Every file the programs read, at its worst: each is either refused with a reason (a replay) or
// met with a logged fallback (the game's own files), and an unusable file of the game's is set
// aside byte for byte, never lost. The command-line cases are in tests/CMakeLists.txt.
namespace {

std::string Replay(const std::string& input, const std::string& frameTime = "0.016666668",
                   const std::string& screen = R"({"width":1080,"height":1920})") {
  return R"({"version":3,"seed":1,"runs":1,"ads":"never","screen":)" + screen + R"(,"frames":200,"frameTime":)" +
         frameTime + R"(,"input":[)" + input + "]}";
}
// A press of play at its centre on the 1080 x 1920 screen, down and up in the same frame.
std::string PressOfPlay(int frame) {
  const std::string at = R"("pointer":0,"x":540,"y":1170})";
  const std::string f = std::to_string(frame);
  return R"({"frame":)" + f + R"(,"kind":"down",)" + at + R"(,{"frame":)" + f + R"(,"kind":"up",)" + at;
}

std::optional<std::string> Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool Logged(const std::string& text) {
  for (const auto& entry : engine::Log::Entries()) {
    if (entry.text.find(text) != std::string::npos) return true;
  }
  return false;
}

using BadFilesTest = testing_support::SceneTest;

TEST_F(BadFilesTest, AReplayIsPlayedOrRefusedWithItsReason) {
  struct Case {
    std::string bytes;
    std::string reason;  // empty: the replay plays
  };
  const Case cases[] = {
      {Replay(PressOfPlay(1)), ""},
      {"", "not valid JSON"},
      {"{\"version\":3,\"seed\":NaN}", "not valid JSON"},
      {std::string(1'000'000, '[') + std::string(1'000'000, ']'), "missing \"version\""},
      {Replay("", "1e-300"), "a frame time must lie in (0, 1] s"},
      {Replay("", "1e300"), "a frame time must lie in (0, 1] s"},
      {Replay("", "[0.016,1e-46]"), "a frame time must lie in (0, 1] s"},
      {Replay(R"({"frame":1,"kind":"down","pointer":0,"x":1e300,"y":5})"), "a pointer position must be a number"},
      {Replay(R"({"frame":1,"kind":"down","pointer":0,"x":5,"y":-2e6})"), "a pointer position must be a number"},
      {Replay("", "0.016", R"({"width":8193,"height":1920})"), "screen width is out of range"},
      {Replay("", "0.016", R"({"width":1080,"height":16384})"), "screen height is out of range"},
      {Replay("", "0.016", R"({"width":8192,"height":8192})"), ""},
      {Replay("") + std::string(platform::session::kMaxReplayBytes, ' '), "it is larger than 32 MiB"},
  };
  const std::filesystem::path file = folder / "replay.json";
  for (const Case& c : cases) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    const auto read = platform::session::ReadReplayFile(file);
    const std::string label = c.bytes.substr(0, 160);
    if (c.reason.empty()) {
      EXPECT_TRUE(std::holds_alternative<platform::session::Replay>(read)) << label << ": " << std::get<1>(read);
    } else {
      ASSERT_TRUE(std::holds_alternative<std::string>(read)) << label;
      EXPECT_EQ(std::get<std::string>(read).substr(0, c.reason.size()), c.reason) << label;
    }
  }
}

TEST_F(BadFilesTest, AReplayThatIsNoFileIsRefused) {
  struct Case {
    std::filesystem::path path;
    std::string reason;
  };
  std::vector<Case> cases = {
      {folder / "missing.json", "there is no such file"},
      {folder, "Could not read '" + folder.string() + "': it is not a regular file"},
  };
#ifndef __EMSCRIPTEN__
  // A file that never ends; the WebAssembly build's in-memory files have no such device.
  cases.push_back({"/dev/zero", "Could not read '/dev/zero': it is not a regular file"});
#endif
  for (const Case& c : cases) {
    const auto read = platform::session::ReadReplayFile(c.path);
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.path;
    EXPECT_EQ(std::get<std::string>(read).substr(0, c.reason.size()), c.reason) << c.path;
  }
}

// The game's own files in a data folder, as a session meets them in its first frames and when the
// leaderboard is first asked for.
TEST_F(BadFilesTest, TheGamesOwnFilesFallBackWithAWarningAndKeepTheBytes) {
  enum class After { SetAside, Kept, Removed };
  struct Case {
    std::string file;
    std::string bytes;
    std::string logged;
    After after;
  };
  const std::string notAnObject = "is unusable (it is not a JSON object)";
  const std::string notAnInteger = "\"HighScore\" is not a 32-bit integer";
  const std::string tooLarge = "is unusable (it is larger than the 1024 KiB a state file may hold)";
  const std::string huge(engine::StateFile::kMaxBytes + 1, ' ');
  std::vector<Case> cases = {
      {"settings.json", "{\"HighScore\":", notAnObject, After::SetAside},
      {"settings.json", "{\"HighScore\":2147483648}", notAnInteger, After::Kept},
      {"settings.json", "{\"HighScore\":\"95\"}", notAnInteger, After::Kept},
      {"settings.json", "\xff\xfe{}", notAnObject, After::SetAside},
      {"settings.json", "{}" + huge, tooLarge, After::SetAside},
      {"BuySave.json", "[0,2]", "is unusable (it is not a shop record)", After::SetAside},
      {"BuySave.json", R"({"charactersBuyed":[0],"characterSelected":0})" + huge, tooLarge, After::SetAside},
      {"BuySave.json", R"({"charactersBuyed":[0,2],"characterSelected":4})", "chose character 4, which it does not own",
       After::Kept},
      {"BuySave.json", R"({"charactersBuyed":[0,2],"characterSelected":-3})",
       "chose character -3, which the shop does not have", After::Kept},
      {"BuySave.json", R"({"charactersBuyed":[0,99],"characterSelected":0})",
       "owns character 99, which the shop does not have", After::Kept},
      {"games.db", "this is no SQLite database", "Moved corrupt", After::SetAside},
  };
#ifndef __EMSCRIPTEN__
  // What a save killed before its rename leaves, of a process that is gone; a WebAssembly program
  // sees no other process, so it cannot tell.
  cases.push_back(
      {".settings.json.tmp.2147483646", "{\"HighScore\":7}", "temporaries left by interrupted saves", After::Removed});
#endif
  for (const Case& c : cases) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / c.file, std::ios::binary) << c.bytes;
    engine::Log::Clear();
    {
      platform::session::GameSession::Settings settings;
      settings.ports.dataFolder = folder;
      platform::session::GameSession session(settings);
      for (int frame = 0; frame < 3; ++frame) session.Step(platform::session::SessionOptions::kFrameTime);
      session.scene().services().gameServices().TopScores("leaderboard", 1);  // as the leaderboard's panel asks
      EXPECT_EQ(session.scene().settings().GetInt("HighScore", 0), 0) << c.file;
    }
    const std::string label = c.file + " " + c.bytes.substr(0, 60);
    EXPECT_TRUE(Logged(c.logged)) << label;
    switch (c.after) {
      case After::SetAside:
        EXPECT_EQ(Read(folder / (c.file + ".corrupt")), c.bytes) << label;
        break;
      case After::Kept:
        EXPECT_EQ(Read(folder / c.file), c.bytes) << "a record that is read is not rewritten: " << label;
        break;
      case After::Removed:
        EXPECT_FALSE(std::filesystem::exists(folder / c.file)) << label;
        break;
    }
  }
}

}  // namespace
