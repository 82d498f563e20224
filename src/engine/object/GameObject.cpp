/*
 * Keeps each object's cached activity equal to its own flag combined with its parent's activity,
 * and tells the scene of changes. SetActive and a change of parent both end in RefreshActivity,
 * which carries the result down the tree.
 */
#include "engine/object/GameObject.hpp"

#include "engine/object/Scene.hpp"
#include "engine/physics/Physics2D.hpp"

namespace engine {

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool value) {
  if (active_ == value || !IsAlive()) return;
  const bool wasActive = activeInHierarchy();
  active_ = value;
  transform_.TellParentOfChange();
  RefreshActivity();
  // Reached once the whole subtree is refreshed, and skipped when an inactive parent hides the
  // change.
  if (wasActive != activeInHierarchy()) scene_->OnActiveInHierarchyChanged(*this, !wasActive);
}

void GameObject::RefreshActivity() {
  const Transform* parent = transform_.parent();
  const bool now = active_ && (!parent || parent->gameObject().activeInHierarchy_);
  // Children depend on this object only through this value, so an unchanged one ends the walk.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  scene_->OnActivityChanged(*this);
  for (Transform* child : transform_.children_) child->gameObject().RefreshActivity();
}

void GameObject::OnParentChanged() {
  RefreshActivity();
  scene_->physics().ParentChanged();
}

void GameObject::OnMoved() {
  if (!colliders_.empty()) scene_->OnCollidersMoved(*this);
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  Component& attached = *component;
  // The owner is set before the scene is told, since the component reaches its scene and transform
  // through it.
  attached.gameObject_ = this;
  components_.push_back(std::move(component));
  scene_->OnComponentAdded(attached);
  return attached;
}

}  // namespace engine
