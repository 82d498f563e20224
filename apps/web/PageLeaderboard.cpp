/*
 * Passes runs and tickets through files in the saves folder, and the rest through the page, which
 * does the network work. A daily ticket or a run to watch is asked for with one call and picked up
 * by a later one, which returns nothing until the page has an answer. The boards are put together
 * from the outbox, the ticket pool and the page's JSON, then kept until the page's news count
 * moves or a method here drops them.
 */
#include "apps/web/PageLeaderboard.hpp"

#include <emscripten.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/web/Page.hpp"
#include "engine/log/Log.hpp"
#include "platform/session/RefusalWords.hpp"

// The page's side lives in page/page.js, on Module.flipstepPage.leaderboard.
// clang-format off
EM_JS(void, PageUseName, (const char* name, const char* rules), {
  Module.flipstepPage.leaderboard.useName(UTF8ToString(name), UTF8ToString(rules));
});
// A double holds whole numbers exactly up to 2^53, so player numbers beyond an int's range survive
// the crossing.
EM_JS(double, PagePlayer, (), { return Module.flipstepPage.leaderboard.player(); });
EM_JS(void, PageSendRuns, (), { Module.flipstepPage.leaderboard.send(); });
EM_JS(void, PageRefreshBoards, (), { Module.flipstepPage.leaderboard.refresh(); });
EM_JS(void, PageAskName, (const char* name), { Module.flipstepPage.leaderboard.askName(UTF8ToString(name)); });
EM_JS(void, PageRename, (const char* name), { Module.flipstepPage.leaderboard.rename(UTF8ToString(name)); });
EM_JS(void, PageFetchRun, (const char* route, const char* name), {
  Module.flipstepPage.leaderboard.fetchRun(UTF8ToString(route), UTF8ToString(name));
});
EM_JS(char*, PageTakeRun, (), {
  const run = Module.flipstepPage.leaderboard.takeRun();
  return run === null ? 0 : allocateUTF8(run);
});
EM_JS(void, PageAskDaily, (), { Module.flipstepPage.leaderboard.askDaily(); });
EM_JS(char*, PageTakeDaily, (), {
  const ticket = Module.flipstepPage.leaderboard.takeDaily();
  return ticket === null ? 0 : allocateUTF8(ticket);
});
EM_JS(int, PageBoardsNews, (), { return Module.flipstepPage.leaderboard.news(); });
EM_JS(char*, PageBoards, (), {
  const boards = Module.flipstepPage.leaderboard.boards();
  return boards === null ? 0 : allocateUTF8(boards);
});
// clang-format on

namespace web {
namespace {

// A list missing from the answer arrives as null and gives no rows, and a field missing from an
// entry takes the default beside its name.
std::vector<platform::session::BoardRow> RowsOf(const nlohmann::json& list) {
  std::vector<platform::session::BoardRow> rows;
  if (!list.is_array()) return rows;
  for (const auto& entry : list) {
    rows.push_back({entry.value("rank", int64_t{0}), entry.value("name", ""), entry.value("score", int64_t{0}),
                    entry.value("mine", false), entry.value("player", int64_t{0})});
  }
  return rows;
}

}  // namespace

namespace {

int64_t SecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

PageLeaderboard::PageLeaderboard(const std::string& name) : outbox_(kSavesFolder), tickets_(kSavesFolder), name_(name) {
  // The name and rules version go before the sending, which may have to register the player. The
  // version is copied into a string for its closing null, and that temporary lives until the call
  // returns.
  PageUseName(name_.c_str(), std::string(platform::session::kRulesVersion).c_str());
  PageSendRuns();  // whatever an earlier visit left in the outbox
}

void PageLeaderboard::Submit(platform::session::RunRecording recording, int score) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  // The time keeps names from different visits apart; the counter, which starts again with each
  // visit, parts two runs filed within one microsecond, as in 1700000000000000-run1 and
  // 1700000000000000-run2.
  const std::string file = std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(now).count()) + "-run" +
                           std::to_string(++filed_);
  const nlohmann::json body = recording.Submission(score);
  // The replace handler swaps invalid UTF-8 for a replacement character where the default would
  // throw before the run is filed. The file has to be in place before the page is told to send.
  outbox_.Put(file, body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  read_.reset();  // one more run waiting
  PageSendRuns();
}

// The page keeps the pool filled in the saves folder, so a ticket is at hand here at once.
std::optional<platform::session::Ticket> PageLeaderboard::TakeTicket() {
  const auto player = static_cast<int64_t>(PagePlayer());
  if (player <= 0) return std::nullopt;
  auto ticket = tickets_.Take(player, SecondsNow());
  // The kept boards hold a ticket count, which may now be out of date.
  read_.reset();
  PageSendRuns();  // and takes another
  return ticket;
}

// Asked for by the page as it comes, never from the pool: the day's first is its ranked attempt.
void PageLeaderboard::AskDaily() { PageAskDaily(); }

std::optional<platform::session::Ticket> PageLeaderboard::TakeDaily() {
  char* text = PageTakeDaily();
  if (!text) return std::nullopt;
  // With exceptions off, text that is not JSON becomes a discarded value instead of a throw. The
  // result owns its data, so the page's string can be freed at once.
  const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
  std::free(text);
  auto ticket = platform::session::Ticket::FromJson(answer);
  if (!ticket || ticket->day.empty()) {
    engine::Log::Warning("The leaderboard's daily ticket makes no sense; the daily run does not start");
    return std::nullopt;
  }
  return ticket;
}

void PageLeaderboard::RefreshBoards() { PageRefreshBoards(); }

void PageLeaderboard::AskName(const std::string& name) { PageAskName(name.c_str()); }

void PageLeaderboard::Rename(const std::string& name) {
  name_ = name;
  read_.reset();
  PageRename(name.c_str());
}

void PageLeaderboard::Dismiss(const std::string& notice) {
  outbox_.Dismiss(notice);
  read_.reset();
}

void PageLeaderboard::FetchRun(const std::string& board, const platform::session::BoardRow& row) {
  // Board weekly and player 42 make /v1/boards/weekly/players/42/run.
  PageFetchRun(("/v1/boards/" + board + "/players/" + std::to_string(row.player) + "/run").c_str(), row.name.c_str());
}

// The page hands over the board's answer as it came, with the name of the row it was asked for.
std::optional<platform::session::WatchableRun> PageLeaderboard::TakeWatchable() {
  char* text = PageTakeRun();
  if (!text) return std::nullopt;
  const nlohmann::json fetched = nlohmann::json::parse(text, nullptr, false);
  std::free(text);
  auto run = platform::session::WatchableRun::FromAnswer(fetched.value("answer", nlohmann::json()),
                                                         fetched.value("name", std::string()));
  if (const auto* problem = std::get_if<std::string>(&run)) {
    engine::Log::Warning("The run cannot be watched: " + *problem);
    return std::nullopt;
  }
  return std::move(std::get<platform::session::WatchableRun>(run));
}

platform::session::OnlineBoards PageLeaderboard::Boards() const {
  const int news = PageBoardsNews();
  // Boards read at news 4 are returned as kept while the count stays 4, and read again at 5.
  // Testing read_ as well forces a reading on the first call and after a reset, even if the count
  // has not moved.
  if (read_ && news == readAtNews_) return *read_;
  read_ = ReadBoards();
  readAtNews_ = news;
  return *read_;
}

platform::session::OnlineBoards PageLeaderboard::ReadBoards() const {
  platform::session::OnlineBoards boards;
  boards.configured = true;
  boards.playerName = name_;
  boards.waiting = static_cast<int>(outbox_.Waiting(SecondsNow()).size());
  const auto notices = outbox_.Notices(SecondsNow());
  // Only the first notice is shown; dismissing it drops the kept boards, so the next reading can
  // bring up another.
  if (!notices.empty()) {
    boards.notice = notices.front().name;
    boards.noticeWords = platform::session::RefusalKey(notices.front().code);
  }
  boards.tickets = tickets_.Count(static_cast<int64_t>(PagePlayer()), SecondsNow());
  char* text = PageBoards();
  if (!text) return boards;
  const nlohmann::json heard = nlohmann::json::parse(text, nullptr, false);
  std::free(text);
  // The outbox and pool counts and the player's name are already filled in, so they still reach
  // the caller when the page has nothing usable to say.
  if (!heard.is_object()) return boards;
  boards.online = heard.value("online", false);
  boards.rank = heard.value("rank", int64_t{0});
  boards.underReview = heard.value("underReview", 0);
  boards.recovery = heard.value("recovery", "");
  boards.playerName = heard.value("name", name_);
  boards.watchWords = heard.value("watch", "");
  // heard is const, and operator[] on a const object must not be given a missing key, so contains
  // comes first.
  if (heard.contains("verdict") && heard["verdict"].is_object()) {
    const nlohmann::json& verdict = heard["verdict"];
    boards.nameVerdict.name = verdict.value("name", "");
    boards.nameVerdict.ok = verdict.value("ok", false);
    if (!boards.nameVerdict.ok) boards.nameVerdict.words = platform::session::NameKey(verdict.value("code", ""));
  }
  boards.top = RowsOf(heard.value("top", nlohmann::json()));
  boards.around = RowsOf(heard.value("around", nlohmann::json()));
  boards.weekly = RowsOf(heard.value("weekly", nlohmann::json()));
  boards.daily = RowsOf(heard.value("daily", nlohmann::json()));
  boards.dailyRank = heard.value("dailyRank", int64_t{0});
  boards.dailyPlayed = heard.value("dailyPlayed", false);
  boards.dailyAsked = heard.value("dailyAsked", false);
  boards.dailyWords = heard.value("dailyWords", "");
  return boards;
}

}  // namespace web
