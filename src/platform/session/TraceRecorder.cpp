/*
 * Builds a line-by-line JSON trace of a session. The constructor hooks the scene's trace sink,
 * log, audio and gestures, and each hook appends a short text to one shared event list as things
 * happen. Once a frame has been stepped, AfterFrame reads the game's state directly from the
 * scene's objects, writes it with the events gathered so far and empties the list. The helpers
 * above it turn squares, texts and panels into JSON that does not depend on the language or the
 * data folder.
 */
#include "platform/session/TraceRecorder.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string_view>

#include "engine/audio/AudioOut.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/services/Gestures.hpp"
#include "engine/services/Services.hpp"
#include "engine/storage/SettingsStore.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/util/Callback.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/PlayerController.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/track/CreateMap.hpp"
#include "game/track/SquarePart.hpp"
#include "game/ui/AudioManager.hpp"
#include "game/ui/UIFinish.hpp"

namespace platform::session {
namespace {

// JSON numbers are held as doubles, so the float is widened exactly and printed with enough digits
// to get it back: 0.1f comes out as 0.10000000149011612.
std::string Number(float value) {
  nlohmann::json number = value;
  return number.dump();
}

// One entry for each child of the container, in child order. Squares that are switched off are
// listed too, with "on" false, so an entry's place in the array stays its child index.
nlohmann::json Lane(const engine::Transform& container) {
  nlohmann::json squares = nlohmann::json::array();
  for (int i = 0; i < container.childCount(); ++i) {
    const engine::Transform& square = container.GetChild(i);
    const auto shown = [&square](game::SquarePart part) { return game::PartOf(square, part).activeSelf(); };
    squares.push_back({{"x", square.position().x},
                       {"y", square.position().y},
                       {"on", square.gameObject().activeSelf()},
                       {"coin", shown(game::SquarePart::Diamond)},
                       {"m2", shown(game::SquarePart::MarkNext)},
                       {"m3", shown(game::SquarePart::MarkPrevious)},
                       {"sel", game::CreateMap::IsSelected(square)}});
  }
  return squares;
}

// A log line as the trace keeps it: the data folder, a throwaway one of a random name or the
// player's own, is written as <data>, so a session traces the same on any machine and in any folder.
std::string WithoutDataFolder(std::string text, const std::filesystem::path& folder) {
  const std::string& where = folder.native();
  // An empty search text is found at every position, so the loop below would insert tokens without
  // end.
  if (where.empty()) return text;
  constexpr std::string_view kToken = "<data>";
  // The search goes on after the inserted token, not at its start. Otherwise a folder whose name
  // occurs inside the token, such as "data", would be found again in each replacement and the loop
  // would never finish.
  for (size_t at = text.find(where); at != std::string::npos; at = text.find(where, at + kToken.size())) {
    text.replace(at, where.size(), kToken);
  }
  return text;
}

// A text as the screens hold it, in no language: its catalogue key, with what fills its blanks.
nlohmann::json Said(const engine::Text& text) {
  // A text without blanks is a plain string; one with blanks is an array, key first and then the
  // arguments in order, such as ["key", "12"].
  if (text.args.empty()) return text.text;
  nlohmann::json said = nlohmann::json::array({text.text});
  for (const std::string& arg : text.args) said.push_back(arg);
  return said;
}

// What the screens show that the game decides: the medals, and the words of a card that is up.
nlohmann::json Screens(const content::MainScene& main) {
  const game::UIFinish& finish = *main.uiFinish;
  nlohmann::json screens = {{"rank", finish.rank->sprite.name},
                            {"medals", {finish.miniBestRank[0]->sprite.name, finish.miniBestRank[1]->sprite.name}}};
  const bool offer = finish.secondChange->activeInHierarchy();
  const bool gameOver = finish.finishGame->activeInHierarchy();
  // With neither panel up there is no "card" key at all, so a reader of the trace must treat it as
  // optional.
  if (!offer && !gameOver) return screens;
  nlohmann::json why = nlohmann::json::array();
  for (const engine::Text* line : main.deathLines) {
    // Lines that are hidden, themselves or through a parent, are left out, so "why" lists just the
    // reasons on screen and may be empty.
    if (line->gameObject().activeInHierarchy()) why.push_back(Said(*line));
  }
  nlohmann::json card = {{"why", why}};
  if (offer) card["offer"] = Said(*main.secondChanceOfferText);
  if (gameOver) {
    card["best"] = Said(*finish.highScoreText);
    card["next"] = Said(*finish.nextRankText);
    card["diamonds"] = Said(*finish.countDiamondFinish);
    card["plus"] = Said(*finish.countDiamondPlus);
  }
  screens["card"] = std::move(card);
  return screens;
}

}  // namespace

// Scene, main scene and stream are held by reference and must outlive the recorder. Whatever is
// noted between construction and the first AfterFrame call lands on the first line.
TraceRecorder::TraceRecorder(engine::Scene& scene, const content::MainScene& main, std::ostream& out)
    : scene_(scene), main_(main), out_(out) {
  // The event arrives as a view, so it is copied into a string that can wait until the frame's
  // line is written.
  scene_.traceSink = [this](std::string_view event) { Note(std::string(event)); };
  scene_.log().listener = [this](const engine::LogEntry& entry) {
    Note("log:" + WithoutDataFolder(entry.text, scene_.dataFolder()));
  };
  auto& audio = scene_.audio();
  audio.listener = [this](const engine::AudioSource& source, bool played) {
    // The listener is also told of sounds that did not play; those leave no event.
    if (played) Note("sound:" + std::to_string(SoundIndex(source)));
  };
  audio.stopListener = [this](const engine::AudioSource& source) {
    Note("stop:" + std::to_string(SoundIndex(source)));
  };
  // Registered before any touch handler, so a gesture is noted before the command it leads to.
  auto& gestures = scene_.services().gestures();
  gestures.onTap.Add(engine::Callback<const engine::Finger&>::Lambda([this](const engine::Finger&) { Note("tap"); }));
  gestures.onSwipe.Add(engine::Callback<const engine::Finger&>::Lambda([this](const engine::Finger& finger) {
    Note("swipe:" + Number(finger.swipeScreenDelta.x) + "," + Number(finger.swipeScreenDelta.y));
  }));
}

TraceRecorder::~TraceRecorder() {
  // These hooks capture this recorder, so they are emptied before it goes; the scene must still
  // exist at this point.
  scene_.traceSink = nullptr;
  scene_.log().listener = nullptr;
  scene_.audio().listener = nullptr;
  scene_.audio().stopListener = nullptr;
}

// Finds the source by address, not by content, among the audio manager's own. A source that is not
// one of them gives -1, so its event reads "sound:-1" or "stop:-1".
int TraceRecorder::SoundIndex(const engine::AudioSource& source) const {
  const auto& audio = *main_.audioManager;
  for (const game::SoundSource sound : game::kSoundSources) {
    if (&audio.Source(sound) == &source) return static_cast<int>(sound);
  }
  return -1;
}

// Meant to be called once after each step: a skipped call would merge two frames' events into one
// line, and a second call would repeat the state with no events.
void TraceRecorder::AfterFrame() {
  const auto& state = *main_.gameManager;
  const auto& track = *main_.createMap;
  const auto& figure = *main_.playerController;
  const auto& camera = main_.camera->transform();
  const auto* lens = main_.camera->GetComponent<engine::Camera>();
  const auto* motor = state.playerMotor.Get();
  // The object sorts its keys by name when printed, so the order written here does not affect the
  // trace. A missing motor or camera lens is traced as 0 instead of stopping the session.
  nlohmann::json line = {
      {"f", scene_.frameCount()},
      {"t", scene_.time()},
      {"dt", scene_.deltaTime()},
      {"score", state.score},
      {"diamonds", state.diamonds},
      {"diamondsPlus", state.diamondsPlus},
      {"highScore", scene_.settings().GetInt("HighScore", 0)},
      {"isPlay", state.isPlay},
      {"speed", motor ? motor->speed : 0.0f},
      {"pointWallSum", track.pointWallSum},
      {"wallDeactive", track.wallDeactive},
      {"lastValueBot", track.lastValueBot},
      {"lastValueTop", track.lastValueTop},
      {"player",
       {{"x", figure.transform().position().x},
        {"y", figure.transform().position().y},
        {"rx", figure.transform().localEulerAngles.x},
        {"active", figure.gameObject().activeInHierarchy()},
        {"isDead", figure.isDead},
        {"isSecondChance", figure.isSecondChance}}},
      {"camera",
       {{"x", camera.position().x}, {"y", camera.position().y}, {"size", lens ? lens->orthographicSize : 0.0f}}},
      {"lanes", {Lane(*track.maps[0]), Lane(*track.maps[1])}},
      {"screens", Screens(main_)},
      {"events", events_},
  };
  // A log line may carry bytes that are not UTF-8 (a path from the environment): they are
  // written as U+FFFD rather than failing the session.
  out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  events_.clear();
}

}  // namespace platform::session
