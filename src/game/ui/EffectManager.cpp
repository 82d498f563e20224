#include "game/ui/EffectManager.hpp"

namespace game {

// PLACEHOLDER: not built yet.
int EffectManager::EmojiIndex(int) { return 0; }
void EffectManager::ActiveEffectBG() {}
void EffectManager::ScoreLevelEffect() {}
void EffectManager::NewHighScore() {}
void EffectManager::EqualBGColors() {}
void EffectManager::SetBGColor() {}
void EffectManager::ActiveEmoji(const std::vector<engine::Ref<engine::GameObject>>&) {}
void EffectManager::Update() {}

}  // namespace game
