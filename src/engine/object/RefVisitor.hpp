#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/object/CloneMap.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"

namespace engine {

// Whether the scene data must set a reference before the scene is awakened. References a
// component takes for itself, or that may stay empty, are optional.
enum class Wiring { Required, Optional };

// One reference a component holds, without its type: its field's name, whether it is set, how to
// point it into a copied tree, and how to hand it a component of exactly its kind.
class RefField {
 public:
  static constexpr std::size_t kSingle = static_cast<std::size_t>(-1);

  template <class T>
  RefField(std::string_view fieldName, std::size_t position, Wiring fieldWiring, Ref<T>& ref)
      : name(fieldName),
        index(position),
        wiring(fieldWiring),
        ref_(&ref),
        isSet_([](const void* r) { return static_cast<bool>(*static_cast<const Ref<T>*>(r)); }),
        remap_([](void* r, const CloneMap& map) { map.Remap(*static_cast<Ref<T>*>(r)); }),
        kind_(&typeid(T)) {
    if constexpr (std::is_base_of_v<Component, T>) {
      set_ = [](void* r, Component& target) { *static_cast<Ref<T>*>(r) = static_cast<T*>(&target); };
    }
  }

  bool IsSet() const { return isSet_(ref_); }
  void Remap(const CloneMap& map) const { remap_(ref_, map); }
  bool Holds(const std::type_info& kind) const { return set_ && *kind_ == kind; }
  // Only for a component of exactly the kind it Holds.
  void Set(Component& target) const { set_(ref_, target); }

  std::string_view name;
  std::size_t index;  // the position in its list, or kSingle
  Wiring wiring;

 private:
  void* ref_;
  bool (*isSet_)(const void*);
  void (*remap_)(void*, const CloneMap&);
  const std::type_info* kind_;
  void (*set_)(void*, Component&) = nullptr;
};

// Walks the references of a component, which lists each of its fields once in VisitRefs. The
// scene walks them to check the scene data's wiring and to point a copy's references into the copy.
class RefVisitor {
 public:
  virtual ~RefVisitor() = default;

  template <class T>
  void operator()(std::string_view name, Ref<T>& ref, Wiring wiring = Wiring::Required) {
    Visit(RefField(name, RefField::kSingle, wiring, ref));
  }
  // A required list must hold at least one reference, and every one of them set.
  template <class T>
  void operator()(std::string_view name, std::vector<Ref<T>>& refs, Wiring wiring = Wiring::Required) {
    VisitList(name, refs.size(), wiring);
    for (std::size_t i = 0; i < refs.size(); ++i) Visit(RefField(name, i, wiring, refs[i]));
  }
  template <class T, std::size_t N>
  void operator()(std::string_view name, std::array<Ref<T>, N>& refs, Wiring wiring = Wiring::Required) {
    for (std::size_t i = 0; i < N; ++i) Visit(RefField(name, i, wiring, refs[i]));
  }

 protected:
  virtual void Visit(const RefField& field) = 0;
  virtual void VisitList(std::string_view /*name*/, std::size_t /*size*/, Wiring /*wiring*/) {}
};

}  // namespace engine
