#include "game/ui/UIFinish.hpp"

namespace game {

// PLACEHOLDER: not built yet.
int UIFinish::RankIndex(int) { return 0; }
void UIFinish::SetDiamondStart() {}
void UIFinish::SecondChange() {}
void UIFinish::FinishGame(float) {}
void UIFinish::PlayerDeadDelay(float) {}
void UIFinish::DeletePlayerDead() {}
void UIFinish::RestartBT() {}
void UIFinish::DeActiveSecondChange() {}
void UIFinish::StartNewLife() {}
void UIFinish::Start() {}
void UIFinish::SetRank() {}
void UIFinish::SetMiniBestRank() {}
void UIFinish::ReportScore() {}
void UIFinish::PlayerDead() {}
void UIFinish::StartTitleDelay() {}

}  // namespace game
