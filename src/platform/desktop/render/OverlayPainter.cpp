/*
 * Lays the game's overlays over the finished picture: title notes, name entry, leaderboard,
 * advertisement, pause screen, watch bar and toast. Draw reads one Overlay and paints its parts
 * from back to front, so the order of its calls decides what covers what. A watched run takes a
 * branch of its own and returns early. Most places are written in reference units and turned into
 * output pixels by Ref and Px, while a few controls are placed from the output's full size by
 * ReferenceAreaOn. Movement is worked out from the time passed in, so the painter keeps no
 * animation state of its own.
 */
#include "platform/desktop/render/OverlayPainter.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/desktop/render/ArtMath.hpp"
#include "platform/desktop/render/IconArt.hpp"
#include "platform/desktop/render/KeysCardPainter.hpp"
#include "platform/desktop/render/PanelArt.hpp"

namespace desktop::render {
namespace {

using engine::Color;
using engine::Rect;

// Used for headings and for the ink of the player's own rows. BoardColumn repeats the same colour
// value, at a quarter opacity, behind those rows, so change the two together.
const Color kGold = Rgb(0xFFD66B);
// Gold, silver and bronze for the first three rows.
constexpr uint32_t kPodium[3] = {0xFFC93C, 0xCBD5E1, 0xCD7F4A};

}  // namespace

void OverlayPainter::Draw(const Overlay& overlay, double time) {
  // Drawing starts from a default look, so one set on the canvas earlier does not carry over into
  // the overlays.
  canvas_.SetLook({});
  // While a run is watched, the title's notes, the name field, the leaderboard, the keys card and
  // the advertisement are all skipped, even if their fields are set.
  if (overlay.watch.shown) {
    Watching(overlay.watch);
    if (overlay.paused || overlay.resumeCountdown > 0) Paused(overlay, time);
    if (!overlay.toast.empty()) Toast(overlay);
    return;
  }
  // The leaderboard hides all four title items. An open name field hides just the name pill and
  // the daily control; the rank note and the notice are still painted, and the name field goes
  // over them.
  if (!overlay.rankNote.empty() && !overlay.leaderboardShown) RankNote(overlay.rankNote);
  if (!overlay.notice.empty() && !overlay.leaderboardShown) Notice(overlay.notice);
  if (!overlay.namePill.empty() && !overlay.leaderboardShown && !overlay.nameOpen) NamePill(overlay.namePill);
  if (!overlay.dailyControl.empty() && !overlay.leaderboardShown && !overlay.nameOpen) {
    DailyControl(overlay.dailyControl);
  }
  if (overlay.nameOpen) NameField(overlay);
  if (overlay.leaderboardShown) Leaderboard(overlay);
  // Called on every frame outside watching, with the whole overlay and no condition here.
  KeysCardPainter(canvas_, shapes_, text_, say_, box_).Draw(overlay);
  if (overlay.adShowing) Advertisement(overlay, time);
  // The countdown back into play is still the pause screen; it covers the advertisement too.
  if (overlay.pauseControl) PauseButton();
  if (overlay.paused || overlay.resumeCountdown > 0) Paused(overlay, time);
  if (!overlay.toast.empty()) Toast(overlay);
}

// A line along the title's foot: a run without a ticket plays as well, but off the shared board.
void OverlayPainter::RankNote(const std::string& note) {
  // Whether the run is ranked is read from the note's own words, so the note has to begin with the
  // exact wording under this key. Any other beginning gets the warning colour.
  const bool ranked = note.starts_with(say_("ranked.ranked"));
  const Rect pill = Ref(240, 1846, 600, 52);
  canvas_.FillRoundedRect(pill, Px(26), Rgb(0x05030F, 0.55f));
  text_.Draw(canvas_, note, pill, Px(30), ranked ? kGold : Rgb(0xFF9A8A));
}

void OverlayPainter::NamePill(const std::string& pill) {
  const Rect box = box_.Map(kNamePill);
  canvas_.FillRoundedRect(box, Px(28), Rgb(0x2B2160, 0.85f));
  text_.Draw(canvas_, pill, box, Px(30), Rgb(0xE8E4FF));
}

// "DAILY" over what it says of today: the place, a spent attempt, or why it cannot start.
void OverlayPainter::DailyControl(const std::string& words) {
  // This rectangle does not come from the letterbox mapping, so the sizes below are fractions of
  // the box instead of Px values.
  const Rect box = ReferenceAreaOn(kDailyControl, {box_.outputWidth(), box_.outputHeight()});
  canvas_.FillRoundedRect(box, box.height * 0.22f, Rgb(0x2B2160, 0.9f));
  // The first space splits heading from detail, and the spaces and dashes after it are dropped:
  // "DAILY - #12" has its space at 5 and its next other character at 8, giving "DAILY" and "#12".
  // With no space the whole text is the heading and the second line is left out.
  const size_t space = words.find(' ');
  const std::string below =
      space == std::string::npos ? std::string() : words.substr(words.find_first_not_of(" -", space));
  // The heading covers 0.14 to 0.48 of the height and the detail 0.52 to 0.86, so the two lines
  // cannot overlap. Raising this share means moving both offsets.
  const float line = box.height * 0.34f;
  text_.Draw(canvas_, words.substr(0, space), {box.x, box.y + box.height * 0.14f, box.width, line}, line * 0.8f, kGold);
  if (!below.empty()) {
    text_.Draw(canvas_, below, {box.x, box.y + box.height * 0.52f, box.width, line}, line * 0.62f, Rgb(0xE8E4FF));
  }
}

// The name being typed, what the board says of it, and how to keep it.
void OverlayPainter::NameField(const Overlay& overlay) {
  canvas_.FillRect(box_.output(), Rgb(0x05030F, 0.6f));
  PanelArt::Card(canvas_, shapes_, box_.Map(kNameCard), Px(60), 0x2B2160, 0x15112F);
  text_.Draw(canvas_, say_("name.heading"), Ref(140, 680, 800, 90), Px(56), kGold);
  canvas_.FillRoundedRect(Ref(160, 790, 760, 120), Px(30), Rgb(0xFFFFFF, 0.12f));
  // The underscore serves as a steady caret, and keeps something in the field while the name is
  // still empty.
  text_.Draw(canvas_, overlay.nameText + "_", Ref(180, 800, 720, 100), Px(60), Rgb(0xFFFFFF));
  // The verdict is a wording key, not finished text. An empty one means there is nothing to
  // report, so the hint is shown in the calmer colour.
  const std::string said = say_(overlay.nameVerdict.empty() ? "name.hint" : overlay.nameVerdict);
  text_.Draw(canvas_, said, Ref(140, 940, 800, 60), Px(32),
             overlay.nameVerdict.empty() ? Rgb(0xB8A6FF) : Rgb(0xFF9A8A));
  if (!overlay.online.recovery.empty()) {
    // The code that moves the account to another device (--recover there, or ?recover= on a phone).
    text_.Draw(canvas_, say_("name.recovery", {&overlay.online.recovery, 1}), Ref(140, 1020, 800, 56), Px(30),
               Rgb(0xE8E4FF, 0.8f));
  }
  const Rect keep = Ref(290, 1100, 500, 90);
  // nameOk changes just the button's colour; the button is drawn either way.
  canvas_.FillRoundedRect(keep, Px(45), overlay.nameOk ? Rgb(0xFFB347) : Rgb(0x6B6290));
  text_.Draw(canvas_, say_(overlay.touch ? "name.keep" : "name.keep-enter"), keep, Px(40), Rgb(0x2A1A3A));
}

// Over the title until the player taps: a run of theirs that will not be on the board, and why.
void OverlayPainter::Notice(const std::string& notice) {
  canvas_.FillRect(box_.output(), Rgb(0x05030F, 0.6f));
  PanelArt::Card(canvas_, shapes_, Ref(90, 640, 900, 560), Px(60), 0x2B2160, 0x15112F);
  text_.Draw(canvas_, say_("notice.heading"), Ref(140, 680, 800, 100), Px(64), Rgb(0xFF9A8A));
  // The notice arrives as finished text of unknown length, so it is wrapped, unlike the single
  // lines around it.
  text_.DrawWrapped(canvas_, notice, Ref(150, 800, 780, 260), Px(44), Rgb(0xFFFFFF));
  text_.Draw(canvas_, say_("notice.dismiss"), Ref(140, 1100, 800, 60), Px(32), Rgb(0xB8A6FF, 0.8f));
}

// Shared boards are shown when they are both configured and online. Otherwise the rows of this
// device are drawn, with a note above them if shared boards are configured but out of reach.
void OverlayPainter::Leaderboard(const Overlay& overlay) {
  canvas_.FillRect(box_.output(), Rgb(0x05030F, 0.6f));
  PanelArt::Card(canvas_, shapes_, Ref(90, 250, 900, 1410), Px(60), 0x2B2160, 0x15112F);
  text_.Draw(canvas_, say_("board.heading"), Ref(140, 290, 800, 110), Px(72), kGold);
  IconArt::Close(canvas_, Ref(880, 280, 70, 70), Rgb(0xFFFFFF, 0.7f));
  text_.Draw(canvas_, say_(CloseKey(overlay)), Ref(140, 1600, 800, 50), Px(30), Rgb(0xB8A6FF, 0.8f));
  const platform::session::OnlineBoards& online = overlay.online;
  if (online.configured && online.online) {
    SharedBoards(online);
    return;
  }
  float top = 420.0f;
  if (online.configured) {
    // Offline, the board of this device stands in, and says so.
    std::string note = say_("board.offline");
    // The offline note becomes the first argument of the longer wording and the number of waiting
    // runs the second, so that wording has to include both.
    if (online.waiting > 0) note = say_("board.to-send", std::array{note, std::to_string(online.waiting)});
    text_.Draw(canvas_, note, Ref(140, 395, 800, 50), Px(32), Rgb(0xFF9A8A));
    top = 460.0f;
  }
  LocalRows(overlay, top);
}

void OverlayPainter::LocalRows(const Overlay& overlay, float top) {
  const Color heading = Rgb(0xB8A6FF);
  text_.Draw(canvas_, say_("board.rank"), Ref(150, top, 160, 60), Px(34), heading);
  text_.Draw(canvas_, say_("board.score"), Ref(330, top, 260, 60), Px(34), heading);
  text_.Draw(canvas_, say_("board.date"), Ref(610, top, 320, 60), Px(34), heading);
  if (overlay.leaderboard.empty()) {
    text_.Draw(canvas_, say_("board.no-scores"), Ref(140, 800, 800, 100), Px(48), Rgb(0xFFFFFF, 0.8f));
    return;
  }
  // A top below 420 means the offline note took some room, so the rows are packed closer. Ten rows
  // end at 420 + 80 + 9 * 110 + 96 = 1586 without the note and at 460 + 80 + 9 * 104 + 90 = 1566
  // with it, both clear of the closing hint at 1600.
  const float rowHeight = top > 420.0f ? 104.0f : 110.0f;
  const size_t rows = std::min<size_t>(overlay.leaderboard.size(), 10);
  for (size_t i = 0; i < rows; ++i) {
    const auto& entry = overlay.leaderboard[i];
    const float y = top + 80.0f + static_cast<float>(i) * rowHeight;
    // The 14 units taken off the height are the gap between rows; the text below uses the same
    // height to stay centred on its strip.
    canvas_.FillRoundedRect(Ref(130, y, 820, rowHeight - 14), Px(30), Rgb(0xFFFFFF, i % 2 == 0 ? 0.08f : 0.04f));
    const Rect badge = Ref(190, y + 13, 70, 70);
    if (i < 3)
      canvas_.FillCircle({badge.x + badge.width * 0.5f, badge.y + badge.height * 0.5f}, badge.width * 0.5f,
                         Rgb(kPodium[i]));
    // The first three numbers sit on bright discs and need dark ink; the others have no disc and
    // stay white.
    text_.Draw(canvas_, std::to_string(i + 1), badge, Px(40), i < 3 ? Rgb(0x2A1A3A) : Rgb(0xFFFFFF));
    text_.Draw(canvas_, std::to_string(entry.score), Ref(330, y, 260, rowHeight - 14), Px(50), Rgb(0xFFFFFF));
    // The day is enough; the stored time is ISO 8601.
    text_.Draw(canvas_, entry.reportedAt.substr(0, 10), Ref(610, y, 320, rowHeight - 14), Px(38), Rgb(0xE8E4FF, 0.85f));
  }
}

// All time and this week side by side, and the player's own place with its neighbours below.
void OverlayPainter::SharedBoards(const platform::session::OnlineBoards& boards) {
  // A rank of zero or less means the player has no place yet, so the wording without a number is
  // used.
  const std::string you = boards.rank > 0
                              ? say_("board.you-ranked", std::array{boards.playerName, std::to_string(boards.rank)})
                              : say_("board.you-unranked", {&boards.playerName, 1});
  // A run asked for to be watched says how it goes in the place of the player's own line.
  text_.Draw(canvas_, boards.watchWords.empty() ? you : say_(boards.watchWords), Ref(140, 395, 800, 50), Px(32),
             Rgb(0xE8E4FF));
  // These three columns are drawn even when empty, with a line saying there are no runs. The
  // neighbours' column is left out when it has no rows.
  BoardColumn("board.all-time", boards.top, kAllTimeColumn);
  BoardColumn("board.this-week", boards.weekly, kWeeklyColumn);
  BoardColumn("board.daily", boards.daily, kDailyColumn);
  if (!boards.around.empty()) BoardColumn("board.around-you", boards.around, kAroundColumn);
}

void OverlayPainter::BoardColumn(const char* heading, const std::vector<platform::session::BoardRow>& rows,
                                 const BoardColumnArea& column) {
  const float x = column.x;
  const float width = column.width;
  text_.Draw(canvas_, say_(heading), Ref(x, column.y, width, 56), Px(34), Rgb(0xB8A6FF));
  if (rows.empty()) {
    text_.Draw(canvas_, say_("board.no-runs"), Ref(x, column.y + 80, width, 60), Px(32), Rgb(0xFFFFFF, 0.6f));
    return;
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    const platform::session::BoardRow& row = rows[i];
    // The row's area is in reference units, so it is mapped for the strip here and again through
    // Ref for each text.
    const Rect area = BoardRowArea(column, i);
    canvas_.FillRoundedRect(box_.Map(area), Px(20),
                            row.mine ? Rgb(0xFFD66B, 0.25f) : Rgb(0xFFFFFF, i % 2 == 0 ? 0.08f : 0.04f));
    const Color ink = row.mine ? kGold : Rgb(0xFFFFFF);
    // The printed place comes from the row, not from the loop index, since a list of neighbours
    // need not start at 1. In a column 400 wide, the rank takes 4 to 64, the name 66 to 316 and
    // the score 318 to 396.
    text_.Draw(canvas_, "#" + std::to_string(row.rank), Ref(x + 4, area.y, 60, area.height), Px(26), ink);
    text_.Draw(canvas_, row.name, Ref(x + 66, area.y, width - 150, area.height), Px(26), ink);
    text_.Draw(canvas_, std::to_string(row.score), Ref(x + width - 82, area.y, 78, area.height), Px(28), ink);
  }
}

// Whose run plays, how it ended once it has, and the controls along the foot.
void OverlayPainter::Watching(const WatchBar& watch) {
  const Rect band = Ref(60, 40, 960, 100);
  canvas_.FillRoundedRect(band, Px(40), Rgb(0x05030F, 0.6f));
  // The test is whether a final score is present, not its value, so a run that ended with 0 still
  // reads as ended. Until then the running score is shown.
  const std::string said = watch.endedWith
                               ? say_("watch.ended", std::array{watch.name, std::to_string(*watch.endedWith)})
                               : say_("watch.playing", std::array{watch.name, std::to_string(watch.score)});
  text_.Draw(canvas_, said, band, Px(38), kGold);
  for (const WatchControl control : kWatchControls) {
    const Rect area = box_.Map(WatchControlArea(control));
    canvas_.FillRoundedRect(area, Px(40), Rgb(0x2B2160, 0.85f));
    // Each word names what a tap will do, not the present state: a paused run offers play, a fast
    // one normal speed. The last word is the fallback, so a control added to kWatchControls reads
    // as leave until it gets a case here.
    const char* word = control == WatchControl::Pause   ? (watch.paused ? "watch.play" : "watch.pause")
                       : control == WatchControl::Speed ? (watch.fast ? "watch.normal-speed" : "watch.double-speed")
                       : control == WatchControl::Save  ? "watch.save"
                                                        : "watch.leave";
    text_.Draw(canvas_, say_(word), area, Px(40), Rgb(0xFFFFFF));
  }
}

// Two bars on a round dark button, in the corner a thumb reaches.
void OverlayPainter::PauseButton() {
  const Rect button = ReferenceAreaOn(kPauseControl, {box_.outputWidth(), box_.outputHeight()});
  const engine::Vector2 centre{button.x + button.width * 0.5f, button.y + button.height * 0.5f};
  canvas_.FillCircle(centre, button.width * 0.36f, Rgb(0x15112F, 0.7f));
  const float bar = button.width * 0.08f;
  const float tall = button.height * 0.3f;
  // The offsets are counted in bar widths from the centre. On a button 100 wide each bar is 8, the
  // centres lie 9.6 to either side and the gap between the bars is 11.2.
  for (const float dx : {-1.2f, 1.2f}) {
    canvas_.FillRoundedRect({centre.x + dx * bar - bar * 0.5f, centre.y - tall * 0.5f, bar, tall}, bar * 0.4f,
                            Rgb(0xFFFFFF));
  }
}

void OverlayPainter::Paused(const Overlay& overlay, double time) {
  canvas_.FillRect(box_.output(), Rgb(0x070512, 0.72f), Rgb(0x120C2C, 0.72f));
  text_.Draw(canvas_, say_("pause.heading"), Ref(140, 620, 800, 180), Px(130), Rgb(0xFFFFFF));
  // With no countdown running this is the resting pause screen with its buttons; during a
  // countdown the function goes on to the ring and number instead.
  if (overlay.resumeCountdown <= 0) {
    // The opacity swings between 0.3 and 1.0, so the hint dims but never vanishes.
    const float breathe = 0.65f + 0.35f * std::sin(static_cast<float>(time) * 3.0f);
    text_.Draw(canvas_, say_(ResumeKey(overlay)), Ref(140, 800, 800, 80), Px(40), Rgb(0xE8E4FF, breathe));
    const engine::Screen screen{box_.outputWidth(), box_.outputHeight()};
    const Rect resume = ReferenceAreaOn(kResumeButton, screen);
    PanelArt::Button(canvas_, shapes_, resume, box_.scale(), PanelArt::Pill::Primary, 1.0f);
    text_.Draw(canvas_, say_("pause.resume"), resume, Px(72), Rgb(0x2A1A3A));
    if (overlay.homeOffered) {
      const Rect home = ReferenceAreaOn(kHomeButton, screen);
      PanelArt::Button(canvas_, shapes_, home, box_.scale(), PanelArt::Pill::Secondary, 1.0f);
      text_.Draw(canvas_, say_("pause.home"), home, Px(60), Rgb(0xFFFFFF));
    }
    return;
  }
  const Rect ring = Ref(390, 960, 300, 300);
  const engine::Vector2 centre{ring.x + ring.width * 0.5f, ring.y + ring.height * 0.5f};
  // The fraction of the current second drives the ring, which starts full and empties once a
  // second: at 0.25 three quarters of it remain. The number inside comes from resumeCountdown.
  const auto beat = static_cast<float>(time - std::floor(time));
  canvas_.FillCircle(centre, ring.width * 0.5f, Rgb(0x2B2160), Rgb(0x211A4E));
  canvas_.StrokeArc(centre, ring.width * 0.5f, Px(12), kPi * 0.5f, kPi * 0.5f - kTau * (1.0f - beat), kGold);
  text_.Draw(canvas_, std::to_string(overlay.resumeCountdown), ring, Px(190), Rgb(0xFFFFFF));
}

void OverlayPainter::Advertisement(const Overlay& overlay, double time) {
  canvas_.FillRect(box_.output(), Rgb(0x0D0B1A), Rgb(0x241A4A));
  const auto t = static_cast<float>(time);
  // A slow swirl of colour stands in for the advertisement itself.
  for (int i = 0; i < 5; ++i) {
    // Five discs sit a fifth of a turn apart on a flattened circle and travel together; each fades
    // to nothing at its rim, so overlaps blend softly.
    const float angle = t * 0.4f + static_cast<float>(i) * kTau / 5.0f;
    const Rect frame = box_.frame();
    const engine::Vector2 at{frame.x + frame.width * (0.5f + 0.3f * std::cos(angle)),
                             frame.y + frame.height * (0.45f + 0.18f * std::sin(angle))};
    canvas_.FillCircle(at, frame.width * 0.3f, Hsv(static_cast<float>(i) / 5.0f + t * 0.05f, 0.5f, 0.9f, 0.25f),
                       Hsv(0.0f, 0.0f, 0.0f, 0.0f));
  }
  // Rounding up keeps 1 on screen until the time is really over: 4.2 shows 5 and 0.3 shows 1. A
  // time below zero shows 0.
  const int seconds = std::max(0, static_cast<int>(std::ceil(overlay.adSecondsLeft)));
  // Kept in a named variable because its address is passed to the wording below.
  const std::string left = std::to_string(seconds);
  text_.Draw(canvas_, say_("ad.countdown", {&left, 1}), Ref(140, 820, 800, 200), Px(120), Rgb(0xFFFFFF));
  text_.Draw(canvas_, say_("ad.reason"), Ref(140, 1030, 800, 80), Px(40), Rgb(0xE8E4FF, 0.8f));
  // The mark and its word sit inside the corner a tap closes the advertisement from.
  const Rect& area = kAdCloseArea;
  // The offsets of 45 and 75 are half the widths of the mark and the word, which centres both
  // across the area; the mark ends at 140 below its top and the word starts at 145.
  IconArt::Close(canvas_, Ref(area.x + area.width * 0.5f - 45.0f, area.y + 50.0f, 90, 90), Rgb(0xFFFFFF, 0.85f));
  text_.Draw(canvas_, say_("ad.close"), Ref(area.x + area.width * 0.5f - 75.0f, area.y + 145.0f, 150, 50), Px(30),
             Rgb(0xFFFFFF, 0.7f));
}

void OverlayPainter::Toast(const Overlay& overlay) {
  const Rect pill = Ref(90, 1700, 900, 110);
  canvas_.FillRoundedRect(pill, pill.height * 0.5f, Rgb(0x15112F, 0.92f));
  // At least one pixel wide, so the outline does not thin away in a small window.
  canvas_.StrokeRoundedRect(pill, pill.height * 0.5f, std::max(1.0f, Px(3)), Rgb(0xB8A6FF, 0.5f));
  // The text is inset by 0.4 of the height at each end to stay off the round caps: 44 units a
  // side, leaving 812 of 900.
  text_.Draw(canvas_, overlay.toast,
             {pill.x + pill.height * 0.4f, pill.y, pill.width - pill.height * 0.8f, pill.height}, Px(40),
             Rgb(0xFFFFFF));
}

}  // namespace desktop::render
