#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/MainScene.hpp"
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
#include "game/player/CameraController.hpp"
#include "game/player/MoveDown.hpp"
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
  static constexpr std::string_view kClassName = "EnableCounter";
  int enables = 0;

 protected:
  // Only switching on is counted, so an object that simply stays active adds nothing.
  void OnEnable() override { ++enables; }
};

// The main scene's screens with the figure, track, managers, sounds, shop and effects around them,
// the shop open. The figure's and the track's own steps and the camera's follow are switched off:
// these tests drive the screens, not the run.
// What the screens' platform records; made before the scene, which is given them as its ports.
struct ScreenPlatform {
  std::shared_ptr<RecordingGameServices> gameServices = std::make_shared<RecordingGameServices>();
  std::shared_ptr<RecordingScreenshotShare> share = std::make_shared<RecordingScreenshotShare>();
  std::string openedAddress;

  engine::PlatformPorts Ports() {
    engine::PlatformPorts ports;
    ports.gameServices = gameServices;
    ports.screenshotShare = share;
    // The callback holds a pointer to this struct, so the struct must stay in place for as long as
    // the ports are in use. Only the last address is kept.
    ports.openAddress = [this](const std::string& url) { openedAddress = url; };
    return ports;
  }
};

// The order of the bases matters. C++ builds them as listed, so the recorders exist when Ports()
// is called for the scene's constructor; the other way round, Ports() would copy pointers not yet
// constructed. They are also destroyed in reverse, so the recorders outlive the scene base.
class ScreenTest : protected ScreenPlatform, public testing_support::SceneTest {
 protected:
  ScreenTest() : SceneTest(Ports()) {
    // The members below are already initialised when this body runs, so the main scene is complete
    // and its parts can be changed here.
    scene->services().SetRewardedAds(ads);
    scene->audio().listener = [this](const engine::AudioSource& source, bool played) {
      // Only starts are recorded, in order and with repeats, so PlaysOf can count how often one
      // source was played.
      if (played) plays.push_back(&source);
    };
    playerController->SetEnabled(false);
    motor->SetEnabled(false);
    // The controller is off, so it is given what it would take on its first frame.
    playerController->buttonDown = player->GetComponent<game::MoveDown>();
    playerController->animator = playerAnimator;
    createMap->SetEnabled(false);
    createMap->isFirstCreate = false;
    main.camera->GetComponent<game::CameraController>()->SetEnabled(false);
    main.camera->transform().SetLocalPosition({7.0f, 1.0f, -10.0f});
    shop->gameObject().SetActive(true);
    // The counters are added in the order of emojiCool, so an index means the same emoji in both
    // lists.
    for (const auto& emoji : effects->emojiCool) levelEmojis.push_back(&emoji->AddComponent<EnableCounter>());
    burst = &effects->upperTen->AddComponent<EnableCounter>();
  }

  std::filesystem::path SavePath() const { return folder / "BuySave.json"; }

  engine::AudioSource& Sound(int index) const { return *audio->audioSources[static_cast<size_t>(index)]; }
  int PlaysOf(int index) const { return static_cast<int>(std::count(plays.begin(), plays.end(), &Sound(index))); }
  int TimesPlayed(const engine::Animator& animator, const std::string& state, int layer = 0) const {
    // State and layer must both match: a state played on layer 2 is not counted when asking for
    // layer 0.
    const auto& history = animator.playedHistory();
    return static_cast<int>(std::count(history.begin(), history.end(), engine::Animator::Played{state, layer}));
  }
  int SlotCount() const { return allCharacters->transform().childCount(); }
  game::SlotShop& Slot(int index) const {
    return *allCharacters->transform().GetChild(index).gameObject().GetComponent<game::SlotShop>();
  }
  engine::Button& SlotButton(int index) const {
    // A slot's first child carries its button and its second child holds the views, which SlotView
    // picks by index. A change to that order in the scene breaks both helpers.
    return *allCharacters->transform().GetChild(index).GetChild(0).gameObject().GetComponent<engine::Button>();
  }
  engine::GameObject& SlotView(int index, int view) const {
    return allCharacters->transform().GetChild(index).GetChild(1).GetChild(view).gameObject();
  }

  std::shared_ptr<ScriptedRewardedAds> ads = std::make_shared<ScriptedRewardedAds>();
  std::vector<const engine::AudioSource*> plays;

  // Members are initialised in the order they are declared, so this must stay above the pointers
  // taken from it. The same holds further down: motor needs player, allCharacters needs shop, and
  // runAnimator needs effects.
  content::MainScene main = content::BuildMainScene(*scene);

  game::GameManager* gameManager = main.gameManager;
  game::AudioManager* audio = scene->FindFirstComponent<game::AudioManager>();
  game::AdsManager* adsManager = main.adsManager;

  engine::GameObject* player = main.player;
  game::PlayerController* playerController = main.playerController;
  game::PlayerMotor* motor = player->GetComponent<game::PlayerMotor>();
  engine::Animator* playerAnimator = player->GetComponent<engine::Animator>();
  // Get() yields a plain pointer that owns nothing, here and below, so these are of use only while
  // the scene's objects live.
  engine::GameObject* threeToOne = playerController->threeToOne.Get();
  engine::GameObject* map = main.track;
  game::CreateMap* createMap = main.createMap;
  engine::GameObject* bottomLane = &createMap->maps[0]->gameObject();
  engine::GameObject* topLane = &createMap->maps[1]->gameObject();

  engine::Animator* uiAnimator = main.uiAnimator;
  game::UIStart* uiStart = main.uiStart;
  game::UIFinish* uiFinish = main.uiFinish;
  game::UIController* uiController = main.uiController;
  engine::GameObject* title = uiStart->startGame.Get();
  engine::Text* scoreLabel = uiController->scoreText.Get();
  engine::GameObject* input = uiStart->playerInputUI.Get();
  engine::GameObject* tutorial = uiStart->tutorial.Get();
  engine::Button* tutorialButton = main.tutorialStartButton;
  engine::Toggle* soundToggle = main.soundToggle;
  engine::GameObject* finishPanel = uiFinish->finishGame.Get();
  engine::GameObject* secondChancePanel = uiFinish->secondChange.Get();
  engine::Image* rank = uiFinish->rank.Get();
  std::vector<engine::Image*> miniBestRanks{uiFinish->miniBestRank[0].Get(), uiFinish->miniBestRank[1].Get()};
  engine::Button* restart = main.restartButton;
  engine::Text* bestLine = uiFinish->highScoreText.Get();
  engine::Text* titleDiamonds = uiFinish->countDiamondStart.Get();
  engine::Text* finishDiamonds = uiFinish->countDiamondFinish.Get();
  engine::Text* runDiamonds = uiFinish->countDiamondPlus.Get();
  engine::GameObject* leftIcon = uiController->leftControlIcon.Get();
  engine::GameObject* rightIcon = uiController->rightControlIcon.Get();

  game::UIShop* shop = main.uiShop;
  engine::GameObject* allCharacters = &shop->allCharacters->gameObject();
  engine::Text* ownedCount = shop->countBuyedText.Get();
  engine::SpriteRenderer* playerBody = shop->playerBody.Get();
  engine::ParticleSystem* playerTrail = shop->playerBehind.Get();

  game::EffectManager* effects = main.effectManager;
  engine::Animator* runAnimator = effects->uiAnim.Get();
  engine::SpriteRenderer* background = effects->bg.Get();
  // Filled by the constructor body, as is burst, because the counters don't exist in the built
  // scene and have to be added to it.
  std::vector<EnableCounter*> levelEmojis;
  EnableCounter* burst = nullptr;
};

}  // namespace screen_test
