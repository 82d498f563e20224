/*
 * Turns the text parts of a request into an Answer: input is parsed and checked first, then the
 * board is read or written inside WithDatabase, which lends a connection and turns a DatabaseError
 * into a 503 or 500. Submit takes the longest path: it checks the player and the recording on one
 * connection, re-plays the run behind the gate while holding none, and stores a matching run on
 * another. Its answer, for a new run or a repeated one, is built from the player's standings as
 * they are afterwards.
 */
#include "platform/server/ScoreService.hpp"

#include <charconv>
#include <variant>

#include "platform/server/ServerLog.hpp"
#include "platform/session/DisplayName.hpp"
#include "platform/session/RunRecording.hpp"

namespace platform::server {
namespace {

constexpr auto kConnectionWait = std::chrono::seconds(2);
constexpr int kDatabaseRetrySeconds = 2;
constexpr int kBusyRetrySeconds = 1;
// Top's error message spells this limit out, so the two have to change together.
constexpr int64_t kMaxPage = 100;

// Empty text gives the fallback; text that is not wholly a number from low to high gives nothing.
// For a range of 1 to 100 and a fallback of 10, "" is 10 and "25" is 25, while "0", "101", "5x"
// and "+5" are refused. A number too large for int64_t is refused as well, through the error from
// from_chars.
std::optional<int64_t> NumberIn(const std::string& text, int64_t low, int64_t high, int64_t fallback) {
  if (text.empty()) return fallback;
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

nlohmann::json JsonOf(const Standing& standing) {
  return {{"rank", standing.rank}, {"player", standing.player}, {"name", standing.name}, {"score", standing.score}};
}

nlohmann::json JsonOf(const std::vector<Standing>& standings) {
  nlohmann::json list = nlohmann::json::array();
  for (const Standing& standing : standings) list.push_back(JsonOf(standing));
  return list;
}

// The name from a request body, or the answer that refuses it.
std::variant<std::string, Answer> NameFrom(const std::string& body) {
  // Parsing with exceptions off turns malformed JSON into a discarded value, which is not an
  // object and so gets the same 400 as a wrong shape.
  const nlohmann::json request = nlohmann::json::parse(body, nullptr, false);
  if (!request.is_object() || !request.contains("name") || !request["name"].is_string()) {
    return Answer::Error(400, "the body must be a JSON object with a \"name\" string");
  }
  std::string name = request["name"].get<std::string>();
  if (const auto problem = session::DisplayName::Problem(name)) return Answer::Error(400, *problem);
  return name;
}

// The chosen folder wins, then /dev/shm, and otherwise the path is empty. The error_code overload
// makes a failed look at /dev/shm count as "no" instead of throwing.
std::filesystem::path ScratchFolder(const std::filesystem::path& chosen) {
  if (!chosen.empty()) return chosen;
  std::error_code error;
  // In memory: a re-play writes its settings as a game over does, and needs none of it kept.
  return std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm") : std::filesystem::path();
}

}  // namespace

// metrics is kept by reference, so it has to outlive the service.
ScoreService::ScoreService(const ServerOptions& options, Clock clock, Metrics& metrics)
    : options_(options),
      clock_(std::move(clock)),
      metrics_(metrics),
      pool_(options.databaseUrl, Scoreboard::Statements(), options.workers),
      // One re-play at a time: the game's managers and its scene are the process's own, as on a
      // phone. A machine runs one instance per core behind the proxy (docs/online.md).
      gate_(1, options.rePlayQueue),
      playerLimit_(options.playerRunsPerSecond, options.playerBurst),
      rePlayLimits_{.cpuSeconds = options.rePlayCpuSeconds, .scratch = ScratchFolder(options.scratch)} {}

// Runs work with a Scoreboard that lives only for this call, so work must not keep a reference to
// it. A DatabaseError from Acquire or from work ends here; other exceptions pass through to the
// caller.
template <class Work>
Answer ScoreService::WithDatabase(Work work) {
  try {
    auto connection = pool_.Acquire(kConnectionWait);
    Scoreboard board(*connection);
    return work(board);
  } catch (const DatabaseError& error) {
    metrics_.DatabaseError();
    ServerLog(std::string("warning: database: ") + error.what());
    // An unavailable database may be back soon, so this answer carries a retry time. In both cases
    // the database's own message goes to the log and not to the client.
    if (error.unavailable) return Answer::Error(503, "the database is not answering; try again", kDatabaseRetrySeconds);
    return Answer::Error(500, "the database refused the request");
  }
}

Answer ScoreService::Register(const std::string& body) {
  auto name = NameFrom(body);
  if (auto* refusal = std::get_if<Answer>(&name)) return *refusal;
  // The database is given only the hash of the secret. The secret itself goes out in this answer's
  // token and cannot be read back from the player's row later.
  const std::string secret = NewSecret();
  return WithDatabase([&](Scoreboard& board) {
    const int64_t player = board.Register(std::get<std::string>(name), Sha256Of(secret));
    return Answer{
        201,
        {{"player", player}, {"name", std::get<std::string>(name)}, {"token", PlayerToken{player, secret}.Text()}}};
  });
}

// Callers take a status of 200 to mean that the player is known. player is written only in that
// case, so it must not be used after a refusal.
Answer ScoreService::AuthenticatedPlayer(Scoreboard& board, const std::string& authorization, int64_t& player) {
  const auto token = PlayerToken::FromBearer(authorization);
  const auto known = token ? board.Authenticate(*token) : std::nullopt;
  if (!known) return Answer::Error(401, "a valid \"Authorization: Bearer <token>\" is needed");
  player = *known;
  return Answer{};
}

Answer ScoreService::Rename(const std::string& authorization, const std::string& body) {
  auto name = NameFrom(body);
  if (auto* refusal = std::get_if<Answer>(&name)) return *refusal;
  return WithDatabase([&](Scoreboard& board) {
    int64_t player = 0;
    if (Answer refused = AuthenticatedPlayer(board, authorization, player); refused.status != 200) return refused;
    board.Rename(player, std::get<std::string>(name));
    return Answer{200, {{"player", player}, {"name", std::get<std::string>(name)}}};
  });
}

Answer ScoreService::Submit(const std::string& authorization, const std::string& body) {
  const nlohmann::json request = nlohmann::json::parse(body, nullptr, false);
  // A score has to be written as an integer: 1200 passes, but 1200.0 is a float to the parser and
  // is refused.
  if (!request.is_object() || !request.contains("score") || !request["score"].is_number_integer() ||
      !request.contains("recording") || !request["recording"].is_object()) {
    return Answer::Error(400, "the body must be a JSON object with a whole \"score\" and a \"recording\" object");
  }
  // Looks at the token's form only, so a malformed one is refused without taking a connection;
  // whether it belongs to a player is decided below.
  if (!PlayerToken::FromBearer(authorization)) {
    return Answer::Error(401, "a valid \"Authorization: Bearer <token>\" is needed");
  }
  const int64_t claim = request["score"].get<int64_t>();
  int64_t player = 0;
  std::optional<session::RunRecording> recording;
  Sha256 hash{};
  // The checks that need the database, on a connection given back before the re-play.
  Answer checked = WithDatabase([&](Scoreboard& board) {
    if (Answer refused = AuthenticatedPlayer(board, authorization, player); refused.status != 200) return refused;
    // Comes after authentication, so requests with a wrong token use up nothing of the player's
    // allowance. A recording refused further down still costs a token.
    if (!playerLimit_.Allow(std::to_string(player), std::chrono::steady_clock::now())) {
      return Answer::Error(429, "too many runs from this player; slow down", playerLimit_.RetryAfter());
    }
    auto parsed = session::RunRecording::Parse(request["recording"]);
    if (const auto* problem = std::get_if<std::string>(&parsed)) return Answer::Error(422, *problem);
    recording = std::move(std::get<session::RunRecording>(parsed));
    if (recording->replay.frames > options_.maxFrames) {
      return Answer::Error(413, "a recording holds at most " + std::to_string(options_.maxFrames) + " frames");
    }
    // Whitespace and key order do not make a recording new: it is known by its canonical form.
    hash = Sha256Of(recording->ToJson().dump());
    // A recording already stored is answered from the board, without a re-play.
    if (const auto owner = board.OwnerOf(hash)) return Duplicate(board, player, *owner, claim);
    // 0 is not an HTTP status: it says the checks passed and the re-play may start. Refusals,
    // duplicates and WithDatabase's own errors carry a real status and are returned right after.
    return Answer{0};
  });
  if (checked.status != 0) return checked;

  headless::RePlayOutcome outcome;
  {
    // The pass lives until the end of this block, so the slot is free again before the outcome is
    // examined and the second connection is taken.
    RePlayGate::Pass pass = gate_.Enter();
    if (!pass) return Answer::Error(503, "too many runs are being checked; try again", kBusyRetrySeconds);
    outcome = headless::RePlayRun(*recording, rePlayLimits_);
  }
  // A claim of 1200 for a run that re-plays to 1150 does not match: it is counted as "mismatch"
  // and answered with a 422 that names both scores.
  const bool matches = outcome.run && outcome.run->score == claim;
  metrics_.RePlay(matches                                                  ? "verified"
                  : outcome.kind == headless::RePlayOutcome::Kind::Played  ? "mismatch"
                  : outcome.kind == headless::RePlayOutcome::Kind::Refused ? "refused"
                                                                           : "failed",
                  outcome.cpuSeconds);
  // A re-play that could not run says nothing about the recording, so the client is told to try
  // again; a refused recording gets a 422, without a retry time.
  if (outcome.kind == headless::RePlayOutcome::Kind::Failed) {
    ServerLog("warning: a re-play could not run: " + outcome.reason);
    return Answer::Error(503, "the server could not check the run: " + outcome.reason, kBusyRetrySeconds);
  }
  if (outcome.kind == headless::RePlayOutcome::Kind::Refused) return Answer::Error(422, outcome.reason);
  // Only an outcome that neither failed nor was refused gets this far, and it must hold a run: the
  // message here and the row below both read it.
  if (!matches) {
    return Answer::Error(422, "the run re-plays to a score of " + std::to_string(outcome.run->score) +
                                  ", not the claimed " + std::to_string(claim));
  }
  // The claim equals the re-played score by now. The clock is read once for the row, and Keep
  // derives both the timestamp and the week from that one instant.
  const VerifiedRun run{.player = player,
                        .recordingHash = hash,
                        .score = claim,
                        .seed = recording->replay.options.seed,
                        .runInSession = recording->run,
                        .frames = outcome.run->frames,
                        .gameVersion = recording->gameVersion,
                        .achievement = outcome.achievement,
                        .verifiedAt = clock_()};
  // The earlier look for an owner may be out of date after the re-play, so it is Keep's result
  // that decides whether the run is new.
  return WithDatabase([&](Scoreboard& board) {
    if (board.Keep(run)) return Standings(board, player, true, claim);
    // Sent twice at once: the other request kept it first.
    return Duplicate(board, player, board.OwnerOf(hash).value_or(0), claim);
  });
}

// A player who sends a run again, perhaps after losing the first answer, gets a 200 with "stored"
// false and the current standings; nothing is written.
Answer ScoreService::Duplicate(Scoreboard& board, int64_t player, int64_t owner, int64_t claim) {
  if (owner != player) return Answer::Error(409, "this recording is on the board already, for another player");
  return Standings(board, player, false, claim);
}

// Reads both boards after any write, so the best and rank include a run just kept. Ranks start at
// 1, so a rank of 0 means the player has no score on that board.
Answer ScoreService::Standings(Scoreboard& board, int64_t player, bool stored, int64_t score) {
  const std::string week = WeekOf(clock_());
  const auto allTime = board.StandingOf(Scoreboard::kAllTime, player);
  const auto weekly = board.StandingOf(Scoreboard::WeeklyBoard(week), player);
  nlohmann::json answer = {
      {"stored", stored},
      {"score", score},
      {"best", allTime ? allTime->score : 0},
      {"rank", allTime ? allTime->rank : 0},
      {"weekly", {{"week", week}, {"best", weekly ? weekly->score : 0}, {"rank", weekly ? weekly->rank : 0}}},
      {"achievements", board.Achievements(player)}};
  return Answer{stored ? 201 : 200, std::move(answer)};
}

namespace {

Answer NoSuchBoard(const std::string& board) {
  return Answer::Error(404, "no board \"" + board + "\" for that week (weeks start on a Monday)");
}

}  // namespace

// The all-time board refuses any week, and "weekly" without one means the week of clock_(). A
// given week has to be a Monday: a Tuesday is refused, not moved back to its Monday.
std::optional<std::string> ScoreService::BoardKey(const std::string& board, const std::string& week) const {
  if (board == Scoreboard::kAllTime) {
    if (!week.empty()) return std::nullopt;
    return std::string(Scoreboard::kAllTime);
  }
  if (board != "weekly") return std::nullopt;
  if (week.empty()) return Scoreboard::WeeklyBoard(WeekOf(clock_()));
  if (!IsMonday(week)) return std::nullopt;
  return Scoreboard::WeeklyBoard(week);
}

Answer ScoreService::Top(const std::string& board, const std::string& week, const std::string& limit,
                         const std::string& offset) {
  const auto key = BoardKey(board, week);
  if (!key) return NoSuchBoard(board);
  const auto count = NumberIn(limit, 1, kMaxPage, 10);
  const auto skip = NumberIn(offset, 0, INT32_MAX, 0);
  if (!count || !skip) return Answer::Error(400, "limit is 1 to 100 and offset a whole number from 0");
  // "players" counts the whole board and "entries" holds just this page, so a client can tell how
  // far it may go on.
  return WithDatabase([&](Scoreboard& scores) {
    return Answer{
        200, {{"board", *key}, {"players", scores.Size(*key)}, {"entries", JsonOf(scores.Top(*key, *count, *skip))}}};
  });
}

Answer ScoreService::Around(const std::string& board, const std::string& week, const std::string& player,
                            const std::string& count) {
  const auto key = BoardKey(board, week);
  if (!key) return NoSuchBoard(board);
  // The fallback of 0 lies outside the range, but the route's pattern demands at least one digit,
  // so an empty id does not arrive from there.
  const auto id = NumberIn(player, 1, INT64_MAX, 0);
  const auto either = NumberIn(count, 0, 50, 2);
  if (!id || !either) return Answer::Error(400, "the player is a number, and count 0 to 50");
  return WithDatabase([&](Scoreboard& scores) {
    const auto entries = scores.Around(*key, *id, *either);
    if (entries.empty()) return Answer::Error(404, "the player has no score on this board");
    int64_t rank = 0;
    // The rank is taken from the rows being returned, so it agrees with the list. It stays 0 if
    // the player is not among them, as can happen when scores change between the two queries in
    // Scoreboard::Around.
    for (const Standing& entry : entries) {
      if (entry.player == *id) rank = entry.rank;
    }
    return Answer{200, {{"board", *key}, {"rank", rank}, {"entries", JsonOf(entries)}}};
  });
}

Answer ScoreService::StandingOf(const std::string& board, const std::string& week, const std::string& player) {
  const auto key = BoardKey(board, week);
  if (!key) return NoSuchBoard(board);
  const auto id = NumberIn(player, 1, INT64_MAX, 0);
  if (!id) return Answer::Error(400, "the player is a number");
  return WithDatabase([&](Scoreboard& scores) {
    const auto standing = scores.StandingOf(*key, *id);
    if (!standing) return Answer::Error(404, "the player has no score on this board");
    nlohmann::json answer = JsonOf(*standing);
    answer["board"] = *key;
    // Achievements belong to the player, so the same list appears whichever board was asked for.
    answer["achievements"] = scores.Achievements(*id);
    return Answer{200, std::move(answer)};
  });
}

// Runs a real query and drops the count: "ok" means the database answered, and a failure comes
// back as WithDatabase's 503 or 500.
Answer ScoreService::Health() {
  return WithDatabase([&](Scoreboard& scores) {
    scores.Size(Scoreboard::kAllTime);
    return Answer{200, {{"status", "ok"}}};
  });
}

}  // namespace platform::server
