/*
 * Gives the object tests a component that makes the order of engine callbacks visible as text.
 * Hooks and routines all go through Note, so several recorders sharing one journal produce a
 * single sequence such as "a:Update", "b:Update".
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.hpp"
#include "engine/object/GameObject.hpp"
#include "engine/time/Routine.hpp"

namespace testing_support {

// A component that writes each hook it receives into a shared journal, prefixed with its label.
class HookRecorder : public engine::Cloneable<HookRecorder> {
 public:
  static constexpr std::string_view kClassName = "HookRecorder";
  // Not owned. It must outlive the component, since OnDisable and OnDestroy write to it during
  // teardown; while null, notes are dropped.
  std::vector<std::string>* journal = nullptr;
  std::string label = "c";

  void Note(const std::string& what) const {
    if (journal) journal->push_back(label + ":" + what);
  }

  // Three steps, one frame apart.
  engine::Routine CountFrames() {
    Note("routine0");
    co_await engine::NextFrame{};
    Note("routine1");
    co_await engine::NextFrame{};
    Note("routine2");
  }
  // Writes nothing until the end of the frame, so a routine stopped while waiting leaves no line.
  engine::Routine AtEndOfFrame() {
    co_await engine::EndOfFrame{};
    Note("endOfFrame");
  }

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

}  // namespace testing_support
