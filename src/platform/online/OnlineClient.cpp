/*
 * Keeps a player's account, run tickets, unsent runs and a copy of the boards in step with a
 * leaderboard server. Calls from the game leave their wishes in members guarded by mutex_ and wake
 * one worker thread, which makes the HTTP requests in rounds and publishes what it learns in
 * boards_. A round first writes new runs to the outbox on disk, then signs in, takes tickets,
 * delivers waiting runs and fetches the boards when they are due. Signing in has to come first,
 * because the later steps read account_ for the token and player number. After construction
 * account_ belongs to the worker alone; player_ is its copy for callers that hold the lock.
 */
#include "platform/online/OnlineClient.hpp"

#include <sys/stat.h>

#include <cctype>
#include <ctime>
#include <memory>
#include <mutex>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/log/Log.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "platform/online/CurlHttp.hpp"
#include "platform/online/CurlLibrary.hpp"
#include "platform/session/DisplayName.hpp"
#include "platform/session/RefusalWords.hpp"

namespace platform::online {
namespace {

constexpr const char* kAccountFile = "online.json";
constexpr size_t kMaxAccountBytes = 64 * 1024;
constexpr const char* kDefaultName = "Player";
constexpr int kTopRows = 10;
constexpr int kNeighbours = 2;

// An answer that will not change however often the run is sent: it leaves the outbox. A run of a
// rules version this server does not play (421) is not among them: another instance may.
bool Final(int status) {
  // Success and plain refusals end a run's wait, for example 201 or 422. A 401 calls for a new
  // registration, 408 and 429 may pass with time, and 0 or 503 say nothing about the run itself,
  // so those keep it.
  return (status >= 200 && status < 300) ||
         (status >= 400 && status < 500 && status != 401 && status != 421 && status != 429 && status != 408);
}

// The clock keeps names apart between sessions that share a data folder, and the counter keeps
// apart two runs filed within the same microsecond.
std::string UniqueName(uint64_t filed) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(now).count()) + "-run" +
         std::to_string(filed);
}

// A name of its own for a player who has not chosen one: no two players' names pass for each other.
std::string UniqueDefaultName() {
  // The remainder lies in 0 to 8999, so the number always has four digits: a draw of 12345 leaves
  // 3345 and gives "Player 4345". If the server finds the name taken, SignIn draws another.
  std::random_device device;
  return std::string(kDefaultName) + " " + std::to_string(1000 + device() % 9000);
}

int64_t SecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Today as the daily board names it: YYYY-MM-DD, UTC.
std::string UtcDayNow() {
  const std::time_t seconds = SecondsNow();
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char day[16];
  std::strftime(day, sizeof day, "%Y-%m-%d", &utc);
  return day;
}

// The rules version a waiting run was recorded under, for the proxy to route it by.
std::string RulesOf(const std::string& body) {
  // Parsing without exceptions turns broken text into a value that is not an object, so it ends as
  // an empty string, and HttpRequest then sends no rules header. The `contains` check must precede
  // `[]`, which on a const object requires the key to exist.
  const auto parsed = nlohmann::json::parse(body, nullptr, false);
  if (!parsed.is_object() || !parsed.contains("recording") || !parsed["recording"].is_object()) return {};
  const auto& rules = parsed["recording"].find("rules");
  return rules != parsed["recording"].end() && rules->is_string() ? rules->get<std::string>() : std::string();
}

// Typed reads of a server's answer or a kept file: a value of the wrong kind reads as missing.
int64_t IntOr(const nlohmann::json& object, const char* key, int64_t fallback) {
  // This also accepts the discarded value a failed parse leaves, so callers need not check the
  // parse first. Only whole numbers count: 7 is read, while 7.0 and "7" give the fallback.
  if (!object.is_object()) return fallback;
  const auto found = object.find(key);
  return found != object.end() && found->is_number_integer() ? found->get<int64_t>() : fallback;
}

std::string TextOr(const nlohmann::json& object, const char* key, const std::string& fallback) {
  if (!object.is_object()) return fallback;
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : fallback;
}

}  // namespace

OnlineClient::OnlineClient(OnlineSettings settings)
    : settings_(std::move(settings)), outbox_(settings_.dataFolder), tickets_(settings_.dataFolder) {
  while (!settings_.server.empty() && settings_.server.back() == '/') settings_.server.pop_back();
  if (!settings_.name.empty()) {
    if (const auto problem = session::DisplayName::Problem(settings_.name)) {
      engine::Log::Warning("The name '" + settings_.name + "' cannot be used (" + *problem + "); keeping the last one");
      settings_.name.clear();
    }
  }
  // The trailing slashes must be gone by now: LoadAccount compares the saved server text with
  // settings_.server exactly, and one extra slash would make the account look like another
  // server's.
  LoadAccount();
  // A name from the settings wins over the saved account's. When the two differ, SignIn sees the
  // difference and asks the server for the change.
  wantedName_ = !settings_.name.empty() ? settings_.name : account_ ? account_->name : UniqueDefaultName();
  // Filled from what is on disk, so the name, recovery code and ticket count can be shown before
  // any server has answered.
  boards_.configured = true;
  boards_.playerName = wantedName_;
  if (account_) {
    player_ = account_->player;
    boards_.recovery = recovery_;
    boards_.tickets = tickets_.Count(player_, SecondsNow());
  }
  // Started last, because the worker reads members set above without taking the lock.
  worker_ = std::thread([this] { Work(); });
}

OnlineClient::~OnlineClient() {
  {
    // Setting the flag under the lock keeps it from falling between the worker's check of its wait
    // condition and its going to sleep, where the wake-up would be lost. The join then lasts until
    // the round in progress, with its requests, has ended.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void OnlineClient::Submit(session::RunRecording recording, int score) {
  {
    std::lock_guard lock(mutex_);
    // Only queued here; the worker writes it to the outbox. submitted_ grows under the same lock,
    // so the count and the queue agree whenever the worker reads them.
    pending_.push_back({UniqueName(++filed_), std::move(recording), score});
    ++submitted_;
  }
  wake_.notify_all();
}

std::optional<session::Ticket> OnlineClient::TakeTicket() {
  std::optional<session::Ticket> ticket;
  {
    std::lock_guard lock(mutex_);
    // Zero means that no account has been loaded or registered yet, so there is no player whose
    // tickets could be counted.
    if (player_ == 0) return std::nullopt;
    ticket = tickets_.Take(player_, SecondsNow());
    boards_.tickets = tickets_.Count(player_, SecondsNow());
    // Set even when the pool had nothing to give, so an empty pool also prompts the worker to
    // refill it.
    ticketTaken_ = true;
  }
  wake_.notify_all();  // the worker takes another
  return ticket;
}

void OnlineClient::AskDaily() {
  {
    std::lock_guard lock(mutex_);
    // The flag is both the request to the worker and the state shown to the player;
    // TakeDailyTicket clears it once there is an outcome. The words of an earlier refusal go at
    // the same time.
    boards_.dailyAsked = true;
    boards_.dailyWords.clear();
  }
  wake_.notify_all();
}

std::optional<session::Ticket> OnlineClient::TakeDaily() {
  std::lock_guard lock(mutex_);
  // Hands the ticket over once; a second call finds nothing until another daily ticket has
  // arrived.
  return std::exchange(daily_, std::nullopt);
}

void OnlineClient::RefreshBoards() {
  {
    std::lock_guard lock(mutex_);
    refresh_ = true;
  }
  wake_.notify_all();
}

session::OnlineBoards OnlineClient::Boards() const {
  std::lock_guard lock(mutex_);
  return boards_;
}

bool OnlineClient::WaitUntilDelivered(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // A settled round alone does not prove delivery, since an offline round settles too; hence the
  // checks on `online` and `waiting`. With three runs submitted and settled_ at 2, the third came
  // after the last finished round began, so the wait goes on. The result is false when time runs
  // out first.
  return delivered_.wait_for(
      lock, timeout, [this] { return settled_ == submitted_ && !refresh_ && boards_.online && boards_.waiting == 0; });
}

void OnlineClient::Work() {
  for (;;) {
    std::vector<Pending> pending;
    uint64_t taken = 0;
    {
      std::lock_guard lock(mutex_);
      pending.swap(pending_);
      // Read under the same lock as the swap, so it counts exactly the runs taken up to this
      // batch. A run submitted later in the round raises submitted_ but not `taken`, and settled_
      // stays behind until the next round.
      taken = submitted_;
    }
    // Before any request, so the runs are handed to the outbox even if the server turns out to be
    // unreachable.
    FileAway(pending);
    {
      std::lock_guard lock(mutex_);
      if (renameTo_) wantedName_ = *std::exchange(renameTo_, std::nullopt);
    }
    bool reached = SignIn();
    // Called offline as well: it has to answer the player and clear dailyAsked, which would
    // otherwise end the wait below at once.
    TakeDailyTicket(reached);
    // The short-circuit matters: TakeTickets may drop account_ on a 401 and return false, and
    // Deliver reads the account's token.
    reached = reached && TakeTickets() && Deliver();
    if (reached) CheckAskedName();
    FetchWantedRun();
    bool refresh = false;
    {
      std::lock_guard lock(mutex_);
      // Read after Deliver, which sets refresh_ for each run the server settled, so the same round
      // shows the result. Boards marked offline are fetched as well, which brings them back after
      // an outage.
      refresh = refresh_ || !boards_.online;
    }
    if (reached && refresh) reached = FetchBoards();
    // Counted before the lock: the frame takes it to read the boards, and a folder listing may be slow.
    const int waiting = static_cast<int>(outbox_.Waiting(SecondsNow()).size());
    const auto notices = outbox_.Notices(SecondsNow());
    std::unique_lock lock(mutex_);
    boards_.online = reached;
    boards_.waiting = waiting;
    Tell(notices);
    if (reached && refresh) refresh_ = false;
    settled_ = taken;
    delivered_.notify_all();
    // The lock is held from publishing the results to this return, so no run can slip in between.
    // Runs queued during the round are written to the outbox without another attempt to send them.
    if (stopping_) {
      FileAway(pending_);
      pending_.clear();
      return;
    }
    wake_.wait_for(lock, reached ? std::chrono::milliseconds(std::chrono::minutes(1)) : settings_.retry, [this] {
      return stopping_ || !pending_.empty() || refresh_ || ticketTaken_ || askedName_ || renameTo_ || wantedRun_ ||
             boards_.dailyAsked;
    });
    // A stop that arrives together with new runs gets one more round, which files them and tries
    // to deliver them before the check above returns.
    if (stopping_ && pending_.empty()) return;
  }
}

// Made into text here, on the worker: a long session's recording is large, and the frame must not wait.
void OnlineClient::FileAway(const std::vector<Pending>& pending) {
  for (const Pending& run : pending) {
    const nlohmann::json body = run.recording.Submission(run.score);
    // By default dump throws on text that is not valid UTF-8, and an exception leaving the worker
    // thread would end the program. Replacing the bad bytes keeps the run.
    if (!outbox_.Put(run.name, body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))) {
      engine::Log::Warning("A run could not be kept for the leaderboard");
    }
  }
}

// False means the server gave no verdict yet, so the code stays for the next round. True means the
// code is used up, whether or not it was accepted, and SignIn goes on with whatever account there
// is.
bool OnlineClient::Recover() {
  const HttpReply reply = HttpRequest({.method = "POST",
                                       .url = settings_.server + "/v1/players/recover",
                                       .body = nlohmann::json{{"recovery", settings_.recover}}.dump()});
  if (reply.status == 0 || reply.status == 429 || reply.status >= 500) return false;
  // Emptied before the answer is judged, so a refused code is not sent again every round.
  const std::string code = std::exchange(settings_.recover, std::string());
  const auto answer = nlohmann::json::parse(reply.body, nullptr, false);
  const int64_t player = IntOr(answer, "player", 0);
  const std::string token = TextOr(answer, "token", "");
  if (reply.status != 200 || player <= 0 || token.empty()) {
    engine::Log::Warning("The recovery code was not taken (" + TextOr(answer, "error", std::to_string(reply.status)) +
                         "); the account of this device stays");
    return true;
  }
  account_ = Account{player, token, TextOr(answer, "name", kDefaultName)};
  recovery_ = TextOr(answer, "recovery", "");
  // Without this, SignIn would go on to rename the recovered account to the name this device used
  // before.
  wantedName_ = account_->name;
  SaveAccount();
  {
    std::lock_guard lock(mutex_);
    // The tickets at hand belong to the former player. They go under the same lock that changes
    // player_, so TakeTicket sees either the old pair or the new one.
    tickets_.Clear();
    player_ = player;
    boards_.tickets = 0;
    boards_.playerName = account_->name;
    boards_.recovery = recovery_;
  }
  engine::Log::Message("The account of '" + account_->name + "' is on this device now");
  return true;
}

// Recovers, registers or renames, in that order, and returns true only with account_ set. False
// ends the round's account work and leaves the next round to try again.
bool OnlineClient::SignIn() {
  if (!settings_.recover.empty() && !Recover()) return false;
  if (!account_) {
    const HttpReply reply = HttpRequest({.method = "POST",
                                         .url = settings_.server + "/v1/players",
                                         .body = nlohmann::json{{"name", wantedName_}}.dump()});
    // Only a 201 creates an account. Without an answer the wanted name is kept as it is for the
    // next try.
    if (reply.status != 201) {
      if (reply.status == 0) return false;
      engine::Log::Warning("The leaderboard did not register '" + wantedName_ + "': " + reply.body);
      // A name that passes for another player's: the next try asks for one nobody has.
      if (reply.status == 409 || reply.status == 400) wantedName_ = UniqueDefaultName();
      return false;
    }
    const auto answer = nlohmann::json::parse(reply.body, nullptr, false);
    const int64_t player = IntOr(answer, "player", 0);
    const std::string token = TextOr(answer, "token", "");
    recovery_ = TextOr(answer, "recovery", "");
    if (player <= 0 || token.empty()) {
      engine::Log::Warning("The leaderboard's answer to a registration makes no sense; trying again later");
      return false;
    }
    account_ = Account{player, token, wantedName_};
    // Saved as soon as the answer is accepted, so the next start finds this account instead of
    // registering another.
    SaveAccount();
    {
      std::lock_guard lock(mutex_);
      boards_.recovery = recovery_;
    }
    {
      std::lock_guard lock(mutex_);
      tickets_.Clear();  // a new account's tickets are its own
      player_ = player;
      boards_.tickets = 0;
    }
    engine::Log::Message("Registered on the leaderboard as '" + wantedName_ + "'");
  }
  // A fresh registration already carries the wanted name and skips this; it serves accounts that
  // were loaded or renamed.
  if (account_->name != wantedName_) {
    const HttpReply reply = HttpRequest({.method = "PUT",
                                         .url = settings_.server + "/v1/players/me/name",
                                         .body = nlohmann::json{{"name", wantedName_}}.dump(),
                                         .token = account_->token});
    if (reply.status == 0) return false;
    if (reply.status == 200) {
      account_->name = wantedName_;
      SaveAccount();
    } else {
      engine::Log::Warning("The leaderboard kept the name '" + account_->name + "': " + reply.body);
      // Falling back to the accepted name makes the two equal again, so the refused one is not
      // sent in every later round. When no answer came, the wish stays.
      wantedName_ = account_->name;
    }
  }
  return true;
}

// Keeps a few tickets at hand, so a ranked run can begin at once whenever play is pressed. False
// when the server could not be reached; a server that issues no tickets for these rules (an old
// game, past its time) leaves the runs unranked.
bool OnlineClient::TakeTickets() {
  // Each pass asks for one ticket, so a pool two short of kWanted makes two requests and returns
  // on the third count.
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      // Cleared under the lock that guards the count: a ticket taken later sets it again and so
      // cuts short the worker's wait.
      ticketTaken_ = false;
      if (tickets_.Count(player_, SecondsNow()) >= session::TicketPool::kWanted) return true;
    }
    const HttpReply reply = HttpRequest({.method = "POST",
                                         .url = settings_.server + "/v1/tickets",
                                         .token = account_->token,
                                         .rules = std::string(session::kRulesVersion)});
    if (reply.status == 0) return false;
    if (reply.status == 401) {
      engine::Log::Warning("The leaderboard no longer knows this player; registering again");
      // With no account, the next round's SignIn registers a new one and clears the old tickets.
      account_.reset();
      return false;
    }
    const auto ticket = session::Ticket::FromJson(nlohmann::json::parse(reply.body, nullptr, false));
    bool added = false;
    if (reply.status == 201 && ticket && ticket->player == account_->player) {
      std::lock_guard lock(mutex_);
      // The count shows whether the pool really gained a ticket. If it held 2 and still holds 2
      // after Add, the loop ends rather than asking without end.
      const int before = tickets_.Count(player_, SecondsNow());
      tickets_.Add(*ticket);
      boards_.tickets = tickets_.Count(player_, SecondsNow());
      // One already expired, or of other rules, is dropped as it is read: asking again would get another.
      added = boards_.tickets > before;
    }
    if (!added) {
      engine::Log::Warning("The leaderboard gave no ticket (" + std::to_string(reply.status) +
                           "); runs are unranked for now");
      // The server did answer, so waiting runs can still be delivered although no ticket came.
      return true;
    }
  }
}

// Asked for live, never kept at hand: the first daily ticket of a day is the day's ranked attempt.
void OnlineClient::TakeDailyTicket(bool reached) {
  {
    std::lock_guard lock(mutex_);
    if (!boards_.dailyAsked) return;
  }
  std::optional<session::Ticket> ticket;
  // Stays 0 when the round never reached the server or the request got no answer, which picks the
  // offline words below; any other status picks "daily.not-now".
  int status = 0;
  if (reached) {
    const HttpReply reply = HttpRequest({.method = "POST",
                                         .url = settings_.server + "/v1/tickets",
                                         .body = nlohmann::json{{"kind", "daily"}}.dump(),
                                         .token = account_->token,
                                         .rules = std::string(session::kRulesVersion)});
    status = reply.status;
    ticket = session::Ticket::FromJson(nlohmann::json::parse(reply.body, nullptr, false));
    // A daily ticket must name its day; one without it is not taken for the daily board, nor is
    // one made out to another player.
    if (ticket && (reply.status != 201 || ticket->day.empty() || ticket->player != account_->player)) ticket.reset();
  }
  std::lock_guard lock(mutex_);
  boards_.dailyAsked = false;
  if (!ticket) {
    engine::Log::Warning("The leaderboard gave no daily ticket (" + std::to_string(status) + ")");
    boards_.dailyWords = status == 0 ? "daily.offline" : "daily.not-now";
    return;
  }
  // Remembered so FetchBoards can keep dailyPlayed true before the player has a rank on the daily
  // board.
  playedDay_ = ticket->day;
  boards_.dailyPlayed = true;
  daily_ = std::move(ticket);
}

void OnlineClient::Tell(const std::vector<session::OutboxNotice>& notices) {
  // The caller must hold mutex_. Only the first notice is shown; with three in the list,
  // dismissing the first brings up the second, because Dismiss reads the list anew. An empty list
  // clears both texts.
  boards_.notice = notices.empty() ? std::string() : notices.front().name;
  boards_.noticeWords = notices.empty() ? std::string() : session::RefusalKey(notices.front().code);
}

void OnlineClient::AskName(const std::string& name) {
  {
    std::lock_guard lock(mutex_);
    // Holds one name only, so a later question replaces one the worker has not picked up yet. The
    // verdict carries its name, which tells the caller what it answers.
    askedName_ = name;
  }
  wake_.notify_all();
}

void OnlineClient::Rename(const std::string& name) {
  {
    std::lock_guard lock(mutex_);
    renameTo_ = name;
    // Shown at once, ahead of the server's decision. The refresh then overwrites it with
    // account_->name, so a refused name gives way to the one still in force.
    boards_.playerName = name;
    refresh_ = true;
  }
  wake_.notify_all();
}

void OnlineClient::CheckAskedName() {
  std::string name;
  {
    std::lock_guard lock(mutex_);
    if (!askedName_) return;
    // Taken out before the request, so a name asked while this one is being checked waits for the
    // next round instead of being lost.
    name = std::move(*askedName_);
    askedName_.reset();
  }
  std::string problem;
  const CurlLibrary* curl = CurlLibrary::Process(problem);
  if (!curl) return;  // the request would not go either; the worker says why when it sends one
  // Escaping keeps characters such as '&' or a space from breaking the query: "A&B" travels as
  // "A%26B". The text is libcurl's allocation, so it must be released with libcurl's own free.
  std::unique_ptr<char, void (*)(void*)> query(curl->escape(name.c_str(), static_cast<int>(name.size())), curl->free);
  if (!query) return;
  const HttpReply reply =
      HttpRequest({.url = settings_.server + "/v1/names/check?name=" + query.get(), .token = account_->token});
  const auto answer = nlohmann::json::parse(reply.body, nullptr, false);
  // Without a usable answer nothing is published, and an earlier verdict stays in boards_.
  if (reply.status != 200 || !answer.is_object()) return;
  const bool ok = answer.contains("ok") && answer["ok"].is_boolean() && answer["ok"].get<bool>();
  std::lock_guard lock(mutex_);
  boards_.nameVerdict = {name, ok, ok ? std::string() : session::NameKey(TextOr(answer, "code", ""))};
}

void OnlineClient::Dismiss(const std::string& notice) {
  outbox_.Dismiss(notice);
  const auto notices = outbox_.Notices(SecondsNow());
  std::lock_guard lock(mutex_);
  Tell(notices);
}

bool OnlineClient::Deliver() {
  for (const std::string& name : outbox_.Waiting(SecondsNow())) {
    const auto body = outbox_.Read(name);
    // A run that cannot be read is passed over so it does not hold up those behind it.
    if (!body) continue;
    const HttpReply reply = HttpRequest({.method = "POST",
                                         .url = settings_.server + "/v1/runs",
                                         .body = *body,
                                         .token = account_->token,
                                         .rules = RulesOf(*body),
                                         .pack = true});
    if (reply.status == 401) {
      // The server no longer knows this player (its database was started afresh): register again.
      engine::Log::Warning("The leaderboard no longer knows this player; registering again");
      account_.reset();
      return false;
    }
    if (reply.status == 421) continue;       // kept for an instance that plays its rules version
    if (!Final(reply.status)) return false;  // offline, busy or failing: the run waits for the next try
    if (reply.status >= 300) {
      const auto answer = nlohmann::json::parse(reply.body, nullptr, false);
      // The code tells the player why the run was refused. A 422 whose answer has no code is kept
      // as "http-422".
      outbox_.SetAside(name, TextOr(answer, "code", "http-" + std::to_string(reply.status)), SecondsNow());
    } else {
      outbox_.Remove(name);
    }
    std::lock_guard lock(mutex_);
    refresh_ = true;
  }
  return true;
}

std::vector<session::BoardRow> OnlineClient::Rows(const std::string& path) const {
  const HttpReply reply = HttpRequest({.url = settings_.server + path});
  // A 404 gives an empty list, since a board or a player's place on it may not exist. Any other
  // failure throws, and FetchBoards then gives up the whole refresh.
  if (reply.status != 200 && reply.status != 404) throw std::runtime_error(reply.error);
  std::vector<session::BoardRow> rows;
  const auto answer = nlohmann::json::parse(reply.body, nullptr, false);
  if (reply.status != 200 || !answer.is_object() || !answer.contains("entries") || !answer["entries"].is_array()) {
    return rows;
  }
  for (const auto& entry : answer["entries"]) {
    // An entry without a player number reads as 0 and can never be marked as the player's own,
    // because accounts are accepted only with numbers above 0.
    rows.push_back({IntOr(entry, "rank", 0), TextOr(entry, "name", ""), IntOr(entry, "score", 0),
                    IntOr(entry, "player", 0) == account_->player, IntOr(entry, "player", 0)});
  }
  return rows;
}

void OnlineClient::FetchRun(const std::string& board, const session::BoardRow& row) {
  {
    std::lock_guard lock(mutex_);
    wantedRun_ = {"/v1/boards/" + board + "/players/" + std::to_string(row.player) + "/run", row.name};
    // Drops a run fetched earlier but not yet taken, so TakeWatchable cannot hand it out as the
    // one asked for now.
    watchable_.reset();
    boards_.watchWords = "watch.fetching";
  }
  wake_.notify_all();
}

std::optional<session::WatchableRun> OnlineClient::TakeWatchable() {
  std::lock_guard lock(mutex_);
  return std::exchange(watchable_, std::nullopt);
}

void OnlineClient::FetchWantedRun() {
  std::optional<std::pair<std::string, std::string>> wanted;
  {
    std::lock_guard lock(mutex_);
    wanted = std::exchange(wantedRun_, std::nullopt);
  }
  if (!wanted) return;
  const HttpReply reply = HttpRequest({.url = settings_.server + wanted->first});
  // Holds either the run or the reason there is none. It starts as the reason for every status not
  // handled below; FromAnswer can supply a reason of its own.
  std::variant<session::WatchableRun, std::string> watched = std::string("the board did not answer");
  if (reply.status == 200) {
    watched = session::WatchableRun::FromAnswer(nlohmann::json::parse(reply.body, nullptr, false), wanted->second);
  } else if (reply.status == 404) {
    watched = std::string("its recording is no longer kept");
  }
  std::lock_guard lock(mutex_);
  if (wantedRun_) return;  // the player has asked for another since
  if (auto* run = std::get_if<session::WatchableRun>(&watched)) {
    watchable_ = std::move(*run);
    boards_.watchWords.clear();
  } else {
    // The detailed reason goes to the log only; the player gets a key for general words.
    engine::Log::Warning("The run of " + wanted->second + " cannot be watched: " + std::get<std::string>(watched));
    boards_.watchWords = "watch.cannot";
  }
}

bool OnlineClient::FetchBoards() {
  try {
    const std::string me = std::to_string(account_->player);
    // Built apart and without the lock, since it takes several requests. Readers see the previous
    // boards until the complete new set replaces them, and a failure halfway leaves the previous
    // rows in place.
    session::OnlineBoards boards;
    boards.configured = true;
    boards.playerName = account_->name;
    boards.top = Rows("/v1/boards/leaderboard?limit=" + std::to_string(kTopRows));
    boards.around = Rows("/v1/boards/leaderboard/around/" + me + "?count=" + std::to_string(kNeighbours));
    boards.weekly = Rows("/v1/boards/weekly?limit=" + std::to_string(kTopRows));
    boards.daily = Rows("/v1/boards/daily?limit=" + std::to_string(kTopRows));
    // The rank is taken from the player's own row among the neighbours; without such a row it
    // keeps its default.
    for (const session::BoardRow& row : boards.around) {
      if (row.mine) boards.rank = row.rank;
    }
    for (const session::BoardRow& row : Rows("/v1/boards/daily/around/" + me + "?count=0")) {
      if (row.mine) boards.dailyRank = row.rank;
    }
    boards.underReview = HearOfMyRuns();
    std::lock_guard lock(mutex_);
    boards.online = true;
    // These fields do not come from the requests above and may have changed while those ran, so
    // they are copied from boards_ under the lock, just before it is replaced. A field added to
    // OnlineBoards that is set elsewhere must be carried over here too, or each refresh resets it.
    boards.waiting = boards_.waiting;
    boards.tickets = boards_.tickets;
    boards.notice = boards_.notice;
    boards.noticeWords = boards_.noticeWords;
    boards.nameVerdict = boards_.nameVerdict;
    boards.recovery = boards_.recovery;
    boards.watchWords = boards_.watchWords;
    boards.dailyAsked = boards_.dailyAsked;
    boards.dailyWords = boards_.dailyWords;
    // Either sign is enough: a rank on today's board, or a daily ticket taken for this UTC day.
    // Once the day turns, playedDay_ no longer matches and the next refresh relies on the rank
    // alone.
    boards.dailyPlayed = boards.dailyRank > 0 || playedDay_ == UtcDayNow();
    boards_ = std::move(boards);
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

// How many of the player's runs wait for review; runs an operator took off the boards become
// notices for the player, as refused runs are.
int OnlineClient::HearOfMyRuns() {
  const HttpReply reply = HttpRequest({.url = settings_.server + "/v1/players/me/runs", .token = account_->token});
  // Counts as no runs under review instead of throwing, so boards already fetched are still shown.
  if (reply.status != 200) return 0;
  const auto answer = nlohmann::json::parse(reply.body, nullptr, false);
  if (answer.is_object() && answer.contains("takenOff") && answer["takenOff"].is_array()) {
    for (const auto& run : answer["takenOff"]) {
      // The name comes from the run's number, so run 57 is "run-57" at every fetch. Work lists the
      // notices after fetching the boards, so a new one can appear in the same round.
      outbox_.Tell("run-" + std::to_string(IntOr(run, "run", 0)), TextOr(run, "status", "removed"), SecondsNow());
    }
  }
  return static_cast<int>(IntOr(answer, "underReview", 0));
}

// Leaves account_ empty unless the file holds a complete account for the configured server, and
// SignIn then registers a new one. An account of another server stays in the file until
// SaveAccount writes over it.
void OnlineClient::LoadAccount() {
  const engine::FileContent text = engine::ReadFileUpTo(settings_.dataFolder / kAccountFile, kMaxAccountBytes);
  if (text.status != engine::FileContent::Status::kRead) return;
  const auto saved = nlohmann::json::parse(text.bytes, nullptr, false);
  const int64_t player = IntOr(saved, "player", 0);
  const std::string token = TextOr(saved, "token", "");
  if (player <= 0 || token.empty() || TextOr(saved, "server", "").empty()) {
    engine::Log::Warning("The leaderboard account in " + std::string(kAccountFile) +
                         " could not be read; it is set aside and a new one registered");
    engine::MoveAsideCorrupt(settings_.dataFolder / kAccountFile);
    return;
  }
  // An account belongs to the server that gave it.
  if (TextOr(saved, "server", "") != settings_.server) return;
  account_ = Account{player, token, TextOr(saved, "name", kDefaultName)};
  recovery_ = TextOr(saved, "recovery", "");
}

// The token is the player's password: only its owner may read the file.
void OnlineClient::SaveAccount() const {
  const auto path = settings_.dataFolder / kAccountFile;
  nlohmann::json saved = {
      {"server", settings_.server}, {"player", account_->player}, {"token", account_->token}, {"name", account_->name}};
  // Shown to the player, it moves the account to another device; kept here beside the token.
  if (!recovery_.empty()) saved["recovery"] = recovery_;
  // The mask removes all rights of group and others, so a file created with mode 0666 comes out as
  // 0600. It is set before the write so that this holds from the file's creation, and the former
  // mask is put back afterwards.
  const mode_t previous = umask(077);
  engine::WriteFileAtomically(path, saved.dump(2));
  umask(previous);
}

}  // namespace platform::online
