/*
 * Presses buttons and toggles in a test scene and checks what follows: which listeners run, which
 * object the scene holds as selected and which frame the press is recorded in. A refused press
 * must leave all of these untouched.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/object/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/util/Callback.hpp"
#include "support/SceneTest.hpp"

using engine::Button;
using engine::Toggle;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class ControlTest : public testing_support::SceneTest {};

TEST_F(ControlTest, ButtonTakesAPressOnlyWhenItCanBePressed) {
  struct Case {
    const char* name;
    bool interactable;
    bool enabled;
    bool active;
    bool takesPress;
  };
  // One row meets all three conditions and each other row breaks exactly one, so a failure points
  // to the condition that was ignored.
  const Case cases[] = {
      {"ready", true, true, true, true},
      {"not interactable", false, true, true, false},
      {"disabled", true, false, true, false},
      {"on an inactive object", true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& object = scene->CreateObject(c.name);
    auto& button = object.AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add(engine::Callback<>::Lambda([&] { ++clicks; }));
    button.interactable = c.interactable;
    button.SetEnabled(c.enabled);
    object.SetActive(c.active);
    // The selection belongs to the scene, which all rows share, so the one left by the row before
    // is cleared.
    scene->selectedObject = nullptr;

    // Moves the frame count on, so that a recorded press can be told from the 0 that means none.
    Frames(2);
    button.Press();

    EXPECT_EQ(clicks, c.takesPress ? 1 : 0);
    EXPECT_EQ(scene->selectedObject == &object, c.takesPress);
    // A press it refused leaves no trace for the screens to answer.
    EXPECT_EQ(button.pressedFrame(), c.takesPress ? scene->frameCount() : 0u);
  }
}

TEST_F(ControlTest, ToggleTellsListenersOnlyOfRealChanges) {
  auto& toggle = scene->CreateObject("Sound").AddComponent<Toggle>();
  std::vector<bool> heard;
  toggle.onValueChanged.Add(engine::Callback<bool>::Lambda([&](bool on) { heard.push_back(on); }));

  toggle.SetIsOn(true);
  toggle.SetIsOn(true);
  toggle.Press();
  toggle.interactable = false;
  toggle.Press();

  // The first SetIsOn reports true, the repeated one is silent, the first press flips the toggle
  // and reports false, and the press while not interactable does nothing.
  EXPECT_FALSE(toggle.isOn());
  EXPECT_THAT(heard, ElementsAre(true, false));
  EXPECT_EQ(scene->selectedObject, &toggle.gameObject());

  toggle.SetIsOn(true);  // the game may still set it while the player cannot
  EXPECT_THAT(heard, ElementsAre(true, false, true));
}

}  // namespace
