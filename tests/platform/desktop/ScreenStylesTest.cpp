#include "platform/desktop/render/ScreenStyles.hpp"

#include <gtest/gtest.h>

#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "support/MainSceneTest.hpp"

namespace {

using ScreenStylesTest = testing_support::MainSceneTest;

// The styles are keyed by the scene's handles: a label the scene builds without handing it over
// would lose its look without a word.
TEST_F(ScreenStylesTest, EveryLabelOfTheScreensHasAStyleOfItsOwn) {
  const desktop::render::ScreenStyles styles(main);
  int labels = 0;
  const auto visit = [&](const auto& self, const engine::GameObject& object) -> void {
    if (object.GetComponent<engine::Text>() && !object.GetComponent<engine::Button>()) {
      ++labels;
      EXPECT_TRUE(styles.IsCountdown(object) || styles.Label(object) != desktop::render::LabelStyle{}) << object.name;
    }
    for (int i = 0; i < object.transform().childCount(); ++i) self(self, object.transform().GetChild(i).gameObject());
  };
  visit(visit, *main.ui);
  EXPECT_GT(labels, 10);
}

}  // namespace
