#include "game/ui/UIStart.hpp"

namespace game {

// PLACEHOLDER: not built yet.
void UIStart::PlayBT() {}
void UIStart::InteractableTutorialBT() {}
void UIStart::SetIsPlay() {}
void UIStart::SoundBT(float) {}
void UIStart::ShowLeaderboard() {}
void UIStart::RateGameBT() {}
void UIStart::Start() {}
void UIStart::PlayStart() {}
void UIStart::DeactiveStart() {}
void UIStart::ActiveStart() {}
void UIStart::ActivePlayerDelay() {}

}  // namespace game
