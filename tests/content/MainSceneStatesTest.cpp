#include <gtest/gtest.h>

#include <string_view>

#include "engine/anim/Animator.hpp"
#include "game/player/FigureStates.hpp"
#include "game/ui/ScreenStates.hpp"
#include "support/MainSceneTest.hpp"

namespace {

using MainSceneStatesTest = testing_support::MainSceneTest;

const engine::AnimationState* Find(const engine::Animator& animator, std::string_view name) {
  for (const auto& state : animator.states) {
    if (state.name == name) return &state;
  }
  return nullptr;
}

// A state missing from the scene plays as nothing; one on another layer than the game plays it on
// is not found there by the drawing.
TEST_F(MainSceneStatesTest, EveryStateTheGamePlaysIsThereOnTheLayerItIsPlayedOn) {
  namespace screen = game::screen_state;
  const struct {
    const char* name;
    int layer;  // -1: the game plays it on its own layer
  } screenStates[] = {
      {screen::kStartGameUI, screen::kStartGameUILayer},
      {screen::kGo, screen::kGoLayer},
      {screen::kTrash, screen::kTrashLayer},
      {screen::kSecondChange, -1},
      {screen::kFinishGameUI, -1},
      {screen::kFinishGameReverseUI, -1},
      {screen::kStartTitle, -1},
      {screen::kCountdown, screen::kCountdownLayer},
      {screen::kRankUp, -1},
      {screen::kHighScore, -1},
  };
  for (const auto& c : screenStates) {
    const engine::AnimationState* state = Find(*main.uiAnimator, c.name);
    ASSERT_NE(state, nullptr) << c.name;
    EXPECT_GT(state->length, 0.0f) << c.name;
    if (c.layer >= 0) {
      EXPECT_EQ(state->layer, c.layer) << c.name;
    }
  }
  const auto& figure = *main.player->GetComponent<engine::Animator>();
  for (const char* name :
       {game::figure_state::kDie, game::figure_state::kPlayerAppear, game::figure_state::kChangeRole}) {
    EXPECT_NE(Find(figure, name), nullptr) << name;
  }
}

}  // namespace
