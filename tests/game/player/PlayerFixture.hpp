#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/object/Scene.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteEffect.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/services/LocalRewardedAds.hpp"
#include "engine/services/Services.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPool.hpp"
#include "game/player/ChangeRole.hpp"
#include "game/player/IPlayerCommand.hpp"
#include "game/player/MoveDown.hpp"
#include "game/player/MoveUp.hpp"
#include "game/player/NewFunction.hpp"
#include "game/player/PlayerController.hpp"
#include "game/player/PlayerInputHandle.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/services/AdsManager.hpp"
#include "game/track/CreateMap.hpp"
#include "game/ui/AudioManager.hpp"
#include "game/ui/EffectManager.hpp"
#include "game/ui/UIController.hpp"
#include "game/ui/UIFinish.hpp"
#include "game/ui/UIStart.hpp"
#include "support/SceneTest.hpp"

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
  int executed = 0;
  void Execute(game::PlayerController& /*playerController*/) override { ++executed; }
};

// A small run: two lanes of squares under a track, the figure with its rays, commands, motor and
// touch handlers, the managers, and the screens as far as the end of a life reaches them. The
// screens are switched off so that only the operations the figure calls run on them.
class PlayerSceneTest : public testing_support::SceneTest {
 protected:
  PlayerSceneTest() {
    scene->layers().Set("Wall", 8);
    scene->layers().Set("Player", 9);
    UseAds(engine::LocalRewardedAds::Mode::NeverReady);
    BuildManagers();
    BuildTrack();
    BuildFigure();
    BuildScreens();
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

  // A square of `lane` at (x, y), with the children the track expects: face, pillar, two edge
  // marks, the selection effect and the diamond.
  engine::GameObject& AddSquareAt(int lane, float x, float y) {
    const bool bottom = lane == kBottom;
    auto& square = scene->CreateObject(bottom ? "SquareBot" : "SquareTop", &maps[lane]->transform());
    square.tag = bottom ? "WallBot" : "WallTop";
    square.layer = 8;
    square.transform().localPosition = {x, y, 0.0f};
    square.AddComponent<engine::BoxCollider2D>().size = {2.2f, 2.0f * kFace};
    auto& face = scene->CreateObject("Face", &square.transform());
    face.AddComponent<engine::SpriteRenderer>();
    face.AddComponent<engine::SpriteEffect>().effect = game::CreateMap::kRainbowPlasma;
    auto& lightning = face.AddComponent<engine::SpriteEffect>();
    lightning.effect = game::CreateMap::kLightning;
    lightning.SetEnabled(false);
    scene->CreateObject("Pillar", &square.transform());
    for (const char* mark : {"MarkNext", "MarkPrevious", "Selection"}) {
      scene->CreateObject(mark, &square.transform()).SetActive(false);
    }
    auto& diamond = scene->CreateObject("Diamond", &square.transform());
    diamond.tag = "Coin";
    diamond.transform().localPosition = {0.0f, (bottom ? 1.0f : -1.0f) * (kFace + 0.45f), 0.0f};
    auto& pickup = diamond.AddComponent<engine::BoxCollider2D>();
    pickup.size = {0.6f, 0.6f};
    pickup.isTrigger = true;
    diamond.SetActive(false);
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
  game::GameManager* gameManager = nullptr;
  game::AdsManager* adsManager = nullptr;
  game::AudioManager* audio = nullptr;
  game::ObjectPool* pool = nullptr;
  engine::GameObject* track = nullptr;
  std::array<engine::GameObject*, 2> maps{};
  game::CreateMap* createMap = nullptr;
  engine::GameObject* figure = nullptr;
  engine::GameObject* body = nullptr;
  engine::GameObject* input = nullptr;
  game::PlayerController* controller = nullptr;
  game::PlayerMotor* motor = nullptr;
  engine::Animator* figureAnimator = nullptr;
  game::PlayerInputHandle* swipeRight = nullptr;
  game::PlayerInputHandle* swipeLeft = nullptr;
  engine::GameObject* ui = nullptr;
  engine::Animator* uiAnimator = nullptr;
  game::UIStart* uiStart = nullptr;
  game::UIFinish* uiFinish = nullptr;
  game::EffectManager* effects = nullptr;
  engine::GameObject* secondChangePanel = nullptr;
  engine::GameObject* threeToOne = nullptr;
  engine::GameObject* tutorial = nullptr;
  std::vector<engine::GameObject*> emojiCool;
  std::vector<engine::GameObject*> emojiDie;

 private:
  void BuildManagers() {
    auto& managers = scene->CreateObject("Managers");
    gameManager = &managers.AddComponent<game::GameManager>();
    adsManager = &managers.AddComponent<game::AdsManager>();
    managers.AddComponent<game::NewFunction>();
    audio = &managers.AddComponent<game::AudioManager>();
    for (int i = 0; i < 10; ++i) {
      auto& source = scene->CreateObject("sound " + std::to_string(i), &managers.transform());
      auto& sound = source.AddComponent<engine::AudioSource>();
      sound.clip.name = "sound " + std::to_string(i);
      audio->audioSources.emplace_back(&sound);
    }
    auto& starBurst = scene->CreateObject("StarBurst");
    starBurst.SetActive(false);
    auto& effectsParent = scene->CreateObject("Effects");
    pool = &scene->CreateObject("Pool").AddComponent<game::ObjectPool>();
    pool->pools.push_back({"StarBurst", 2, &starBurst, &effectsParent.transform()});
  }

  void BuildTrack() {
    track = &scene->CreateObject("Track");
    maps = {&scene->CreateObject("MapBot", &track->transform()), &scene->CreateObject("MapTop", &track->transform())};
    createMap = &track->AddComponent<game::CreateMap>();
    createMap->maps = {&maps[0]->transform(), &maps[1]->transform()};
    createMap->isFirstCreate = false;  // the squares are laid out by the tests
  }

  void BuildFigure() {
    figure = &scene->CreateObject("Player");
    figure->tag = "Player";
    figure->layer = 9;
    auto& visual = scene->CreateObject("Visual", &figure->transform());
    body = &scene->CreateObject("Body", &visual.transform());
    auto& rayOrigin = scene->CreateObject("RayOrigin", &figure->transform());
    rayOrigin.transform().localPosition = {0.0f, 0.5f, 0.0f};
    auto& rayFar = scene->CreateObject("RayFar", &figure->transform());
    rayFar.transform().localPosition = {1.2f, 0.5f, 0.0f};
    auto& rayBehind = scene->CreateObject("RayBehind", &figure->transform());
    rayBehind.transform().localPosition = {-1.2f, 0.5f, 0.0f};

    controller = &figure->AddComponent<game::PlayerController>();
    controller->raycastPos = &rayOrigin.transform();
    controller->raycastPosFar = &rayFar.transform();
    controller->raycastPosBehind = &rayBehind.transform();
    controller->body = &body->transform();
    controller->createMap = createMap;
    createMap->playerController = controller;
    figure->AddComponent<game::MoveUp>();
    figure->AddComponent<game::MoveDown>();
    figure->AddComponent<game::ChangeRole>().createMap = createMap;
    motor = &figure->AddComponent<game::PlayerMotor>();
    gameManager->playerMotor = motor;
    figureAnimator = &figure->AddComponent<engine::Animator>();
    figureAnimator->states = {{.name = "Die"}, {.name = "PlayerAppear"}, {.name = "ChangeRole"}};
    figure->AddComponent<engine::Rigidbody2D>().bodyType = engine::Rigidbody2D::BodyType::Kinematic;
    auto& pickup = figure->AddComponent<engine::BoxCollider2D>();
    pickup.isTrigger = true;
    pickup.size = {0.8f, 0.9f};
    pickup.offset = {0.0f, 0.45f};

    input = &scene->CreateObject("PlayerInput", &figure->transform());
    for (auto [handler, angle] : {std::pair{&swipeRight, 90.0f}, std::pair{&swipeLeft, 270.0f}}) {
      *handler = &scene->CreateObject(angle == 90.0f ? "SwipeRight" : "SwipeLeft", &input->transform())
                      .AddComponent<game::PlayerInputHandle>();
      (*handler)->CheckAngle = true;
      (*handler)->Angle = angle;
    }
  }

  engine::GameObject& Hidden(const std::string& name) {
    auto& object = scene->CreateObject(name, &ui->transform());
    object.SetActive(false);
    return object;
  }
  engine::Text& Label(const std::string& name) {
    return scene->CreateObject(name, &ui->transform()).AddComponent<engine::Text>();
  }

  void BuildScreens() {
    ui = &scene->CreateObject("UI");
    uiAnimator = &ui->AddComponent<engine::Animator>();
    for (const char* state : {"Trash", "SecondChange", "321", "FinishGameUI"}) {
      uiAnimator->states.push_back({.name = state});
    }
    uiStart = &ui->AddComponent<game::UIStart>();
    uiStart->playerInputUI = input;
    uiStart->map = track;
    uiStart->SetEnabled(false);

    effects = &ui->AddComponent<game::EffectManager>();
    effects->gameManager = gameManager;
    effects->playerController = controller;
    for (int i = 0; i < 3; ++i) {
      emojiCool.push_back(&scene->CreateObject("cool " + std::to_string(i), &ui->transform()));
      effects->emojiCool.emplace_back(emojiCool.back());
    }
    for (int i = 0; i < 7; ++i) {
      emojiDie.push_back(&Hidden("die " + std::to_string(i)));
      controller->emojiDie.emplace_back(emojiDie.back());
    }
    effects->SetEnabled(false);

    auto& display = ui->AddComponent<game::UIController>();
    display.SetEnabled(false);
    uiFinish = &ui->AddComponent<game::UIFinish>();
    secondChangePanel = &Hidden("SecondChange");
    uiFinish->secondChange = secondChangePanel;
    uiFinish->finishGame = &Hidden("FinishGame");
    uiFinish->playerController = controller;
    uiFinish->createMap = createMap;
    uiFinish->effectManager = effects;
    uiFinish->rank = &scene->CreateObject("Rank", &ui->transform()).AddComponent<engine::Image>();
    for (int i = 0; i < 2; ++i) {
      uiFinish->miniBestRank.emplace_back(
          &scene->CreateObject("MiniRank", &ui->transform()).AddComponent<engine::Image>());
    }
    uiFinish->ranksType.resize(7);
    uiFinish->restartBT = &scene->CreateObject("Restart", &ui->transform()).AddComponent<engine::Button>();
    uiFinish->highScoreText = &Label("Best");
    uiFinish->countDiamondStart = &Label("DiamondStart");
    uiFinish->countDiamondFinish = &Label("DiamondFinish");
    uiFinish->countDiamondPlus = &Label("DiamondPlus");
    uiFinish->uIStart = uiStart;
    uiFinish->animator = uiAnimator;
    uiFinish->uiController = &display;
    uiFinish->SetEnabled(false);

    adsManager->playerController = controller;
    adsManager->uIFinish = uiFinish;
    threeToOne = &Hidden("321");
    tutorial = &scene->CreateObject("Tutorial", &ui->transform());
    controller->uIFinish = uiFinish;
    controller->uIStart = uiStart;
    controller->effectManager = effects;
    controller->threeToOne = threeToOne;
    controller->uiAnimator = uiAnimator;
    controller->tutorial = tutorial;
  }
};

}  // namespace player_test
