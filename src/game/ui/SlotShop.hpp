/*
 * Holds the data of one shop entry, with its price, state flags, colours and sprite, and hands its
 * toggle to the reference visitor.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/object/Component.hpp"
#include "engine/object/Ref.hpp"
#include "engine/object/RefVisitor.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Toggle.hpp"

namespace game {

// One character of the shop.
class SlotShop : public engine::Cloneable<SlotShop> {
 public:
  static constexpr std::string_view kClassName = "SlotShop";
  int32_t price = 0;
  bool isBuyed = false;
  bool isActive = false;
  engine::Ref<engine::Toggle> buyed;
  std::array<engine::Color, 2> playerBehind{};  // the two trail colours
  engine::Sprite body;

  // The toggle is the one Ref among the fields, so it is the one name visited.
  void VisitRefs(engine::RefVisitor& refs) override { refs("buyed", buyed); }
};

}  // namespace game
