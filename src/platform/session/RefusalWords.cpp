#include "platform/session/RefusalWords.hpp"

#include <optional>
#include <utility>

namespace platform::session {
namespace {

using Words = std::pair<std::string_view, std::string_view>;

template <size_t N>
std::optional<std::string> WordsFor(const Words (&table)[N], std::string_view code) {
  for (const auto& [known, words] : table) {
    if (known == code) return std::string(words);
  }
  return std::nullopt;
}

}  // namespace

std::string RefusalWords(std::string_view code) {
  static constexpr Words kWords[] = {
      {"no-ticket", "it was played without a ticket from the server."},
      {"ticket-unknown", "the server does not know its ticket."},
      {"ticket-not-yours", "its ticket belongs to another player."},
      {"ticket-used", "its ticket was used by another run."},
      {"ticket-expired", "it reached the server after its ticket ran out."},
      {"ticket-rules", "it was played under other rules than its ticket's."},
      {"daily-practice", "today's daily run had been played already; later ones are practice."},
      {"seed-mismatch", "it was not played on its ticket's track."},
      {"frame-time", "it was not played at the game's own speed."},
      {"faster-than-real-time", "it took less time to send than it lasted."},
      {"too-long", "it is longer than a ranked run may be."},
      {"too-large", "its recording is too large to send."},
      {"not-a-file", "its recording could not be read from this device."},
      {"bad-recording", "its recording could not be read by the server."},
      {"bad-body", "it reached the server damaged."},
      {"run-unfinished", "its recording ends before the run does."},
      {"replay-budget", "the server could not check it in time."},
      {"score-mismatch", "the server's check of it did not reach its score."},
      {"player-banned", "this player is banned from the boards."},
      {"rejected", "it was reviewed and taken off the boards."},
      {"removed", "it was taken off the boards."},
  };
  return WordsFor(kWords, code).value_or("the server refused it (" + std::string(code) + ").");
}

std::string NameWords(std::string_view code) {
  static constexpr Words kWords[] = {
      {"name-taken", "another player's name looks like it"},
      {"name-blank", "it looks blank"},
      {"name-invisible", "it holds characters that do not show"},
      {"name-mixed-script", "it mixes letters that pass for one another"},
      {"name-rules", "1 to 16 letters, no space at either end"},
  };
  return WordsFor(kWords, code).value_or("the board cannot take it just now");
}

}  // namespace platform::session
