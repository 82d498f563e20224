#include "engine/object/GameObject.hpp"

#include "engine/object/Scene.hpp"

namespace engine {

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (!t->gameObject().active_) return false;
  }
  return IsAlive();
}

void GameObject::SetActive(bool value) {
  if (active_ == value || !IsAlive()) return;
  const bool wasActive = activeInHierarchy();
  active_ = value;
  if (wasActive != activeInHierarchy()) scene_->OnActiveInHierarchyChanged(*this, !wasActive);
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  Component& attached = *component;
  attached.gameObject_ = this;
  components_.push_back(std::move(component));
  scene_->OnComponentAdded(attached);
  return attached;
}

}  // namespace engine
