#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OnlineFixture.hpp"

namespace online_test {
namespace {

// What a player sees of the boards: the pages, each player's standing and neighbours, a kept run.
nlohmann::json BoardsSeenAt(int port, const std::vector<Player>& players) {
  nlohmann::json seen;
  for (const char* board : {"leaderboard", "weekly"}) {
    seen[board]["top"] = Call(port, "GET", std::string("/v1/boards/") + board + "?limit=10").body;
    for (const Player& player : players) {
      const std::string id = std::to_string(player.id);
      seen[board][id]["standing"] = Call(port, "GET", std::string("/v1/boards/") + board + "/players/" + id).body;
      seen[board][id]["around"] = Call(port, "GET", std::string("/v1/boards/") + board + "/around/" + id).body;
    }
  }
  seen["run"] = Call(port, "GET", "/v1/runs/1").body;
  return seen;
}

std::string Script(const std::string& name, const std::string& arguments) {
  return online_test::Run((Source() / "scripts" / name).string() + " " + arguments + " 2>&1; echo \"exit $?\"");
}

// A backup restored into a new database serves the same boards, and the players' tokens still work.
// A restore into a database that holds boards is refused and leaves them as they were.
TEST_F(OnlineTest, ABackupRestoredIntoANewDatabaseServesTheSameBoards) {
  StartServer();
  const std::vector<Player> players = {Register(port(), "Ann"), Register(port(), "Bob")};
  ASSERT_EQ(Submit(port(), players[0], BotRun(0), BotRun(0).summary.score).status, 201);
  ASSERT_EQ(Submit(port(), players[1], BotRun(3), BotRun(3).summary.score).status, 201);
  const nlohmann::json before = BoardsSeenAt(port(), players);
  ASSERT_EQ(before["weekly"]["top"]["players"], 2) << before.dump();
  ASSERT_TRUE(before["run"].contains("recording")) << before["run"].dump();

  const std::string file = (folder.path() / "flipstep.dump").string();
  const std::string backedUp = Script("backup-db", "'" + database.url() + "' " + file);
  ASSERT_TRUE(backedUp.ends_with("exit 0")) << backedUp;

  Postgres restored(folder.path() / "restored");
  const std::string put = Script("restore-db", file + " '" + restored.url() + "'");
  ASSERT_TRUE(put.ends_with("exit 0")) << put;
  Server again(folder.path(), restored.url());
  EXPECT_EQ(BoardsSeenAt(again.port(), players), before);
  EXPECT_EQ(Call(again.port(), "POST", "/v1/tickets", "", players[0].token).status, 201);

  const std::string twice = Script("restore-db", file + " '" + restored.url() + "'");
  EXPECT_TRUE(twice.ends_with("exit 1")) << twice;
  EXPECT_NE(twice.find("already holds"), std::string::npos) << twice;
  EXPECT_EQ(BoardsSeenAt(again.port(), players), before);
  const std::string notABackup = Script("restore-db", (Source() / "README.md").string() + " '" + restored.url() + "'");
  EXPECT_NE(notABackup.find("is not a backup"), std::string::npos) << notABackup;
}

}  // namespace
}  // namespace online_test
