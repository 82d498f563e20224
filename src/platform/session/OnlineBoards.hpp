#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::session {

struct BoardRow {
  int64_t rank = 0;
  std::string name;
  int64_t score = 0;
  bool mine = false;
  int64_t player = 0;  // whose row it is, so their run on the board can be fetched to be watched
};

// What the board said of a name the player asked about.
struct NameVerdict {
  std::string name;
  bool ok = false;
  std::string words;  // why not, as a catalogue key; empty when it may be used
};

// What the leaderboard overlay shows of the shared boards, as last heard from the server.
struct OnlineBoards {
  bool configured = false;  // a server is set; otherwise the overlay shows the local board only
  bool online = false;      // the last call reached the server
  std::string playerName;
  int64_t rank = 0;              // the player's all-time rank; 0 before a verified run
  std::vector<BoardRow> top;     // all time, the first ten
  std::vector<BoardRow> around;  // the player and the neighbours either side
  std::vector<BoardRow> weekly;  // this week, the first ten
  // Today's daily board (one seed for everyone, the player's first attempt of the day ranked).
  std::vector<BoardRow> daily;  // the first ten
  int64_t dailyRank = 0;        // the player's place on it; 0 before a ranked daily run
  bool dailyPlayed = false;     // today's ranked attempt is spent (later ones are practice)
  bool dailyAsked = false;      // a daily ticket has been asked for and not yet heard of
  std::string dailyWords;       // why the last ask gave no daily run, in the game's words; empty when it did
  int waiting = 0;              // runs in the outbox
  int tickets = 0;              // tickets at hand for ranked runs
  int underReview = 0;          // the player's runs an operator has yet to look at
  // The oldest run the player has yet to be told was not ranked (an outbox entry's name), and why,
  // as a catalogue key; empty when there is none.
  std::string notice;
  std::string noticeWords;
  NameVerdict nameVerdict;  // the last name asked about
  std::string recovery;     // the code that moves the account to another device, shown with the name
  std::string watchWords;   // what became of the run last asked for to be watched, while it is not at hand
};

}  // namespace platform::session
