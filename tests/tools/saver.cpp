// The kill test's saver. `run FOLDER` keeps saving what the game saves at the end of a run, in the
// order the game saves it, until it is killed: the best score and the diamonds in the settings, the
// shop's record and the score on the leaderboard, each pass with the next number. `check FOLDER`
// opens the folder as the next start would and says whether everything there is one complete pass,
// printing the four numbers for the caller to compare with those of the kill before, and how many
// of the files had a save cut short whose temporary this start removed.
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/log/Log.hpp"
#include "engine/object/Scene.hpp"
#include "engine/services/GameServices.hpp"
#include "engine/services/Services.hpp"
#include "engine/storage/SettingsStore.hpp"
#include "game/ui/SaveManager.hpp"

namespace {

constexpr const char* kLeaderboard = "leaderboard";

// The shop's record of pass `n`: its length changes from pass to pass, so a torn write shows.
game::BuySave RecordOf(int32_t n) {
  game::BuySave record;
  for (int32_t character = 0; character <= n % 8; ++character) record.charactersBuyed.push_back(character);
  record.characterSelected = n;
  return record;
}

engine::PlatformPorts KeptIn(const std::filesystem::path& folder) {
  engine::PlatformPorts ports;
  ports.dataFolder = folder;
  return ports;
}

struct Folder {
  explicit Folder(const std::filesystem::path& path) : scene(KeptIn(path)) {
    game::SaveManager::Instance(scene).Load();
    scene.services().gameServices();
  }
  engine::Scene scene;
};

int32_t BestScore(engine::Scene& scene) {
  const auto best = scene.services().gameServices().TopScores(kLeaderboard, 1);
  return best.empty() ? 0 : static_cast<int32_t>(best[0].score);
}

int Run(const std::filesystem::path& path) {
  Folder folder(path);
  engine::SettingsStore& settings = folder.scene.settings();
  game::SaveManager& save = game::SaveManager::Instance(folder.scene);
  engine::GameServices& services = folder.scene.services().gameServices();
  // A pass the kill cut short is done again whole.
  for (int32_t n = BestScore(folder.scene) + 1;; ++n) {
    settings.SetInt("HighScore", n);
    settings.SetInt("Diamond", n);
    save.buySave = RecordOf(n);
    save.Save();
    services.ReportScore(kLeaderboard, n);
  }
}

struct Problems {
  std::vector<std::string> found;
  void Expect(bool holds, const std::string& problem) {
    if (!holds) found.push_back(problem);
  }
};

// Straight from SQLite, beside the game's own connection: the whole file, and every score once.
void CheckDatabase(const std::filesystem::path& file, int32_t best, Problems& problems) {
  sqlite3* database = nullptr;
  if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    problems.Expect(false, "games.db cannot be opened: " + std::string(sqlite3_errmsg(database)));
    sqlite3_close(database);
    return;
  }
  const auto query = [&](const char* sql, auto&& row) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) == SQLITE_OK) {
      while (sqlite3_step(statement) == SQLITE_ROW) row(statement);
    } else {
      problems.Expect(false, std::string(sql) + ": " + sqlite3_errmsg(database));
    }
    sqlite3_finalize(statement);
  };
  std::string verdict;
  query("PRAGMA integrity_check",
        [&](sqlite3_stmt* s) { verdict += reinterpret_cast<const char*>(sqlite3_column_text(s, 0)); });
  problems.Expect(verdict == "ok", "games.db fails its integrity check: " + verdict);
  query("SELECT COUNT(*), COUNT(DISTINCT score), MIN(score) FROM scores", [&](sqlite3_stmt* s) {
    const int64_t rows = sqlite3_column_int64(s, 0);
    const int64_t distinct = sqlite3_column_int64(s, 1);
    const int64_t lowest = rows > 0 ? sqlite3_column_int64(s, 2) : 1;
    problems.Expect(rows == best && distinct == best && lowest == 1,
                    "the leaderboard is not the scores 1 to " + std::to_string(best) + " once each (" +
                        std::to_string(rows) + " rows, " + std::to_string(distinct) + " distinct)");
  });
  sqlite3_close(database);
}

int Check(const std::filesystem::path& path) {
  Problems problems;
  int32_t best = 0;
  int32_t highScore = 0;
  int32_t diamonds = 0;
  int32_t selected = 0;
  {
    Folder folder(path);
    highScore = folder.scene.settings().GetInt("HighScore");
    diamonds = folder.scene.settings().GetInt("Diamond");
    const game::BuySave record = game::SaveManager::Instance(folder.scene).buySave;
    selected = record.characterSelected;
    best = BestScore(folder.scene);
    const bool fresh = !std::filesystem::exists(path / "BuySave.json");
    problems.Expect(fresh || record.charactersBuyed == RecordOf(selected).charactersBuyed,
                    "the shop's record is not one pass's: selected " + std::to_string(selected) + " with " +
                        std::to_string(record.charactersBuyed.size()) + " owned");
  }
  int crashedSaves = 0;
  for (const engine::LogEntry& entry : engine::Log::Entries()) {
    problems.Expect(entry.level != engine::LogLevel::Warning, "warned: " + entry.text);
    if (entry.text.find("temporaries left by interrupted saves") != std::string::npos) ++crashedSaves;
  }
  // Each pass writes the four in this order, so a kill leaves each at most one pass ahead of the next.
  problems.Expect(highScore >= diamonds && diamonds >= selected && selected >= best && highScore <= best + 1,
                  "the files are not of one pass or the one after it");
  CheckDatabase(path / "games.db", best, problems);
  // SQLite's own journal may stay: one killed before its header was complete is not played back,
  // and the next write replaces it. Whatever it held, the check above found the file sound.
  for (const auto& entry : std::filesystem::directory_iterator(path)) {
    const std::string name = entry.path().filename().string();
    const bool leftover = name.find(".tmp.") != std::string::npos || name.find(".corrupt") != std::string::npos;
    problems.Expect(!leftover, "left in the folder: " + name);
  }
  for (const std::string& problem : problems.found) std::fprintf(stderr, "saver check: %s\n", problem.c_str());
  std::printf("%d %d %d %d %d\n", highScore, diamonds, selected, best, crashedSaves);
  return problems.found.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "run") != 0 && std::strcmp(argv[1], "check") != 0)) {
    std::fprintf(stderr, "usage: %s run|check FOLDER\n", argv[0]);
    return 2;
  }
  engine::Log::SetEcho(false);
  return std::strcmp(argv[1], "run") == 0 ? Run(argv[2]) : Check(argv[2]);
}
