#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// Which layer number (0 to 31) a layer name stands for: scene data.
class LayerNames {
 public:
  void Set(std::string name, int layer) { layers_[std::move(name)] = layer & 31; }
  // -1 for a name the scene does not define.
  int NameToLayer(std::string_view name) const {
    const auto it = layers_.find(name);
    return it == layers_.end() ? -1 : it->second;
  }
  // The mask holding just the named layer's bit: 1 << (layer AND 31).
  uint32_t MaskOf(std::string_view name) const { return 1u << (static_cast<unsigned>(NameToLayer(name)) & 31u); }

 private:
  std::map<std::string, int, std::less<>> layers_;
};

}  // namespace engine
