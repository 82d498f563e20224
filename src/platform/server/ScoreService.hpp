#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "platform/headless/RunRePlay.hpp"
#include "platform/server/Answer.hpp"
#include "platform/server/Clock.hpp"
#include "platform/server/Database.hpp"
#include "platform/server/Metrics.hpp"
#include "platform/server/RateLimiter.hpp"
#include "platform/server/RePlayGate.hpp"
#include "platform/server/Scoreboard.hpp"
#include "platform/server/ServerOptions.hpp"

namespace platform::server {

// What the endpoints do, apart from HTTP: each call takes the request's parts and gives the answer.
class ScoreService {
 public:
  ScoreService(const ServerOptions& options, Clock clock, Metrics& metrics);

  // `address`: the client's, for the limits on new players.
  Answer Register(const std::string& body, const std::string& address);
  // The account a recovery code belongs to, moved here: a new token and a new code.
  Answer Recover(const std::string& body, const std::string& address);
  // The verdict the board would give the name, for a client that cannot check it itself.
  Answer CheckNameAnswer(const std::string& name, const std::string& authorization);
  Answer Rename(const std::string& authorization, const std::string& body);
  // `body`: empty for an ordinary ticket, or {"kind": "daily"} for the day's shared seed.
  Answer IssueTicket(const std::string& authorization, const std::string& body);
  // `body` as it is once unpacked; `packed`, the body as it came when the client packed it with
  // gzip (kept as it is), else empty.
  Answer Submit(const std::string& authorization, const std::string& body, const std::string& packed);
  // board: "leaderboard", "weekly" or "daily"; period: the week's Monday or the day (YYYY-MM-DD), or
  // empty for this week or today.
  Answer Top(const std::string& board, const std::string& period, const std::string& limit, const std::string& offset);
  Answer Around(const std::string& board, const std::string& period, const std::string& player,
                const std::string& count);
  Answer StandingOf(const std::string& board, const std::string& period, const std::string& player);
  // A run on the boards, with its recording, for watching.
  Answer PublicRun(const std::string& id);
  // The run a player's place on a board stands on, to be watched: as PublicRun, with its score.
  Answer BoardRun(const std::string& board, const std::string& week, const std::string& player);
  // How many of the player's runs wait for review, and those taken off the boards since last asked.
  Answer MyRuns(const std::string& authorization);
  // Whether this instance can serve: PostgreSQL answers and holds every migration this build has.
  Answer Ready();

  int rePlaysWaiting() const { return gate_.waiting(); }
  int rePlaysRunning() const { return gate_.running(); }

 private:
  template <class Work>
  Answer WithDatabase(Work work);
  Answer AuthenticatedPlayer(Scoreboard& board, const std::string& authorization, int64_t& player);
  // The refusal for a token that is no player's or a banned player's, else 200 with `player` set.
  static Answer AccountRefuses(const std::optional<Account>& known, int64_t& player);
  // The answer to a recording that is on the board already, kept for `owner`.
  Answer Duplicate(Scoreboard& board, int64_t player, int64_t owner, int64_t claim);
  // `daily`: the day of the daily board the run was played for, or empty.
  Answer Standings(Scoreboard& board, int64_t player, bool stored, int64_t score, const std::string& daily);
  // Why the run may not be re-played on its ticket, or nothing when it may; `offline` says whether
  // it began minutes after the ticket was issued.
  std::optional<Answer> TicketRefuses(const std::optional<TicketRow>& ticket, const session::RunRecording& recording,
                                      bool& offline) const;
  std::optional<Answer> OverRegistrationLimits(const std::string& address);
  // Holds the player's one re-play slot; false when a re-play of theirs is under way or waiting.
  bool TakeSlot(int64_t player);
  void GiveSlot(int64_t player);
  // The board's key, or nothing for a board or week that does not exist.
  std::optional<std::string> BoardKey(const std::string& board, const std::string& period) const;

  ServerOptions options_;
  Clock clock_;
  Metrics& metrics_;
  ConnectionPool pool_;
  RePlayGate gate_;
  RateLimiter playerLimit_;
  RateLimiter registrationsByAddress_;
  RateLimiter registrations_;
  headless::RePlayLimits rePlayLimits_;
  std::mutex slotsMutex_;
  std::set<int64_t> playersRePlaying_;
};

}  // namespace platform::server
