/*
 * Answers the score server's requests as Answer values, which carry a status and a JSON body. A
 * method checks its input, then does its board work inside WithDatabase, which lends a pooled
 * connection and turns database failures into answers. Submit is the long path: it checks the run
 * against its ticket on one connection, re-plays it with none held, then keeps and places it on
 * another. Two copies of a run may both get through the first checks, so the ticket is settled
 * when the run is kept. Limiters, the re-play gate and the set of players being checked are shared
 * between requests.
 */
#include "platform/server/ScoreService.hpp"

#include <charconv>
#include <variant>

#include "engine/storage/Gzip.hpp"
#include "platform/server/Migrations.hpp"
#include "platform/server/NameRules.hpp"
#include "platform/server/ServerLog.hpp"
#include "platform/session/RunRecording.hpp"
#include "platform/session/Ticket.hpp"

namespace platform::server {
namespace {

constexpr auto kConnectionWait = std::chrono::seconds(2);
// Sent as Retry-After when the database does not answer; kBusyRetrySeconds is the shorter wait for
// when only the re-plays are busy.
constexpr int kDatabaseRetrySeconds = 2;
constexpr int kBusyRetrySeconds = 1;
// Top's refusal spells this limit out in words, so the two change together.
constexpr int64_t kMaxPage = 100;

// Empty text gives the fallback, and anything that is not wholly a number in range gives nullopt.
// With 1, 100 and 10, as for a page's limit: "" is 10, "100" is 100, and "101", "10x" and "+5" are
// refused. A number too large for 64 bits is refused as well.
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
  // Starts as an array so that an empty board is sent as [] and not as null.
  nlohmann::json list = nlohmann::json::array();
  for (const Standing& standing : standings) list.push_back(JsonOf(standing));
  return list;
}

struct ChosenName {
  std::string name;
  std::string skeleton;
};

Answer NameRefused(const NameVerdict& verdict) { return Answer::Refused(400, verdict.code, verdict.message); }

Answer NameTaken() {
  return Answer::Refused(409, "name-taken", "that name passes for another player's: choose another");
}

// The name from a request body, by the board's rules, or the answer that refuses it.
std::variant<ChosenName, Answer> NameFrom(const std::string& body) {
  // With exceptions off, text that is not JSON gives a discarded value, which is not an object, so
  // the next test refuses it too.
  const nlohmann::json request = nlohmann::json::parse(body, nullptr, false);
  if (!request.is_object() || !request.contains("name") || !request["name"].is_string()) {
    return Answer::Error(400, "the body must be a JSON object with a \"name\" string");
  }
  std::string name = request["name"].get<std::string>();
  NameVerdict verdict = CheckName(name);
  if (!verdict.ok()) return NameRefused(verdict);
  // The name is kept as the player wrote it; only the skeleton is normalised and folded.
  return ChosenName{std::move(name), std::move(verdict.skeleton)};
}

// A recovery code: 80 random bits in Crockford's base32, in four groups of four, which a person
// can read off one screen and type into another.
std::string NewRecoveryCode() {
  // Has no I, L, O or U. NormalisedRecoveryCode turns the first three into the digits they are
  // mistaken for, so its mapping must fit this alphabet.
  constexpr char kDigits[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
  uint8_t bytes[10];
  FillRandom(bytes);
  std::string code;
  uint32_t buffer = 0;
  int bits = 0;
  // Ten bytes are 80 bits, which is 16 digits of 5 bits with none left over. The first byte gives
  // one digit and leaves 3 bits for the next. At most 12 bits wait at a time, so older ones may
  // shift off the top of the buffer unharmed.
  for (const uint8_t byte : bytes) {
    buffer = buffer << 8 | byte;
    bits += 8;
    while (bits >= 5) {
      bits -= 5;
      // A group and its dash take five places, so a dash is due at lengths 4, 9 and 14, which
      // makes 19 characters and no dash at the end.
      if (!code.empty() && code.size() % 5 == 4) code += '-';
      code += kDigits[(buffer >> bits) & 31];
    }
  }
  return code;
}

// As the player may have typed it: any case, with or without the dashes and spaces, O for 0 and
// I or L for 1.
std::string NormalisedRecoveryCode(const std::string& typed) {
  // For example "abcd-0o1l" becomes "ABCD0011". Other characters stay in, and the code then simply
  // matches no hash.
  std::string code;
  for (char c : typed) {
    if (c == '-' || c == ' ') continue;
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (c == 'O') c = '0';
    if (c == 'I' || c == 'L') c = '1';
    code += c;
  }
  return code;
}

// Hashes the normalised form both when a code is made and when one is typed, so dashes and case
// cannot make them differ. The prefix keeps these hashes apart from those of the token secrets.
// Changing either would leave the codes already handed out without a match.
Sha256 RecoveryHash(const std::string& code) { return Sha256Of("recovery:" + NormalisedRecoveryCode(code)); }

std::filesystem::path ScratchFolder(const std::filesystem::path& chosen) {
  if (!chosen.empty()) return chosen;
  // The overload with an error code answers false where the folder cannot be looked at, instead of
  // throwing.
  std::error_code error;
  // In memory: a re-play writes its settings as a game over does, and needs none of it kept.
  return std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm") : std::filesystem::path();
}

// The boards' statements and the readiness check's.
std::vector<Statement> PoolStatements() {
  std::vector<Statement> statements = Scoreboard::Statements();
  statements.push_back(kSchemaVersion);
  return statements;
}

// The boards an answer to a run gives the player's places on: all time, the week's, and the day's
// for a daily run.
std::vector<std::string> BoardsAnswered(const std::string& week, const std::string& daily) {
  // StandingsAnswer reads the places by position: all time at 0, the week at 1, the day at 2. A
  // new board goes at the end, or the indexes there change too.
  std::vector<std::string> boards = {Scoreboard::kAllTime, Scoreboard::WeeklyBoard(week)};
  if (!daily.empty()) boards.push_back(Scoreboard::DailyBoard(daily));
  return boards;
}

// The places must come from BoardsAnswered with the same week and daily, since standings[2] is
// read whenever daily is set. A board the player is not on is given as best 0 and rank 0.
Answer StandingsAnswer(const Places& places, const std::string& week, bool stored, int64_t score,
                       const std::string& daily) {
  const auto& allTime = places.standings[0];
  const auto& weekly = places.standings[1];
  nlohmann::json answer = {
      {"stored", stored},
      {"score", score},
      {"best", allTime ? allTime->score : 0},
      {"rank", allTime ? allTime->rank : 0},
      {"weekly", {{"week", week}, {"best", weekly ? weekly->score : 0}, {"rank", weekly ? weekly->rank : 0}}},
      {"achievements", places.achievements},
      {"underReview", places.underReview}};
  if (!daily.empty()) {
    const auto& today = places.standings[2];
    answer["daily"] = {{"day", daily}, {"best", today ? today->score : 0}, {"rank", today ? today->rank : 0}};
  }
  // A newly kept run is 201 Created; a run sent again is 200.
  return Answer{stored ? 201 : 200, std::move(answer)};
}

}  // namespace

// The rates are turned into tokens a second: 36 registrations an hour for an address is a refill
// of 0.01 a second with a burst of 36. The limit for all addresses allows a burst of two seconds'
// worth. The gate gets at least one slot, as with none no run could be checked.
ScoreService::ScoreService(const ServerOptions& options, Clock clock, Metrics& metrics)
    : options_(options),
      clock_(std::move(clock)),
      metrics_(metrics),
      pool_(options.databaseUrl, PoolStatements(), options.workers),
      // Each re-play builds a scene of its own, so they run side by side, one a slot.
      gate_(std::max(1, options.rePlaySlots), options.rePlayQueue),
      playerLimit_(options.playerRunsPerSecond, options.playerBurst),
      registrationsByAddress_(options.registrationsPerAddressHour / 3600.0, options.registrationsPerAddressHour),
      registrations_(options.registrationsPerSecond, options.registrationsPerSecond * 2),
      rePlayLimits_{.cpuSeconds = options.rePlayCpuSeconds, .scratch = ScratchFolder(options.scratch)} {}

// Runs work with a Scoreboard on a pooled connection, which is held until work returns, so nothing
// slow belongs inside. A DatabaseError becomes a 503 with a retry time when the database is
// unavailable and a 500 otherwise, its text going only to the log. Other exceptions pass through
// to the HTTP side's handler.
template <class Work>
Answer ScoreService::WithDatabase(Work work) {
  try {
    auto connection = pool_.Acquire(kConnectionWait);
    Scoreboard board(*connection);
    return work(board);
  } catch (const DatabaseError& error) {
    metrics_.DatabaseError();
    ServerLog(LogLevel::Warning, "database", {{"error", error.what()}});
    if (error.unavailable) return Answer::Error(503, "the database is not answering; try again", kDatabaseRetrySeconds);
    return Answer::Error(500, "the database refused the request");
  }
}

// Registrations and recoveries are bounded per address and in all, so that nobody makes players,
// or tries recovery codes, by the thousand.
std::optional<Answer> ScoreService::OverRegistrationLimits(const std::string& address) {
  const auto now = std::chrono::steady_clock::now();
  // The address's own limit goes first, so an address that has used its share up takes nothing
  // from the one all share.
  if (!registrationsByAddress_.Allow(address, now)) {
    return Answer::Refused(429, "too-many-registrations", "too many new players from this address; try later",
                           registrationsByAddress_.RetryAfter());
  }
  // One fixed key, so all addresses draw on the same bucket.
  if (!registrations_.Allow("", now)) {
    return Answer::Refused(429, "too-many-registrations", "too many new players just now; try later",
                           registrations_.RetryAfter());
  }
  return std::nullopt;
}

// The name is judged before the limits, so a refused name costs the address no registration. The
// database is given only hashes: the secret and the recovery code appear in plain in this answer,
// and the client has to keep them.
Answer ScoreService::Register(const std::string& body, const std::string& address) {
  auto name = NameFrom(body);
  if (auto* refusal = std::get_if<Answer>(&name)) return *refusal;
  if (auto over = OverRegistrationLimits(address)) return *over;
  const ChosenName& chosen = std::get<ChosenName>(name);
  const std::string secret = NewSecret();
  const std::string recovery = NewRecoveryCode();
  return WithDatabase([&](Scoreboard& board) {
    const auto player = board.Register(chosen.name, chosen.skeleton, Sha256Of(secret), RecoveryHash(recovery));
    // No player means the name's skeleton is in use, which the board finds out as it registers.
    if (!player) return NameTaken();
    return Answer{201,
                  {{"player", *player},
                   {"name", chosen.name},
                   {"token", PlayerToken{*player, secret}.Text()},
                   {"recovery", recovery}}};
  });
}

Answer ScoreService::Recover(const std::string& body, const std::string& address) {
  const nlohmann::json request = nlohmann::json::parse(body, nullptr, false);
  // The length test keeps an overlong code from being hashed; a code as it is given out has 19
  // characters.
  if (!request.is_object() || !request.contains("recovery") || !request["recovery"].is_string() ||
      request["recovery"].get_ref<const std::string&>().size() > 64) {
    return Answer::Error(400, "the body must be a JSON object with a \"recovery\" code");
  }
  // Every try counts, the wrong ones first of all.
  if (auto over = OverRegistrationLimits(address)) return *over;
  // Recovering gives the player a new token and a new recovery code, both made here and handed to
  // the board as hashes along with the hash of the code that was typed.
  const std::string secret = NewSecret();
  const std::string recovery = NewRecoveryCode();
  return WithDatabase([&](Scoreboard& board) {
    const auto player =
        board.Recover(RecoveryHash(request["recovery"].get<std::string>()), Sha256Of(secret), RecoveryHash(recovery));
    if (!player) return Answer::Refused(401, "recovery-unknown", "that recovery code is no player's");
    return Answer{200,
                  {{"player", player->first},
                   {"name", player->second},
                   {"token", PlayerToken{player->first, secret}.Text()},
                   {"recovery", recovery}}};
  });
}

// A name that cannot be used is still a 200, with ok false and the reason, because the question
// itself was answered. A name that breaks the rules is turned down without touching the database.
Answer ScoreService::CheckNameAnswer(const std::string& name, const std::string& authorization) {
  const NameVerdict verdict = CheckName(name);
  if (!verdict.ok()) return Answer{200, {{"ok", false}, {"code", verdict.code}, {"error", verdict.message}}};
  return WithDatabase([&](Scoreboard& board) {
    const auto token = PlayerToken::FromBearer(authorization);
    const auto account = token ? board.Authenticate(*token) : std::nullopt;
    // The token is optional. With a valid one the player's own name does not count as taken;
    // without one, 0 stands for no player.
    const int64_t mine = account ? account->player : 0;
    if (board.NameTaken(verdict.skeleton, mine)) {
      return Answer{200, {{"ok", false}, {"code", "name-taken"}, {"error", NameTaken().body["error"]}}};
    }
    return Answer{200, {{"ok", true}}};
  });
}

// Callers go on only when the status is 200 and then use player, which is filled in from the
// account. A missing or malformed token takes the same path as an unknown one, so both get the
// same 401.
Answer ScoreService::AuthenticatedPlayer(Scoreboard& board, const std::string& authorization, int64_t& player) {
  const auto token = PlayerToken::FromBearer(authorization);
  return AccountRefuses(token ? board.Authenticate(*token) : std::nullopt, player);
}

Answer ScoreService::AccountRefuses(const std::optional<Account>& known, int64_t& player) {
  if (!known) return Answer::Error(401, "a valid \"Authorization: Bearer <token>\" is needed");
  // Set before the ban is looked at, so a refusal with 403 leaves it filled in; the status is what
  // tells the caller to stop.
  player = known->player;
  if (known->banned) return Answer::Refused(403, "player-banned", "this player is banned from the boards");
  return Answer{};
}

Answer ScoreService::Rename(const std::string& authorization, const std::string& body) {
  auto name = NameFrom(body);
  if (auto* refusal = std::get_if<Answer>(&name)) return *refusal;
  const ChosenName& chosen = std::get<ChosenName>(name);
  return WithDatabase([&](Scoreboard& board) {
    int64_t player = 0;
    if (Answer refused = AuthenticatedPlayer(board, authorization, player); refused.status != 200) return refused;
    // Opened once the player is known. The return for a taken name leaves without Commit, so only
    // a rename that worked is committed.
    Transaction transaction(board.connection());
    if (!board.Rename(player, chosen.name, chosen.skeleton)) return NameTaken();
    transaction.Commit();
    return Answer{200, {{"player", player}, {"name", chosen.name}}};
  });
}

Answer ScoreService::IssueTicket(const std::string& authorization, const std::string& body) {
  // An empty body asks for an ordinary ticket, as {} does.
  const nlohmann::json request = body.empty() ? nlohmann::json::object() : nlohmann::json::parse(body, nullptr, false);
  // For a body that is not an object this iterator is never followed, because the tests below look
  // at is_object first.
  const auto kind = request.is_object() ? request.find("kind") : request.end();
  const bool daily = request.is_object() && kind != request.end() && *kind == "daily";
  // A "kind" that is there must be "daily"; any other value is refused and not taken for an
  // ordinary ticket.
  if (!request.is_object() || (kind != request.end() && !daily)) {
    return Answer::Error(400, "the body is empty, or a JSON object whose \"kind\" is \"daily\"");
  }
  return WithDatabase([&](Scoreboard& board) {
    int64_t player = 0;
    if (Answer refused = AuthenticatedPlayer(board, authorization, player); refused.status != 200) return refused;
    session::Ticket ticket{.id = NewRandomId(), .rules = options_.rulesVersion, .player = player};
    uint8_t seed[8];
    FillRandom(seed);
    // Puts the eight random bytes together, the first one highest, and the mask then keeps only
    // the bits of kMaxSeed.
    for (const uint8_t byte : seed) ticket.seed = ticket.seed << 8 | byte;
    ticket.seed &= session::Ticket::kMaxSeed;
    // Read once, so that the issue time, the day and the expiry agree even when midnight falls
    // during the request.
    const auto now = clock_();
    auto expires = now + std::chrono::seconds(options_.ticketSeconds);
    if (daily) {
      // A day's run starts on its day: at midnight the next day's seed takes over.
      expires = std::min(expires, EndOfDay(now));
      ticket.day = DayOf(now);
      const DailyTicket issued =
          board.IssueDailyTicket(ticket.id, player, ticket.day, ticket.seed, ticket.rules, now, expires);
      // The board has the last word on the day's seed and on whether this attempt is practice; the
      // seed drawn above is only what it was offered. The ticket must go out with the board's
      // values, since TicketRefuses compares the run's seed with the stored ticket.
      ticket.seed = issued.seed;
      ticket.practice = issued.practice;
    } else {
      board.IssueTicket(ticket.id, player, ticket.seed, ticket.rules, now, expires, options_.maxOpenTickets);
    }
    ticket.issuedAt = SecondsOf(now);
    ticket.expiresAt = SecondsOf(expires);
    return Answer{201, ticket.ToJson()};
  });
}

// Compares a recording with its ticket and returns the first reason to refuse it, or nullopt.
// These checks need no re-play, so a run that cannot count is turned away before it costs one.
// offline is written only when the run is accepted.
std::optional<Answer> ScoreService::TicketRefuses(const std::optional<TicketRow>& ticket,
                                                  const session::RunRecording& recording, bool& offline) const {
  if (!ticket) return Answer::Refused(422, "ticket-unknown", "the run names a ticket this server never issued");
  if (ticket->practice) {
    return Answer::Refused(422, "daily-practice", "the day's first attempt is the ranked one; this was practice");
  }
  if (ticket->rules != recording.rules) {
    return Answer::Refused(422, "ticket-rules", "the run was recorded under other rules than its ticket's");
  }
  // The rules have been found equal by now, so the rest of the replay can be held to what this
  // server expects.
  const session::Replay& replay = recording.replay;
  if (replay.options.seed != ticket->seed) {
    return Answer::Refused(422, "seed-mismatch", "the run is not played on its ticket's seed");
  }
  // Every client steps the game at the one frame time, so a run played slower than that was slowed down.
  if (!replay.options.frameTimes.empty() || replay.options.frameTime != session::SessionOptions::kFrameTime) {
    return Answer::Refused(422, "frame-time", "a ranked run is played at 60 frames a second");
  }
  if (replay.frames > options_.maxFrames) {
    return Answer::Refused(413, "too-long",
                           "a ranked run holds at most " + std::to_string(options_.maxFrames) + " frames");
  }
  const int64_t now = SecondsOf(clock_());
  // Rounded down, in the player's favour: 3659 frames count as 60 seconds. With a slack of 5,
  // those 60 seconds are refused 50 seconds after the ticket was issued (60 > 55) and accepted
  // after 55.
  const int64_t gameSeconds = static_cast<int64_t>(replay.frames / 60);
  // The run cannot have begun before its ticket was issued, so its game time fits in the time since.
  if (gameSeconds > now - ticket->issuedAt + options_.realTimeSlackSeconds) {
    return Answer::Refused(422, "faster-than-real-time",
                           "the run lasts longer than the time since its ticket was issued");
  }
  // The latest the run can have begun; a run that may have begun after its ticket ended is not taken.
  const int64_t latestStart = now - gameSeconds;
  // A run may arrive after its ticket has ended: at time 1000 a run of 120 seconds began by 880,
  // so a ticket that ended at 900 still covers it and one that ended at 870 does not.
  if (latestStart > ticket->expiresAt) return Answer::Refused(410, "ticket-expired", "the run's ticket has expired");
  // A late start is only marked, not refused: the mark is kept with the run.
  offline = latestStart - ticket->issuedAt > options_.offlineAfterSeconds;
  return std::nullopt;
}

// Lets a player have one run checked at a time. insert reports false when the player is in the set
// already, and the caller refuses at once instead of waiting.
bool ScoreService::TakeSlot(int64_t player) {
  std::lock_guard lock(slotsMutex_);
  return playersRePlaying_.insert(player).second;
}

// Each TakeSlot that returned true needs this call, or the player's later runs are answered
// "replay-busy".
void ScoreService::GiveSlot(int64_t player) {
  std::lock_guard lock(slotsMutex_);
  playersRePlaying_.erase(player);
}

// Works in three stages: what the body alone can show, what the account and ticket show, and the
// re-play with the keeping after it. Each stage costs more than the last, so a bad run should fail
// as early as it can. body is the unpacked JSON; packed is the client's own gzip of it, or empty
// when it sent none.
Answer ScoreService::Submit(const std::string& authorization, const std::string& body, const std::string& packed) {
  const nlohmann::json request = nlohmann::json::parse(body, nullptr, false);
  // The score must be a JSON integer; 12.0 and "12" are refused.
  if (!request.is_object() || !request.contains("score") || !request["score"].is_number_integer() ||
      !request.contains("recording") || !request["recording"].is_object()) {
    return Answer::Refused(400, "bad-body",
                           "the body must be a JSON object with a whole \"score\" and a \"recording\" object");
  }
  // Parsed before the database is used, so a missing or malformed header costs no connection.
  const auto token = PlayerToken::FromBearer(authorization);
  if (!token) return Answer::Error(401, "a valid \"Authorization: Bearer <token>\" is needed");
  const nlohmann::json& sent = request["recording"];
  // Read before anything else of the recording: another rules version may lay it out otherwise.
  const auto rules = sent.find("rules");
  if (rules == sent.end() || !rules->is_string()) {
    return Answer::Refused(422, "no-ticket", "the run names no ticket and no rules version (an older game's run)");
  }
  if (!sent.contains("ticket")) {
    return Answer::Refused(422, "no-ticket", "a ranked run is played on a ticket, and this run names none");
  }
  // The answer names the rules of the run and those played here, so the client can tell a version
  // difference from a bad run.
  if (*rules != options_.rulesVersion) {
    return Answer{421,
                  {{"error", "not played here"},
                   {"code", "rules-not-played"},
                   {"rules", *rules},
                   {"plays", nlohmann::json::array({options_.rulesVersion})}}};
  }
  const int64_t claim = request["score"].get<int64_t>();
  int64_t player = 0;
  // These are filled in by the checks below and used once the connection is back in the pool;
  // recording has a value whenever the checks end in status 0.
  std::optional<session::RunRecording> recording;
  Sha256 hash{};
  bool offline = false;
  std::string daily;
  // The checks that need the database, on a connection given back before the re-play.
  Answer checked = WithDatabase([&](Scoreboard& board) {
    // The ticket is read with the account, in one round trip, and looked at once the player is known.
    const auto named = sent.find("ticket");
    const Claim found = board.ClaimOf(*token, named->is_string() ? named->get<std::string>() : std::string());
    if (Answer refused = AccountRefuses(found.account, player); refused.status != 200) return refused;
    // Counted by account and not by address, and only once the token has proved good, so requests
    // with a bad token use up nobody's allowance.
    if (!playerLimit_.Allow(std::to_string(player), std::chrono::steady_clock::now())) {
      return Answer::Error(429, "too many runs from this player; slow down", playerLimit_.RetryAfter());
    }
    // Parsed only after the player's limit, which so bounds this work as well.
    auto parsed = session::RunRecording::Parse(sent);
    if (const auto* problem = std::get_if<std::string>(&parsed)) return Answer::Refused(422, "bad-recording", *problem);
    recording = std::move(std::get<session::RunRecording>(parsed));
    // Whitespace and key order do not make a recording new: it is known by what decides its run.
    hash = Sha256Of(recording->DecidingBytes());
    const std::optional<TicketRow>& ticket = found.ticket;
    // Ownership comes before use, so a player who names someone else's ticket does not learn
    // whether it was used.
    if (ticket && ticket->player != player) {
      return Answer::Refused(403, "ticket-not-yours", "the run's ticket is another player's");
    }
    if (ticket && ticket->used) {
      // The same run sent again (its answer was lost on the way) is answered as it was kept.
      if (board.OwnerOf(hash) == player) return Duplicate(board, player, player, claim);
      return Answer::Refused(409, "ticket-used", "the run's ticket has been used by another run");
    }
    if (auto refused = TicketRefuses(ticket, *recording, offline)) return *refused;
    daily = ticket->daily;
    // Status 0 is no HTTP status and stands for "go on". Any other result, be it a refusal, the
    // answer to a run sent again or WithDatabase's own 503, is returned as it is.
    return Answer{0};
  });
  if (checked.status != 0) return checked;

  // Taken before the gate, so one player cannot fill the queue that all players share.
  if (!TakeSlot(player)) {
    return Answer::Refused(429, "replay-busy", "a run of this player is being checked; try again", kBusyRetrySeconds);
  }
  headless::RePlayOutcome outcome;
  {
    // The pass lives only in this block, so the gate is left as soon as the re-play ends and not
    // after the database work. An empty pass means the queue was full, and the player's slot has
    // to be given back on that way out too.
    RePlayGate::Pass pass = gate_.Enter();
    if (!pass) {
      GiveSlot(player);
      return Answer::Error(503, "too many runs are being checked; try again", kBusyRetrySeconds);
    }
    outcome = headless::RePlayRun(*recording, rePlayLimits_);
  }
  GiveSlot(player);
  // The score must be exactly the claimed one, and an outcome without a run does not match.
  const bool matches = outcome.run && outcome.run->score == claim;
  // "verified" is tested first, so a played run that reaches the second choice had another score.
  metrics_.RePlay(matches                                                  ? "verified"
                  : outcome.kind == headless::RePlayOutcome::Kind::Played  ? "mismatch"
                  : outcome.kind == headless::RePlayOutcome::Kind::Refused ? "refused"
                                                                           : "failed",
                  outcome.cpuSeconds);
  // The server's trouble and not the run's: nothing has been kept yet, so the client is asked to
  // send it again.
  if (outcome.kind == headless::RePlayOutcome::Kind::Failed) {
    ServerLog(LogLevel::Warning, "a re-play could not run", {{"reason", outcome.reason}});
    return Answer::Error(503, "the server could not check the run: " + outcome.reason, kBusyRetrySeconds);
  }
  if (outcome.kind == headless::RePlayOutcome::Kind::Refused) {
    return Answer::Refused(422, outcome.overBudget ? "replay-budget" : "run-unfinished", outcome.reason);
  }
  // Only a played outcome is left here, and the message reads outcome.run, so a played outcome has
  // to carry its run.
  if (!matches) {
    return Answer::Refused(422, "score-mismatch",
                           "the run re-plays to a score of " + std::to_string(outcome.run->score) +
                               ", not the claimed " + std::to_string(claim));
  }
  const headless::RunFigures& figures = outcome.figures;
  // From here on the claim equals the re-played score. The frame count comes from the re-play,
  // while seed, rules and ticket are those TicketRefuses has checked.
  VerifiedRun run{.player = player,
                  .recordingHash = hash,
                  .score = claim,
                  .seed = recording->replay.options.seed,
                  .frames = outcome.run->frames,
                  .rules = recording->rules,
                  .ticket = recording->ticket,
                  .daily = daily,
                  .offline = offline,
                  .achievement = outcome.achievement,
                  .verifiedAt = clock_(),
                  // As it was sent: writing the recording out again would cost more than its database
                  // work, and packing it again more than keeping the client's packing.
                  .packedRecording = packed.empty() ? engine::Gzip(body) : packed,
                  .gestures = figures.gestures,
                  .reactions = figures.reactions,
                  .reactionMinMs = figures.reactionMinMs,
                  .reactionMedianMs = figures.reactionMedianMs};
  return WithDatabase([&](Scoreboard& board) {
    // A score far above the rest, a sudden leap past the player's own best, or a top place from a
    // run whose seed was known in advance: a person looks at it before it goes on the boards.
    const bool held = options_.reviewAbove > 0 && run.score > options_.reviewAbove;
    const ReviewRules reviewRules{.jump = options_.reviewJump, .top = options_.reviewTop};
    // Worked out once, so the boards that are asked for and the week named in the answer are the
    // same.
    const std::string week = WeekOf(clock_());
    // Nothing comes back when the ticket was used since the first checks, which ran on an earlier
    // connection; the lines after this block tell the two cases apart.
    if (const auto kept = board.KeepAndPlace(run, held, reviewRules, BoardsAnswered(week, daily))) {
      // Done only after a run was kept; 0 means no recordings are forgotten here.
      if (options_.keepRecordingsTop > 0) board.ForgetRecordings(player, options_.keepRecordingsTop);
      Answer answer = StandingsAnswer(kept->places, week, true, claim, daily);
      answer.body["review"] = kept->review;
      return answer;
    }
    // Sent twice at once: the other request used the ticket first.
    if (board.OwnerOf(hash) == player) return Duplicate(board, player, player, claim);
    return Answer::Refused(409, "ticket-used", "the run's ticket has been used by another run");
  });
}

Answer ScoreService::PublicRun(const std::string& id) {
  // The route's pattern lets only digits through, so what is left to refuse is 0 and a number too
  // large for 64 bits.
  const auto run = NumberIn(id, 1, INT64_MAX, 0);
  if (!run) return Answer::Error(400, "the run is a number");
  return WithDatabase([&](Scoreboard& board) {
    const auto kept = board.PublicRecording(*run);
    if (!kept) return Answer::Error(404, "no run " + id + " on the boards with its recording kept");
    // Kept as text, and parsed so that it goes out as a JSON object and not as one long quoted
    // string.
    const auto recording = nlohmann::json::parse(kept->first, nullptr, false);
    return Answer{200, {{"run", *run}, {"rules", kept->second}, {"recording", recording}}};
  });
}

Answer ScoreService::MyRuns(const std::string& authorization) {
  return WithDatabase([&](Scoreboard& board) {
    int64_t player = 0;
    // A banned player is refused here as well, before any of the news is read.
    if (Answer refused = AuthenticatedPlayer(board, authorization, player); refused.status != 200) return refused;
    nlohmann::json takenOff = nlohmann::json::array();
    for (const RunNews& news : board.TellTakenOff(player)) {
      takenOff.push_back({{"run", news.run}, {"score", news.score}, {"status", news.status}});
    }
    return Answer{200, {{"underReview", board.UnderReview(player)}, {"takenOff", takenOff}}};
  });
}

// The answer to a run that is on record already: the player's places with stored false, which
// makes it a 200. No day is passed on, so the answer has no "daily" part even for a daily run.
Answer ScoreService::Duplicate(Scoreboard& board, int64_t player, int64_t owner, int64_t claim) {
  if (owner != player) return Answer::Error(409, "this recording is on the board already, for another player");
  return Standings(board, player, false, claim, "");
}

Answer ScoreService::Standings(Scoreboard& board, int64_t player, bool stored, int64_t score,
                               const std::string& daily) {
  // One value for both the boards looked up and the week in the answer, so they agree if the week
  // turns meanwhile.
  const std::string week = WeekOf(clock_());
  return StandingsAnswer(board.PlacesOf(player, BoardsAnswered(week, daily)), week, stored, score, daily);
}

namespace {

// BoardKey's nullopt does not say whether the board or the period was wrong, so the message covers
// both.
Answer NoSuchBoard(const std::string& board) {
  return Answer::Error(404, "no board \"" + board +
                                "\" for that week or day (weeks start on a Monday; a day is "
                                "YYYY-MM-DD)");
}

}  // namespace

// Turns a board's name and period into the key its scores are kept under. An empty period means
// the current day or week by the server's clock. The all-time board takes no period at all, and a
// weekly one must be a Monday, so each week has a single key: the Tuesday after it is refused and
// not rounded back.
std::optional<std::string> ScoreService::BoardKey(const std::string& board, const std::string& period) const {
  if (board == Scoreboard::kAllTime) {
    if (!period.empty()) return std::nullopt;
    return std::string(Scoreboard::kAllTime);
  }
  if (board == "daily") {
    if (period.empty()) return Scoreboard::DailyBoard(DayOf(clock_()));
    if (!IsDate(period)) return std::nullopt;
    return Scoreboard::DailyBoard(period);
  }
  if (board != "weekly") return std::nullopt;
  if (period.empty()) return Scoreboard::WeeklyBoard(WeekOf(clock_()));
  if (!IsMonday(period)) return std::nullopt;
  return Scoreboard::WeeklyBoard(period);
}

Answer ScoreService::Top(const std::string& board, const std::string& period, const std::string& limit,
                         const std::string& offset) {
  const auto key = BoardKey(board, period);
  if (!key) return NoSuchBoard(board);
  // No limit given means 10 entries, and no offset means from the top.
  const auto count = NumberIn(limit, 1, kMaxPage, 10);
  const auto skip = NumberIn(offset, 0, INT32_MAX, 0);
  if (!count || !skip) return Answer::Error(400, "limit is 1 to 100 and offset a whole number from 0");
  return WithDatabase([&](Scoreboard& scores) {
    // "players" is the size of the whole board and not of this page, so a client can tell how far
    // there is to go.
    return Answer{
        200, {{"board", *key}, {"players", scores.Size(*key)}, {"entries", JsonOf(scores.Top(*key, *count, *skip))}}};
  });
}

Answer ScoreService::Around(const std::string& board, const std::string& period, const std::string& player,
                            const std::string& count) {
  const auto key = BoardKey(board, period);
  if (!key) return NoSuchBoard(board);
  const auto id = NumberIn(player, 1, INT64_MAX, 0);
  // Without a count it is 2; 0 is allowed.
  const auto either = NumberIn(count, 0, 50, 2);
  if (!id || !either) return Answer::Error(400, "the player is a number, and count 0 to 50");
  return WithDatabase([&](Scoreboard& scores) {
    const auto entries = scores.Around(*key, *id, *either);
    // An empty list can only mean that the player is not on the board, since the key and the
    // numbers have been checked.
    if (entries.empty()) return Answer::Error(404, "the player has no score on this board");
    int64_t rank = 0;
    // Picks the player's own rank out of the entries, so the client need not search for it.
    for (const Standing& entry : entries) {
      if (entry.player == *id) rank = entry.rank;
    }
    return Answer{200, {{"board", *key}, {"rank", rank}, {"entries", JsonOf(entries)}}};
  });
}

Answer ScoreService::StandingOf(const std::string& board, const std::string& period, const std::string& player) {
  const auto key = BoardKey(board, period);
  if (!key) return NoSuchBoard(board);
  const auto id = NumberIn(player, 1, INT64_MAX, 0);
  if (!id) return Answer::Error(400, "the player is a number");
  return WithDatabase([&](Scoreboard& scores) {
    const auto standing = scores.StandingOf(*key, *id);
    if (!standing) return Answer::Error(404, "the player has no score on this board");
    nlohmann::json answer = JsonOf(*standing);
    answer["board"] = *key;
    // Achievements belong to the player and are the same whichever board was asked for.
    answer["achievements"] = scores.Achievements(*id);
    return Answer{200, std::move(answer)};
  });
}

// Ready means that a connection can be had and the schema is at least the one this build needs. It
// does without WithDatabase, so a failing probe does not add to the count of database errors, and
// its answer gives the cause.
Answer ScoreService::Ready() {
  try {
    auto connection = pool_.Acquire(kConnectionWait);
    const int schema = SchemaVersion(*connection);
    // The migrations are listed oldest first, so the last one has the highest version.
    const int built = AllMigrations().empty() ? 0 : AllMigrations().back().version;
    // Only an older schema is refused: a build that needs 8 is not ready at 7 but is at 9, so it
    // can go on serving once a newer build has migrated the database.
    if (schema < built) {
      return Answer::Error(503, "the database's schema is at migration " + std::to_string(schema) +
                                    ", this build needs " + std::to_string(built));
    }
    return Answer{200, {{"status", "ready"}, {"schema", schema}}};
  } catch (const DatabaseError& error) {
    return Answer::Error(503, std::string("the database is not answering: ") + error.what(), kDatabaseRetrySeconds);
  }
}

Answer ScoreService::BoardRun(const std::string& board, const std::string& week, const std::string& player) {
  // For the daily board, week holds a day; BoardKey reads it by the board's name.
  const auto key = BoardKey(board, week);
  if (!key) return NoSuchBoard(board);
  const auto id = NumberIn(player, 1, INT64_MAX, 0);
  if (!id) return Answer::Error(400, "the player is a number");
  return WithDatabase([&](Scoreboard& scores) {
    const auto best = scores.BestRun(*key, *id);
    // Having no run on the board and having one whose recording is gone both leave kept empty and
    // give the same 404. Past that test best is known to hold a run, which the answer relies on.
    const auto kept = best ? scores.PublicRecording(best->run) : std::nullopt;
    if (!kept) return Answer::Error(404, "the player has no run on this board with its recording kept");
    const auto recording = nlohmann::json::parse(kept->first, nullptr, false);
    return Answer{200,
                  {{"run", best->run},
                   {"score", best->score},
                   {"name", best->name},
                   {"rules", kept->second},
                   {"recording", recording}}};
  });
}

}  // namespace platform::server
