#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioOut.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/services/Services.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/MoveDown.hpp"
#include "game/player/NewFunction.hpp"
#include "game/player/PlayerController.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/FakeServices.hpp"
#include "game/track/CreateMap.hpp"
#include "game/ui/AudioManager.hpp"
#include "game/ui/EffectManager.hpp"
#include "game/ui/SlotShop.hpp"
#include "game/ui/UIController.hpp"
#include "game/ui/UIFinish.hpp"
#include "game/ui/UIShop.hpp"
#include "game/ui/UIStart.hpp"
#include "support/SceneTest.hpp"

namespace screen_test {

// Counts how often its object has been switched on, so a restart (off, then on) shows.
class EnableCounter : public engine::Cloneable<EnableCounter> {
 public:
  int enables = 0;

 protected:
  void OnEnable() override { ++enables; }
};

// The screens on their user-interface root with the figure, track, managers, sounds, shop and
// effects around them, every reference set as the game's scene sets it. The figure's and the
// track's own steps are switched off: these tests drive the screens, not the run.
class ScreenTest : public testing_support::SceneTest {
 protected:
  static constexpr int kSlots = 6;

  ScreenTest() {
    if (const char* previous = std::getenv("FLIPSTEP_DATA_DIR")) previousDataDir = previous;
    ::setenv("FLIPSTEP_DATA_DIR", folder.c_str(), 1);
    scene->services().SetRewardedAds(ads);
    scene->services().SetGameServices(gameServices);
    scene->services().SetScreenshotShare(share);
    scene->audio().listener = [this](const engine::AudioSource& source, bool played) {
      if (played) plays.push_back(&source);
    };
    BuildManagers();
    BuildPlayerAndTrack();
    BuildUi();
    BuildShop();
    BuildEffects();
    auto& camera = scene->CreateObject("camera");
    camera.tag = "MainCamera";
    camera.AddComponent<engine::Camera>();
    camera.transform().localPosition = {7.0f, 1.0f, -10.0f};
  }
  ~ScreenTest() override { ::setenv("FLIPSTEP_DATA_DIR", previousDataDir.c_str(), 1); }

  std::filesystem::path SavePath() const { return folder / "BuySave.json"; }

  engine::AudioSource& Sound(int index) const { return *audio->audioSources[static_cast<size_t>(index)]; }
  int PlaysOf(int index) const { return static_cast<int>(std::count(plays.begin(), plays.end(), &Sound(index))); }
  int TimesPlayed(const engine::Animator& animator, const std::string& state, int layer = 0) const {
    const auto& history = animator.playedHistory();
    return static_cast<int>(std::count(history.begin(), history.end(), engine::Animator::Played{state, layer}));
  }
  game::SlotShop& Slot(int index) const {
    return *allCharacters->transform().GetChild(index).gameObject().GetComponent<game::SlotShop>();
  }
  engine::Button& SlotButton(int index) const {
    return *allCharacters->transform().GetChild(index).GetChild(0).gameObject().GetComponent<engine::Button>();
  }
  engine::GameObject& SlotView(int index, int view) const {
    return allCharacters->transform().GetChild(index).GetChild(1).GetChild(view).gameObject();
  }

  std::shared_ptr<ScriptedRewardedAds> ads = std::make_shared<ScriptedRewardedAds>();
  std::shared_ptr<RecordingGameServices> gameServices = std::make_shared<RecordingGameServices>();
  std::shared_ptr<RecordingScreenshotShare> share = std::make_shared<RecordingScreenshotShare>();
  std::vector<const engine::AudioSource*> plays;

  game::GameManager* gameManager = nullptr;
  game::AudioManager* audio = nullptr;
  game::AdsManager* adsManager = nullptr;

  engine::GameObject* player = nullptr;
  game::PlayerController* playerController = nullptr;
  game::PlayerMotor* motor = nullptr;
  engine::Animator* playerAnimator = nullptr;
  engine::SpriteRenderer* playerBody = nullptr;
  engine::ParticleSystem* playerTrail = nullptr;
  engine::GameObject* threeToOne = nullptr;
  engine::GameObject* map = nullptr;
  game::CreateMap* createMap = nullptr;
  engine::GameObject* bottomLane = nullptr;
  engine::GameObject* topLane = nullptr;

  engine::GameObject* ui = nullptr;
  engine::Animator* uiAnimator = nullptr;
  game::UIStart* uiStart = nullptr;
  game::UIFinish* uiFinish = nullptr;
  game::UIController* uiController = nullptr;
  engine::GameObject* title = nullptr;
  engine::Text* scoreLabel = nullptr;
  engine::GameObject* input = nullptr;
  engine::GameObject* tutorial = nullptr;
  engine::Button* tutorialButton = nullptr;
  engine::GameObject* finishPanel = nullptr;
  engine::GameObject* secondChancePanel = nullptr;
  engine::Image* rank = nullptr;
  std::vector<engine::Image*> miniBestRanks;
  engine::Button* restart = nullptr;
  engine::Text* bestLine = nullptr;
  engine::Text* titleDiamonds = nullptr;
  engine::Text* finishDiamonds = nullptr;
  engine::Text* runDiamonds = nullptr;
  engine::GameObject* leftIcon = nullptr;
  engine::GameObject* rightIcon = nullptr;

  game::UIShop* shop = nullptr;
  engine::GameObject* allCharacters = nullptr;
  engine::Text* ownedCount = nullptr;

  game::EffectManager* effects = nullptr;
  engine::Animator* runAnimator = nullptr;
  engine::SpriteRenderer* background = nullptr;
  std::vector<EnableCounter*> levelEmojis;
  EnableCounter* burst = nullptr;

 private:
  static engine::Animator& AddAnimator(engine::GameObject& object, const std::vector<std::string>& states) {
    auto& animator = object.AddComponent<engine::Animator>();
    for (const auto& name : states) animator.states.push_back({.name = name, .length = 1.0f});
    return animator;
  }
  engine::GameObject& Child(engine::GameObject& parent, std::string name, bool active = true) {
    auto& child = scene->CreateObject(std::move(name), &parent.transform());
    child.SetActive(active);
    return child;
  }
  template <class T>
  T& ChildWith(engine::GameObject& parent, std::string name, bool active = true) {
    return Child(parent, std::move(name), active).AddComponent<T>();
  }

  void BuildManagers() {
    gameManager = &scene->CreateObject("GameManager").AddComponent<game::GameManager>();
    auto& audioObject = scene->CreateObject("AudioManager");
    audio = &audioObject.AddComponent<game::AudioManager>();
    for (int i = 0; i < 10; ++i) {
      auto& source = ChildWith<engine::AudioSource>(audioObject, "sound " + std::to_string(i), i != 1 && i != 6);
      source.clip.name = "clip " + std::to_string(i);
      audio->audioSources.emplace_back(&source);
    }
    adsManager = &scene->CreateObject("AdsManager").AddComponent<game::AdsManager>();
    scene->CreateObject("NewFunction").AddComponent<game::NewFunction>();
  }

  void BuildPlayerAndTrack() {
    player = &scene->CreateObject("player");
    player->SetActive(false);
    player->transform().localPosition = {-8.4f, -2.405f, 0.0f};
    playerController = &player->AddComponent<game::PlayerController>();
    playerController->SetEnabled(false);
    motor = &player->AddComponent<game::PlayerMotor>();
    motor->SetEnabled(false);
    motor->playerController = playerController;
    gameManager->playerMotor = motor;
    auto& moveDown = player->AddComponent<game::MoveDown>();
    playerAnimator = &AddAnimator(*player, {"PlayerAppear", "Die"});
    auto& body = Child(*player, "body");
    playerBody = &body.AddComponent<engine::SpriteRenderer>();
    Child(body, "pose");
    playerTrail = &ChildWith<engine::ParticleSystem>(*player, "trail");

    map = &scene->CreateObject("map");
    map->SetActive(false);
    createMap = &map->AddComponent<game::CreateMap>();
    createMap->SetEnabled(false);
    createMap->isFirstCreate = false;
    bottomLane = &Child(*map, "bottom lane");
    bottomLane->transform().localPosition = {0.0f, -1.0f, 0.0f};
    topLane = &Child(*map, "top lane");
    topLane->transform().localPosition = {0.0f, 1.0f, 0.0f};
    createMap->maps = {&bottomLane->transform(), &topLane->transform()};
    createMap->playerController = playerController;

    playerController->raycastPos = &player->transform();
    playerController->raycastPosFar = &player->transform();
    playerController->raycastPosBehind = &player->transform();
    playerController->body = &body.transform();
    playerController->buttonDown = &moveDown;
    playerController->animator = playerAnimator;
    playerController->createMap = createMap;
    playerController->wallBeforeDie = &scene->CreateObject("last safe square");
    threeToOne = &scene->CreateObject("three to one");
    threeToOne->SetActive(false);
    playerController->threeToOne = threeToOne;
  }

  void BuildUi() {
    ui = &scene->CreateObject("UI");
    uiAnimator = &AddAnimator(*ui, {"StartGameUI", "GO", "SecondChange", "FinishGameUI", "FinishGameReverseUI", "Trash",
                                    "StartTitle", "321"});
    uiStart = &ui->AddComponent<game::UIStart>();
    uiFinish = &ui->AddComponent<game::UIFinish>();
    uiController = &ui->AddComponent<game::UIController>();

    title = &Child(*ui, "title");
    auto& scoreObject = Child(*ui, "score");
    scoreLabel = &scoreObject.AddComponent<engine::Text>();
    scoreLabel->SetEnabled(false);
    input = &Child(*ui, "input", false);
    tutorial = &Child(*ui, "tutorial", false);
    tutorialButton = &ChildWith<engine::Button>(*tutorial, "start run");
    tutorialButton->interactable = false;
    uiStart->startGame = title;
    uiStart->score = &scoreObject;
    uiStart->playerInputUI = input;
    uiStart->player = player;
    uiStart->tutorial = tutorial;
    uiStart->map = map;

    finishPanel = &Child(*ui, "finish", false);
    secondChancePanel = &Child(*ui, "second chance", false);
    rank = &ChildWith<engine::Image>(*ui, "rank");
    for (int i = 0; i < 2; ++i)
      miniBestRanks.push_back(&ChildWith<engine::Image>(*ui, "mini best " + std::to_string(i)));
    restart = &ChildWith<engine::Button>(*ui, "restart");
    restart->interactable = false;
    bestLine = &ChildWith<engine::Text>(*ui, "best");
    titleDiamonds = &ChildWith<engine::Text>(*ui, "title diamonds");
    finishDiamonds = &ChildWith<engine::Text>(*ui, "finish diamonds");
    runDiamonds = &ChildWith<engine::Text>(*ui, "run diamonds");
    uiFinish->finishGame = finishPanel;
    uiFinish->secondChange = secondChancePanel;
    uiFinish->playerController = playerController;
    uiFinish->createMap = createMap;
    uiFinish->rank = rank;
    for (auto* image : miniBestRanks) uiFinish->miniBestRank.emplace_back(image);
    for (int i = 0; i < 7; ++i) uiFinish->ranksType.push_back({"rank " + std::to_string(i)});
    uiFinish->restartBT = restart;
    uiFinish->highScoreText = bestLine;
    uiFinish->countDiamondStart = titleDiamonds;
    uiFinish->countDiamondFinish = finishDiamonds;
    uiFinish->countDiamondPlus = runDiamonds;

    leftIcon = &Child(*ui, "left icon");
    rightIcon = &Child(*ui, "right icon");
    uiController->playerController = playerController;
    uiController->scoreText = scoreLabel;
    uiController->leftControlIcon = leftIcon;
    uiController->rightControlIcon = rightIcon;

    playerController->uIFinish = uiFinish;
    playerController->uIStart = uiStart;
    playerController->uiAnimator = uiAnimator;
    playerController->tutorial = tutorial;
    adsManager->playerController = playerController;
    adsManager->uIFinish = uiFinish;
  }

  // Slot i costs 10 i diamonds; slot 0 is owned from the start.
  void BuildShop() {
    auto& panel = scene->CreateObject("shop");
    shop = &panel.AddComponent<game::UIShop>();
    allCharacters = &Child(panel, "characters");
    ownedCount = &ChildWith<engine::Text>(panel, "owned count");
    for (int i = 0; i < kSlots; ++i) {
      auto& slotObject = Child(*allCharacters, "slot " + std::to_string(i));
      auto& slot = slotObject.AddComponent<game::SlotShop>();
      slot.price = 10 * i;
      slot.isBuyed = i == 0;
      slot.body = {"figure " + std::to_string(i)};
      const float shade = static_cast<float>(i) / 10.0f;
      slot.playerBehind = {engine::Color{shade, 0.0f, 0.0f, 1.0f}, engine::Color{0.0f, shade, 1.0f, 1.0f}};
      ChildWith<engine::Button>(slotObject, "press").onClick.Add(engine::Callback<>::Lambda([this] { shop->Buy(); }));
      auto& views = Child(slotObject, "views");
      Child(views, "price", i != 0);
      slot.buyed = &ChildWith<engine::Toggle>(views, "owned", i == 0);
    }
    shop->uiFinish = uiFinish;
    shop->countBuyedText = ownedCount;
    shop->allCharacters = &allCharacters->transform();
    shop->playerBody = playerBody;
    shop->playerBehind = playerTrail;
    uiController->uiShop = shop;
  }

  void BuildEffects() {
    auto& effectsObject = scene->CreateObject("effects");
    effects = &effectsObject.AddComponent<game::EffectManager>();
    runAnimator = &AddAnimator(effectsObject, {"RankUp", "HighScore"});
    effects->newHighScore = &Child(effectsObject, "new best", false);
    for (int i = 0; i < 7; ++i) {
      levelEmojis.push_back(&ChildWith<EnableCounter>(effectsObject, "emoji " + std::to_string(i), false));
      effects->emojiCool.emplace_back(&levelEmojis.back()->gameObject());
    }
    burst = &ChildWith<EnableCounter>(effectsObject, "upper ten", false);
    effects->upperTen = &burst->gameObject();
    for (int i = 0; i < 4; ++i)
      effects->effectBG[static_cast<size_t>(i)] = &Child(effectsObject, "effect " + std::to_string(i));
    for (int i = 0; i < 5; ++i) effects->bgColors.push_back({"background " + std::to_string(i)});
    background = &ChildWith<engine::SpriteRenderer>(effectsObject, "background");
    effects->bg = background;
    effects->gameManager = gameManager;
    effects->playerController = playerController;
    effects->uiAnim = runAnimator;
    uiFinish->effectManager = effects;
    playerController->effectManager = effects;
    playerController->emojiDie = effects->emojiCool;
  }

  std::string previousDataDir;
};

}  // namespace screen_test
