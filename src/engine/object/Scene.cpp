#include "engine/object/Scene.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/Animators.hpp"
#include "engine/audio/AudioOut.hpp"
#include "engine/log/Log.hpp"
#include "engine/object/CloneMap.hpp"
#include "engine/object/RefVisitor.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/services/Services.hpp"
#include "engine/storage/SettingsStore.hpp"
#include "engine/ui/UiControls.hpp"

namespace engine {
namespace {

float SaneFrameTime(float frameTime, SceneLog& log) {
  if (!std::isfinite(frameTime) || frameTime < 0.0f) {
    log.Warning("frame time " + std::to_string(frameTime) + " s is not a time; running the frame with 0 s");
    return 0.0f;
  }
  if (frameTime > Scene::kMaxFrameTime) {
    log.Warning("frame time " + std::to_string(frameTime) + " s is too long; clamped to 0.1 s");
    return Scene::kMaxFrameTime;
  }
  return frameTime;
}

// Points a fresh copy's references into the copied tree.
class CopyRemapper : public RefVisitor {
 public:
  explicit CopyRemapper(const CloneMap& map) : map_(map) {}

 private:
  void Visit(const RefField& field) override { field.Remap(map_); }
  const CloneMap& map_;
};

// Logs "Class.field is not wired in the scene" for each required reference left empty, and keeps
// the lines.
class WiringCheck : public RefVisitor {
 public:
  void Check(Component& component) {
    checked_ = &component;
    component.VisitRefs(*this);
  }
  const std::vector<std::string>& faults() const { return faults_; }

 private:
  void Visit(const RefField& field) override {
    if (field.wiring != Wiring::Required || field.IsSet()) return;
    const std::string index = field.index == RefField::kSingle ? "" : "[" + std::to_string(field.index) + "]";
    Report(std::string(field.name) + index, "");
  }
  void VisitList(std::string_view name, size_t size, Wiring wiring) override {
    if (wiring == Wiring::Required && size == 0) Report(std::string(name), " (the list is empty)");
  }
  // The class is named only for a fault: finding a name costs more than the whole check.
  void Report(const std::string& field, const char* detail) {
    const std::string& object = checked_->gameObject().name;
    faults_.push_back(checked_->ClassName() + "." + field + " is not wired in the scene" + detail + " (object '" +
                      object + "')");
    Log::Error(faults_.back(), object);
  }

  std::vector<std::string> faults_;
  const Component* checked_ = nullptr;
};

// Hands the provided component to each empty reference of its kind.
class KindWiring : public RefVisitor {
 public:
  KindWiring(const std::type_info& kind, const std::function<Component&()>& provide) : kind_(kind), provide_(provide) {}

 private:
  void Visit(const RefField& field) override {
    if (field.IsSet() || !field.Holds(kind_)) return;
    if (!provided_) provided_ = &provide_();
    field.Set(*provided_);
  }

  const std::type_info& kind_;
  const std::function<Component&()>& provide_;
  Component* provided_ = nullptr;
};

}  // namespace

Scene::Scene(PlatformPorts ports)
    : ports_(std::move(ports)),
      physics_(std::make_unique<Physics2D>(*this)),
      controls_(std::make_unique<UiControls>()),
      animators_(std::make_unique<Animators>()),
      audio_(std::make_unique<AudioOut>()),
      services_(std::make_unique<Services>(*this)) {
  audio_->SetDevice(ports_.audio);
}

Scene::~Scene() {
  // Tear down like a scene unload: every live object gets its disable and destroy steps.
  for (GameObject* root : RootObjects()) Destroy(*root);
  objects_.clear();
  components_.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& object = *objects_.back();
  if (parent) object.transform().SetParent(parent, false);
  return object;
}

void Scene::Awaken() {
  CheckWiring();
  awake_ = true;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c->IsAlive() && !c->awake_ && c->gameObject().activeInHierarchy()) Activate(*c);
  }
}

// By index: providing may lay out more components, which are wired too.
void Scene::WireByKind(const std::type_info& kind, const std::function<Component&()>& provide) {
  KindWiring wiring(kind, provide);
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c->IsAlive() && !c->awake_) c->VisitRefs(wiring);
  }
}

// Only what is being laid out is checked: components already awake (those that survived a scene
// change) may rightly hold references the change emptied.
void Scene::CheckWiring() const {
  WiringCheck check;
  for (Component* c : components_) {
    if (c->IsAlive() && !c->awake_) check.Check(*c);
  }
  if (check.faults().empty()) return;
  std::string what = "the scene data left references empty:";
  for (const std::string& fault : check.faults()) what += "\n  " + fault;
  throw SceneWiringError(what);
}

void Scene::OnComponentAdded(Component& component) {
  component.stepOrder_ = nextStepOrder_++;
  components_.push_back(&component);
  Relist(component);
  component.OnAttach();
  if (awake_ && component.gameObject().activeInHierarchy()) Activate(component);
}

// On-creation step the first time the object is active, then the when-enabled step.
void Scene::Activate(Component& component) {
  if (!component.awake_) {
    component.awake_ = true;
    component.Awake();
  }
  if (component.IsAlive() && component.enabled_ && component.gameObject().activeInHierarchy()) component.OnEnable();
}

void Scene::Deactivate(Component& component) {
  if (component.awake_ && component.enabled_) component.OnDisable();
  routines_.StopOwnedBy(component);
}

void Scene::OnActivityChanged(GameObject& object) {
  for (const auto& component : object.components_) Relist(*component);
}

void Scene::Relist(Component& component) {
  // Started, with no step of its own and in no list: no change of its state can list it.
  if (component.started_ && !component.hasUpdate_ && !component.hasLateUpdate_ && !component.inStarting_ &&
      !component.inUpdating_ && !component.inLateUpdating_) {
    return;
  }
  const bool live = component.IsActiveAndEnabled();
  const auto keep = [&](StepList<Component>& list, bool& listed, bool in) {
    if (in == listed) return;
    listed = in;
    if (in) {
      list.Insert(component);
    } else {
      list.Remove(component);
    }
  };
  keep(starting_, component.inStarting_, live && !component.started_);
  keep(updating_, component.inUpdating_, live && component.started_ && component.hasUpdate_);
  keep(lateUpdating_, component.inLateUpdating_, live && component.started_ && component.hasLateUpdate_);
}

void Scene::OnCollidersMoved(GameObject& object) { physics_->Moved(object); }

void Scene::OnActiveInHierarchyChanged(GameObject& root, bool nowActive) {
  if (awake_) PropagateActivation(root, nowActive);
}

// Walks the tree in place (no list is built, so spawning from the pool allocates nothing).
// Hooks may change the tree; only what still has the state this change gave it is acted on.
void Scene::PropagateActivation(GameObject& object, bool nowActive, bool leaving) {
  if (!object.IsAlive()) return;
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (!c.IsAlive() || (!leaving && object.activeInHierarchy() != nowActive)) continue;
    if (nowActive) {
      Activate(c);
    } else {
      Deactivate(c);
    }
  }
  for (int i = 0; i < object.transform().childCount(); ++i) {
    GameObject& child = object.transform().GetChild(i).gameObject();
    if (child.activeSelf()) PropagateActivation(child, nowActive, leaving);  // a switched-off child is unaffected
  }
}

GameObject& Scene::Instantiate(const GameObject& original, Transform* parent) {
  CloneMap map;
  std::vector<std::pair<const GameObject*, GameObject*>> pairs;
  // Copy the tree without attaching components yet, so no hook runs on a half-made copy.
  std::function<GameObject&(const GameObject&, Transform*)> copyTree = [&](const GameObject& source,
                                                                           Transform* copyParent) -> GameObject& {
    GameObject& copy = CreateObject(source.name, nullptr);
    copy.tag = source.tag;
    copy.layer = source.layer;
    copy.active_ = source.active_;
    copy.RefreshActivity();
    copy.transform().SetLocalPosition(source.transform().localPosition);
    copy.transform().SetLocalEulerAngles(source.transform().localEulerAngles);
    copy.transform().SetLocalScale(source.transform().localScale);
    if (copyParent) copy.transform().SetParent(copyParent, false);
    map.AddObject(source, copy);
    pairs.emplace_back(&source, &copy);
    for (int i = 0; i < source.transform().childCount(); ++i) {
      copyTree(source.transform().GetChild(i).gameObject(), &copy.transform());
    }
    return copy;
  };
  GameObject& root = copyTree(original, nullptr);
  if (parent) root.transform().SetParent(parent, false);

  std::vector<std::pair<GameObject*, std::unique_ptr<Component>>> clones;
  for (auto [source, copy] : pairs) {
    for (const auto& c : source->components_) {
      if (!c->IsAlive()) continue;
      auto clone = c->Clone();
      map.AddComponent(*c, *clone);
      clones.emplace_back(copy, std::move(clone));
    }
  }
  CopyRemapper remapper(map);
  for (auto& [copy, clone] : clones) clone->VisitRefs(remapper);
  for (auto& [copy, clone] : clones) copy->Attach(std::move(clone));
  return root;
}

void Scene::Destroy(GameObject& object) {
  if (!object.IsAlive()) return;
  // A destroyed object leaves like a deactivated one: when-disabled steps, routines stopped.
  if (awake_ && object.activeInHierarchy()) PropagateActivation(object, false, true);
  object.transform().Detach();
  DestroyTree(object);
}

void Scene::DestroyTree(GameObject& object) {
  for (int i = 0; i < object.transform().childCount(); ++i) DestroyTree(object.transform().GetChild(i).gameObject());
  for (auto& c : object.components_) {
    if (!c->IsAlive()) continue;
    routines_.StopOwnedBy(*c);
    delayedCalls_.CancelAll(*c);
    if (c->awake_) c->OnDestroy();
    c->OnDetach();
    c->EndLifetime();
    Relist(*c);
  }
  object.EndLifetime();
  hasDestroyed_ = true;
}

void Scene::FreeDestroyed() {
  if (!hasDestroyed_) return;
  hasDestroyed_ = false;
  std::erase_if(components_, [](const Component* c) { return !c->IsAlive(); });
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); });
}

void Scene::ChangeScene(const std::function<void(Scene&)>& build) {
  for (GameObject* root : RootObjects()) {
    if (!root->survivesSceneChange) Destroy(*root);
  }
  // Inside a frame the old objects are freed at its end, like any destroyed object, so the
  // frame's passes never see their lists shrink.
  if (!stepping_) FreeDestroyed();
  awake_ = false;
  build(*this);
  Awaken();
}

GameObject* Scene::Find(std::string_view name) const {
  for (const auto& o : objects_) {
    if (o->IsAlive() && o->name == name && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_) {
    if (o->IsAlive() && !o->transform().parent()) roots.push_back(o.get());
  }
  return roots;
}

void Scene::Step(float frameTime) {
  if (!awake_) Awaken();
  stepping_ = true;
  deltaTime_ = SaneFrameTime(frameTime, log_);
  time_ += deltaTime_;
  ++frameCount_;

  // 0. services that run on game time move on (an advertisement's countdown ends here)
  services_->Advance(deltaTime_);
  // 1. first-frame steps of components that have not had one yet, those added meanwhile too
  starting_.ForEach(std::numeric_limits<uint64_t>::max(), [this](Component& c) {
    c.started_ = true;
    Relist(c);
    c.Start();
  });
  // then the frame's input: pointer events and commands queued by the platform, in the order
  // they came; no control is pressed before its component's first frame has run
  if (onInput) onInput();
  // 2. each-frame steps, in the order the components were created; components created during
  // the pass wait for the next frame (they have not had their first one yet anyway)
  updating_.ForEach(nextStepOrder_, [this](Component& c) {
    c.Update();
    if (!c.hasUpdate_) Relist(c);
  });
  // 3. delayed calls that have come due (most frames have none waiting at all)
  if (delayedCalls_.AnyPending()) {
    delayedCalls_.RunDue(time_, frameCount_, [this](const Component& owner, std::string_view name) {
      if (traceSink) Trace("call:" + owner.ClassName() + "." + std::string(name));
    });
  }
  // 4. routines waiting for the next frame
  routines_.ResumeNextFrame(frameCount_);
  // 5. after-update steps
  lateUpdating_.ForEach(nextStepOrder_, [this](Component& c) {
    c.LateUpdate();
    if (!c.hasLateUpdate_) Relist(c);
  });
  // 6. trigger-entry contacts from the positions as they now stand
  physics_->DispatchTriggers();
  // 7. animators advance and fire their events
  animators_->Advance(deltaTime_);
  // 8. the platform draws; routines waiting for the end of the frame resume
  if (ports_.draw) ports_.draw();
  routines_.ResumeEndOfFrame(frameCount_);
  // 9. destroyed objects are freed
  stepping_ = false;
  FreeDestroyed();
  keyboard_.EndFrame();
}

Camera* Scene::mainCamera() const {
  for (Camera* camera : cameras_) {
    if (camera->IsAlive() && camera->gameObject().CompareTag("MainCamera") && camera->IsActiveAndEnabled()) {
      return camera;
    }
  }
  return nullptr;
}

SettingsStore& Scene::settings() {
  if (!settings_) settings_ = std::make_shared<SettingsStore>(DataFile("settings.json"), dataDurability());
  return *settings_;
}

void Scene::SetSettings(std::shared_ptr<SettingsStore> store) { settings_ = std::move(store); }

}  // namespace engine
