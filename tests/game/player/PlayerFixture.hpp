#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/MainScene.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/object/Scene.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/services/LocalRewardedAds.hpp"
#include "engine/services/Services.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPool.hpp"
#include "game/player/ChangeRole.hpp"
#include "game/player/IPlayerCommand.hpp"
#include "game/player/MoveDown.hpp"
#include "game/player/MoveUp.hpp"
#include "game/player/PlayerController.hpp"
#include "game/player/PlayerInputHandle.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/track/CreateMap.hpp"
#include "game/ui/AudioManager.hpp"
#include "game/ui/EffectManager.hpp"
#include "game/ui/UIController.hpp"
#include "game/ui/UIFinish.hpp"
#include "support/SceneTest.hpp"
#include "support/TrackSquares.hpp"

namespace player_test {

constexpr float kXDelta = 2.269f;
constexpr float kYDelta = 0.61f;
// A square's collider is 5.11 high, so its face towards the middle lies this far from its centre.
constexpr float kFace = 2.555f;
constexpr int kBottom = 0;
constexpr int kTop = 1;

inline float ColumnX(int column) { return static_cast<float>(column) * kXDelta - 6.63f; }
inline float BottomY(int level) { return static_cast<float>(level) * kYDelta - 6.18f; }
inline float TopY(int level) { return 6.18f - static_cast<float>(level) * kYDelta; }

// Names the cases of a table by their `name`.
struct CaseName {
  template <class T>
  std::string operator()(const ::testing::TestParamInfo<T>& test) const {
    return test.param.name;
  }
};

// Stands in for a command, counting how often it is given.
class CountingCommand : public engine::Cloneable<CountingCommand, game::IPlayerCommand> {
 public:
  static constexpr std::string_view kClassName = "CountingCommand";
  int executed = 0;
  void Execute(game::PlayerController& /*playerController*/) override { ++executed; }
};

// The main scene with its run under way: the track and the figure on, its touch handlers
// listening, the tutorial showing. The tests lay their own squares, copies of the track's square
// templates, so the track's pools make none. The in-run display and the effects are switched off
// so that only the operations the figure calls run on them.
class PlayerSceneTest : public testing_support::SceneTest {
 protected:
  PlayerSceneTest() {
    track->SetActive(true);
    createMap->isFirstCreate = false;  // the squares are laid out by the tests
    figure->SetActive(true);
    input->SetActive(true);
    tutorial->SetActive(true);
    main.uiController->SetEnabled(false);
    effects->SetEnabled(false);
    scene->onInput = [this] {
      if (given) std::exchange(given, nullptr)->Execute(*controller);
    };
  }

  // After the squares are laid out: starts the scene with the figure on `column` of `lane`.
  void Start(int column = 0, int lane = kBottom) {
    StandOn(lane, column);
    scene->Awaken();
    Frames(1);
  }

  // Before Start, the advertising front listens to these ads.
  void UseAds(engine::LocalRewardedAds::Mode mode) {
    ads = std::make_shared<engine::LocalRewardedAds>(engine::LocalRewardedAds::Settings{.mode = mode});
    ads->Load();
    scene->services().SetRewardedAds(ads);
  }

  // A square of `lane` at (x, y), a copy of the track's template for that lane.
  engine::GameObject& AddSquareAt(int lane, float x, float y) {
    auto& square = scene->Instantiate(*squareTemplates[static_cast<size_t>(lane)], &maps[lane]->transform());
    square.transform().SetLocalPosition({x, y, 0.0f});
    return square;
  }
  engine::GameObject& AddSquare(int lane, int column, int level) {
    return AddSquareAt(lane, ColumnX(column), lane == kBottom ? BottomY(level) : TopY(level));
  }
  // Columns 0 to levels.size() - 1 of a lane.
  std::vector<engine::GameObject*> AddLane(int lane, const std::vector<int>& levels) {
    std::vector<engine::GameObject*> squares;
    for (size_t c = 0; c < levels.size(); ++c) squares.push_back(&AddSquare(lane, static_cast<int>(c), levels[c]));
    return squares;
  }
  engine::GameObject& Square(int lane, int column) const {
    return maps[lane]->transform().GetChild(column).gameObject();
  }

  // The figure's feet on the face of the square at `column`, turned to its lane.
  void StandOn(int lane, int column, float dx = 0.0f) {
    const engine::Vector3 square = Square(lane, column).transform().position();
    PlaceFigure(lane, square.x + dx, lane == kBottom ? square.y + kFace : square.y - kFace);
  }
  void PlaceFigure(int lane, float x, float y) {
    figure->transform().SetPosition({x, y, 0.0f});
    figure->transform().SetEulerAngles({lane == kBottom ? 0.0f : 180.0f, 0.0f, 0.0f});
  }
  engine::Vector3 FigurePosition() const { return figure->transform().position(); }

  // Runs a frame in which `command` is given as a gesture is: after the first-frame steps, before
  // the motor pushes the figure on.
  void GiveInNextFrame(game::IPlayerCommand& command) {
    given = &command;
    Frames(1);
  }

  bool IsSelected(const engine::GameObject& square) const {
    const auto* face = square.transform().GetChild(0).gameObject().GetComponent<engine::SpriteRenderer>();
    return face->color == game::CreateMap::kSelectedColor;
  }
  bool Playing(int sound) const { return audio->audioSources[static_cast<size_t>(sound)]->isPlaying(); }
  static bool Played(const engine::Animator& animator, const std::string& state, int layer) {
    for (const auto& played : animator.playedHistory()) {
      if (played.state == state && played.layer == layer) return true;
    }
    return false;
  }
  // Replaces the figure's three commands with counting stand-ins.
  std::array<CountingCommand*, 3> CountCommands() {
    auto& holder = scene->CreateObject("commands");
    std::array<CountingCommand*, 3> counted{&holder.AddComponent<CountingCommand>(),
                                            &holder.AddComponent<CountingCommand>(),
                                            &holder.AddComponent<CountingCommand>()};
    controller->buttonUp = counted[0];
    controller->buttonDown = counted[1];
    controller->buttonSpace = counted[2];
    for (auto* handler : {swipeRight, swipeLeft}) {
      handler->buttonUp = counted[0];
      handler->buttonDown = counted[1];
      handler->buttonSpace = counted[2];
    }
    return counted;
  }

  std::shared_ptr<engine::LocalRewardedAds> ads;
  content::MainScene main = BuildScene();
  game::GameManager* gameManager = main.gameManager;
  game::AudioManager* audio = scene->FindFirstComponent<game::AudioManager>();
  game::ObjectPool* pool = scene->FindFirstComponent<game::ObjectPool>();
  engine::GameObject* track = main.track;
  game::CreateMap* createMap = main.createMap;
  std::array<engine::GameObject*, 2> maps{&createMap->maps[0]->gameObject(), &createMap->maps[1]->gameObject()};
  engine::GameObject* figure = main.player;
  game::PlayerController* controller = main.playerController;
  engine::GameObject* body = &controller->body->gameObject();
  game::PlayerMotor* motor = figure->GetComponent<game::PlayerMotor>();
  engine::Animator* figureAnimator = figure->GetComponent<engine::Animator>();
  game::PlayerInputHandle* swipeRight = main.swipeRight;
  game::PlayerInputHandle* swipeLeft = main.swipeLeft;
  engine::GameObject* input = &swipeRight->transform().parent()->gameObject();
  engine::Animator* uiAnimator = main.uiAnimator;
  game::UIFinish* uiFinish = main.uiFinish;
  game::EffectManager* effects = main.effectManager;
  engine::GameObject* secondChangePanel = uiFinish->secondChange.Get();
  engine::GameObject* threeToOne = controller->threeToOne.Get();
  engine::GameObject* tutorial = controller->tutorial.Get();
  std::vector<engine::GameObject*> emojiCool = Objects(effects->emojiCool);
  std::vector<engine::GameObject*> emojiDie = Objects(controller->emojiDie);

 private:
  content::MainScene BuildScene() {
    UseAds(engine::LocalRewardedAds::Mode::NeverReady);
    return content::BuildMainScene(*scene);
  }
  static std::vector<engine::GameObject*> Objects(const std::vector<engine::Ref<engine::GameObject>>& refs) {
    std::vector<engine::GameObject*> objects;
    for (const auto& ref : refs) objects.push_back(ref.Get());
    return objects;
  }

  std::array<engine::GameObject*, 2> squareTemplates = testing_support::TakeSquarePools(*scene);
  game::IPlayerCommand* given = nullptr;
};

}  // namespace player_test
