#pragma once

#include <cstdint>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/object/GameObject.hpp"
#include "engine/object/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"

namespace game {
class AdsManager;
class AudioManager;
class CreateMap;
class EffectManager;
class GameManager;
class NewFunction;
class ObjectPool;
class PlayerController;
class PlayerInputHandle;
class SaveManager;
class SecondChanceOffer;
class UIController;
class UIFinish;
class UIOptions;
class UIShop;
class UIStart;
}  // namespace game

namespace content {

// Handles on the parts of the main scene that programs and tests reach for.
struct MainScene {
  engine::GameObject* track = nullptr;  // carries CreateMap and MapController
  game::CreateMap* createMap = nullptr;
  engine::GameObject* player = nullptr;
  game::PlayerController* playerController = nullptr;
  game::PlayerInputHandle* swipeRight = nullptr;  // Angle 90: swipe to move down, tap to change role
  game::PlayerInputHandle* swipeLeft = nullptr;   // Angle 270: swipe to move up
  engine::GameObject* camera = nullptr;
  game::GameManager* gameManager = nullptr;
  game::EffectManager* effectManager = nullptr;
  game::AdsManager* adsManager = nullptr;
  game::AudioManager* audioManager = nullptr;
  game::ObjectPool* objectPool = nullptr;
  game::NewFunction* newFunction = nullptr;
  game::SaveManager* saveManager = nullptr;

  engine::GameObject* ui = nullptr;  // carries UIStart, UIFinish, UIController and the UI animator
  game::UIStart* uiStart = nullptr;
  game::UIFinish* uiFinish = nullptr;
  game::UIController* uiController = nullptr;
  engine::Animator* uiAnimator = nullptr;
  game::UIShop* uiShop = nullptr;
  game::UIOptions* uiOptions = nullptr;

  engine::Button* playButton = nullptr;
  engine::Button* tutorialStartButton = nullptr;
  engine::Button* acceptSecondChanceButton = nullptr;
  engine::Button* declineSecondChanceButton = nullptr;
  engine::Button* restartButton = nullptr;  // plays again
  engine::Button* homeButton = nullptr;     // back to the title
  engine::Button* gameOverShareButton = nullptr;
  engine::Button* gameOverBoardButton = nullptr;
  engine::Button* shopButton = nullptr;
  engine::Button* shopCloseButton = nullptr;
  engine::Button* leaderboardButton = nullptr;
  engine::Button* rateButton = nullptr;
  engine::Button* shareButton = nullptr;
  engine::Toggle* soundToggle = nullptr;
  engine::Button* optionsButton = nullptr;      // the title's gear
  engine::Button* optionsBackButton = nullptr;  // closes the settings panel
  engine::Button* languageButton = nullptr;     // steps through the languages
  engine::Button* savesExportButton = nullptr;  // the settings' saves row
  engine::Button* savesImportButton = nullptr;
  engine::Button* keysButton = nullptr;      // opens the platform's card of keys, where it has a keyboard
  std::vector<engine::Button*> optionSteps;  // music -, music +, effects -, effects +
  std::vector<engine::Button*> shopSlotButtons;
  // Full-screen controls behind a panel's own, drawn as nothing: they take the presses between
  // the panel's controls, so none reaches the screen beneath.
  std::vector<engine::Button*> pressCatchers;

  // Labels no game component refers to, which the screens still draw in styles of their own.
  engine::Text* titleText = nullptr;
  engine::Text* tutorialHintText = nullptr;
  engine::Text* secondChanceOfferText = nullptr;
  game::SecondChanceOffer* secondChanceOffer = nullptr;
  std::vector<engine::Text*> deathLines;  // on the offer and the game-over card
  engine::Text* countdownText = nullptr;
  engine::Text* newBestText = nullptr;
  std::vector<engine::Text*> shopPriceTexts;
  std::vector<engine::Text*> optionNames;  // the settings panel's row names
};

// How long the track's lanes are. The game plays 15 squares a lane; a longer track measures how
// the frame's cost follows the number of squares.
struct TrackSize {
  int32_t squaresPerLane = 15;
};

// Lays out the one scene the game runs in: the track, the figure, the camera, the managers and
// the screens, with every reference and value set. Call before Scene::Awaken.
MainScene BuildMainScene(engine::Scene& scene, TrackSize track = {});
// The same without handing the managers to the components that declare them.
MainScene LayOutMainScene(engine::Scene& scene, TrackSize track = {});
// Hands each manager the handles name (those not null) to every laid-out component that declares
// a reference of its kind.
void WireManagers(engine::Scene& scene, const MainScene& main);

}  // namespace content
