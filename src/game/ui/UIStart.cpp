#include "game/ui/UIStart.hpp"

#include "engine/audio/AudioOut.hpp"
#include "engine/object/RefVisitor.hpp"
#include "engine/object/Scene.hpp"
#include "engine/services/GameServices.hpp"
#include "engine/services/Services.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/FigureStates.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/track/CreateMap.hpp"
#include "game/ui/AudioManager.hpp"
#include "game/ui/ScreenStates.hpp"

namespace game {

void UIStart::Start() {
  animator = gameObject().GetComponent<engine::Animator>();
  createMap = map->GetComponent<CreateMap>();
  soundToggle->SetIsOn(AudioManager::StoredVolume(scene()) > 0.0f);
}

// The title panel leaves while the start animation plays; the track is laid out a moment later and
// the figure appears last, so it never stands on a half-built lane. A press while the run is
// already starting does nothing, so the sequence runs once.
void UIStart::PlayBT() {
  if (isGoAnimate) return;
  Invoke("ActivePlayerDelay", 0.4f, [this] { ActivePlayerDelay(); });
  animator->Play(screen_state::kStartGameUI, screen_state::kStartGameUILayer);
  PlayStart();
  Invoke("DeactiveStart", 0.167f, [this] { DeactiveStart(); });
  Invoke("ActiveStart", 0.2f, [this] { ActiveStart(); });
}

void UIStart::PlayStart() {
  tutorial->SetActive(true);
  isGoAnimate = true;
}

void UIStart::DeactiveStart() { startGame->SetActive(false); }

void UIStart::ActiveStart() {
  map->SetActive(true);
  gameManager->playerMotor->speed = 1.5f;
  score->GetComponent<engine::Text>()->SetEnabled(true);
  createMap->CreateStart();
}

void UIStart::ActivePlayerDelay() {
  player->SetActive(true);
  const AudioManager& audio = *audioManager;
  audio.Source(SoundSource::TitleMusic).gameObject().SetActive(false);
  audio.Source(SoundSource::RunMusic).gameObject().SetActive(true);
  player->GetComponent<engine::Animator>()->Play(figure_state::kPlayerAppear);
}

// The overlay's button may sit on the overlay or inside it, and is found while the overlay is still hidden.
void UIStart::InteractableTutorialBT() { tutorial->GetComponentInChildren<engine::Button>(true)->interactable = true; }

// Only the first start signal after a press gives the "GO" and switches the touch input on.
void UIStart::SetIsPlay() {
  gameManager->isPlay = true;
  if (!isGoAnimate) return;
  animator->Play(screen_state::kGo, screen_state::kGoLayer);
  audioManager->Source(SoundSource::Go).Play();
  isGoAnimate = false;
  playerInputUI->SetActive(true);
}

// Kept with the other settings, so the next launch starts as the player left it.
void UIStart::SoundBT(float volume) {
  scene().audio().SetMasterVolume(volume);
  AudioManager::StoreVolume(scene(), volume);
}

void UIStart::ShowLeaderboard() {
  engine::GameServices& services = scene().services().gameServices();
  if (services.IsInitialised()) services.ShowLeaderboard();
}

// The store page address is a deployment setting; the platform decides how to open it.
void UIStart::RateGameBT() { scene().storePage().OpenWith(scene().ports().openAddress); }

void UIStart::VisitRefs(engine::RefVisitor& refs) {
  refs("startGame", startGame);
  refs("score", score);
  refs("playerInputUI", playerInputUI);
  refs("player", player);
  refs("tutorial", tutorial);
  refs("map", map);
  refs("soundToggle", soundToggle);
  // Taken on the first frame.
  refs("createMap", createMap, engine::Wiring::Optional);
  refs("animator", animator, engine::Wiring::Optional);
  refs("gameManager", gameManager);
  refs("audioManager", audioManager);
}

}  // namespace game
