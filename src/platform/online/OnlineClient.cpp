/*
 * Keeps one worker thread in step with a leaderboard server, in rounds: file handed-over runs in
 * the outbox, sign in, send what the outbox holds, fetch the boards, then publish the result and
 * sleep. The public methods exchange pending_, boards_ and the counters with the worker under
 * mutex_ and do no network work themselves. account_ is loaded before the worker starts and then
 * used by it without a lock. A step that fails ends the online part of the round, and the runs
 * stay on disk for a later one.
 */
#include "platform/online/OnlineClient.hpp"

#include <curl/curl.h>
#include <sys/stat.h>

#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/log/Log.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "platform/online/CurlHttp.hpp"
#include "platform/session/DisplayName.hpp"

namespace platform::online {
namespace {

constexpr const char* kAccountFile = "online.json";
constexpr size_t kMaxAccountBytes = 64 * 1024;
constexpr const char* kDefaultName = "Player";
constexpr int kTopRows = 10;
constexpr int kNeighbours = 2;

// An answer that will not change however often the run is sent: it leaves the outbox.
bool Final(int status) {
  // For example 201 or 409 ends a run's stay in the outbox, while 0 (no answer), 429 or 503 keeps
  // it there.
  return (status >= 200 && status < 300) || status == 400 || status == 409 || status == 413 || status == 422;
}

// The microsecond clock keeps names apart across launches, and the run number separates runs named
// within the same microsecond.
std::string UniqueName(int run) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(now).count()) + "-run" +
         std::to_string(run);
}

}  // namespace

// outbox_ reads the folder from settings_, not from the moved-from parameter; this relies on
// settings_ being declared before outbox_.
OnlineClient::OnlineClient(OnlineSettings settings) : settings_(std::move(settings)), outbox_(settings_.dataFolder) {
  // Before any worker exists: libcurl's set-up is not safe to race.
  static std::once_flag curlReady;
  std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  while (!settings_.server.empty() && settings_.server.back() == '/') settings_.server.pop_back();
  if (!settings_.name.empty()) {
    if (const auto problem = session::DisplayName::Problem(settings_.name)) {
      engine::Log::Warning("The name '" + settings_.name + "' cannot be used (" + *problem + "); keeping the last one");
      settings_.name.clear();
    }
  }
  // Must follow the trimming of trailing slashes, because the saved server address is compared
  // with settings_.server, and must precede the next line, which falls back on the account's name.
  LoadAccount();
  wantedName_ = !settings_.name.empty() ? settings_.name : account_ ? account_->name : kDefaultName;
  boards_.configured = true;
  boards_.playerName = wantedName_;
  // Started last, once the members that Work reads are set.
  worker_ = std::thread([this] { Work(); });
}

// Blocks until the worker ends its round. The wake-up cuts short its sleep but not a request in
// progress, which runs until it is answered or times out.
OnlineClient::~OnlineClient() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void OnlineClient::Submit(session::RunRecording recording, int score) {
  {
    std::lock_guard lock(mutex_);
    // Braces evaluate left to right, so recording.run is read before recording is moved. The count
    // rises under the same lock, so Work takes the runs and a matching submitted_ together.
    pending_.push_back({UniqueName(recording.run), std::move(recording), score});
    ++submitted_;
  }
  wake_.notify_all();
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

// settled_ alone would not do, since a round also settles runs it could not send; hence the checks
// for an empty outbox and fetched boards. A run the server refused for good counts as delivered,
// as it has left the outbox.
bool OnlineClient::WaitUntilDelivered(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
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
      // Remembered now, because more runs may arrive while this round is sending. If submitted_ is
      // 3 here and a fourth run comes in, settled_ becomes 3 against 4 and WaitUntilDelivered goes
      // on waiting.
      taken = submitted_;
    }
    // Filed before sending, because Deliver only looks in the outbox; a run is thus on disk before
    // the first attempt to send it.
    FileAway(std::move(pending));
    bool reached = SignIn() && Deliver();
    bool refresh = false;
    {
      std::lock_guard lock(mutex_);
      // Read after Deliver, which sets refresh_ when a run leaves the outbox, so the boards
      // fetched in this round already follow that run.
      refresh = refresh_ || !boards_.online;
    }
    if (reached && refresh) reached = FetchBoards();
    // Counted before the lock: the frame takes it to read the boards, and a folder listing may be slow.
    const int waiting = static_cast<int>(outbox_.Waiting().size());
    std::unique_lock lock(mutex_);
    boards_.online = reached;
    boards_.waiting = waiting;
    // Cleared only after a successful fetch, so a failed one is asked for again in the next round.
    if (reached && refresh) refresh_ = false;
    settled_ = taken;
    delivered_.notify_all();
    if (stopping_) {
      // Runs handed over since the swap above are saved without being sent; a later launch finds
      // them in the outbox.
      FileAway(std::move(pending_));
      return;
    }
    wake_.wait_for(lock, reached ? std::chrono::milliseconds(std::chrono::minutes(1)) : settings_.retry,
                   [this] { return stopping_ || !pending_.empty() || refresh_; });
    // With runs still in hand the loop goes round once more, which files them and then leaves
    // through the return above.
    if (stopping_ && pending_.empty()) return;
  }
}

// Made into text here, on the worker: a long session's recording is large, and the frame must not wait.
void OnlineClient::FileAway(std::vector<Pending> pending) {
  for (const Pending& run : pending) {
    const nlohmann::json body = run.recording.Submission(run.score);
    // The replace handler substitutes invalid UTF-8, where the default one would throw and end the
    // worker thread.
    if (!outbox_.Put(run.name, body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))) {
      engine::Log::Warning("A run could not be kept for the leaderboard");
    }
  }
}

// Returns true only with account_ set, which Deliver and FetchBoards rely on when they dereference
// it. No answer is passed over quietly as being offline; a refused registration is logged.
bool OnlineClient::SignIn() {
  if (!account_) {
    const HttpReply reply =
        HttpRequest("POST", settings_.server + "/v1/players", nlohmann::json{{"name", wantedName_}}.dump());
    if (reply.status != 201) {
      if (reply.status == 0) return false;
      engine::Log::Warning("The leaderboard did not register '" + wantedName_ + "': " + reply.body);
      return false;
    }
    const auto answer = nlohmann::json::parse(reply.body, nullptr, false);
    account_ = Account{answer.value("player", int64_t{0}), answer.value("token", ""), wantedName_};
    SaveAccount();
    engine::Log::Message("Registered on the leaderboard as '" + wantedName_ + "'");
  }
  // A refused rename does not stop the round: the old name stays in account_, so the names still
  // differ and the next round asks again.
  if (account_->name != wantedName_) {
    const HttpReply reply = HttpRequest("PUT", settings_.server + "/v1/players/me/name",
                                        nlohmann::json{{"name", wantedName_}}.dump(), account_->token);
    if (reply.status == 0) return false;
    if (reply.status == 200) {
      account_->name = wantedName_;
      SaveAccount();
    }
  }
  return true;
}

// Sends the waiting runs one by one and stops at the first without a final answer. A run is
// removed only after that answer, so stopping midway may send it twice but does not lose it.
bool OnlineClient::Deliver() {
  for (const std::string& name : outbox_.Waiting()) {
    const auto body = outbox_.Read(name);
    if (!body) continue;
    const HttpReply reply = HttpRequest("POST", settings_.server + "/v1/runs", *body, account_->token);
    if (reply.status == 401) {
      // The server no longer knows this player (its database was started afresh): register again.
      engine::Log::Warning("The leaderboard no longer knows this player; registering again");
      // The run stays in the outbox, and the next round's SignIn registers under wantedName_ and
      // overwrites the saved account.
      account_.reset();
      return false;
    }
    if (!Final(reply.status)) return false;  // offline, busy or failing: the run waits for the next try
    if (reply.status >= 300) engine::Log::Warning("The leaderboard refused a run: " + reply.body);
    outbox_.Remove(name);
    std::lock_guard lock(mutex_);
    refresh_ = true;
  }
  return true;
}

// A 404 gives an empty list, while other statuses except 200 throw, which FetchBoards turns into a
// failed round. account_ must be set, as it decides which rows are marked as the player's own.
std::vector<session::BoardRow> OnlineClient::Rows(const std::string& path) const {
  const HttpReply reply = HttpRequest("GET", settings_.server + path);
  if (reply.status != 200 && reply.status != 404) throw std::runtime_error(reply.error);
  std::vector<session::BoardRow> rows;
  const auto answer = nlohmann::json::parse(reply.body, nullptr, false);
  if (reply.status != 200 || !answer.contains("entries")) return rows;
  for (const auto& entry : answer["entries"]) {
    rows.push_back({entry.value("rank", int64_t{0}), entry.value("name", ""), entry.value("score", int64_t{0}),
                    entry.value("player", int64_t{0}) == account_->player});
  }
  return rows;
}

bool OnlineClient::FetchBoards() {
  try {
    const std::string me = std::to_string(account_->player);
    // Built aside and moved into boards_ only when the three lists have arrived, so a failure
    // halfway leaves the previous boards whole and readers never wait on the network.
    session::OnlineBoards boards;
    boards.configured = true;
    boards.playerName = account_->name;
    boards.top = Rows("/v1/boards/leaderboard?limit=" + std::to_string(kTopRows));
    boards.around = Rows("/v1/boards/leaderboard/around/" + me + "?count=" + std::to_string(kNeighbours));
    boards.weekly = Rows("/v1/boards/weekly?limit=" + std::to_string(kTopRows));
    for (const session::BoardRow& row : boards.around) {
      if (row.mine) boards.rank = row.rank;
    }
    std::lock_guard lock(mutex_);
    boards.online = true;
    boards.waiting = boards_.waiting;
    boards_ = std::move(boards);
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

// Leaves account_ empty when the file cannot be read, does not parse or names another server;
// SignIn then registers a new player.
void OnlineClient::LoadAccount() {
  const engine::FileContent text = engine::ReadFileUpTo(settings_.dataFolder / kAccountFile, kMaxAccountBytes);
  if (text.status != engine::FileContent::Status::kRead) return;
  const auto saved = nlohmann::json::parse(text.bytes, nullptr, false);
  // An account belongs to the server that gave it.
  if (!saved.is_object() || saved.value("server", "") != settings_.server) return;
  account_ = Account{saved.value("player", int64_t{0}), saved.value("token", ""), saved.value("name", kDefaultName)};
}

// The token is the player's password: only its owner may read the file.
void OnlineClient::SaveAccount() const {
  const auto path = settings_.dataFolder / kAccountFile;
  const nlohmann::json saved = {
      {"server", settings_.server}, {"player", account_->player}, {"token", account_->token}, {"name", account_->name}};
  // Under this mask a file requested with mode 0666 is created as 0600.
  const mode_t previous = umask(077);
  engine::WriteFileAtomically(path, saved.dump(2));
  umask(previous);
}

}  // namespace platform::online
