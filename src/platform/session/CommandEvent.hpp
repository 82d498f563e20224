#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace content {
struct MainScene;
}
namespace engine {
class Scene;
}

namespace platform::session {

// A command of a run that is not a pointer event: a key of the desktop's keyboard, or the close
// mark of a shown advertisement. It is dispatched inside the frame it belongs to, in the order it
// came among that frame's pointer events, so a replay meets it at the same point of the game.
struct CommandEvent {
  enum class Kind { MoveUp, MoveDown, ChangeRole, ToggleSound, CloseAd };

  uint64_t frame = 0;  // 1 for the first frame of the run
  Kind kind = Kind::MoveUp;

  static const char* Name(Kind kind);
  static std::optional<Kind> KindNamed(std::string_view name);

  // The moves and the change of role act only while the touch input would, as a swipe or a tap does.
  void ApplyTo(engine::Scene& scene, const content::MainScene& main) const;

  friend bool operator==(const CommandEvent&, const CommandEvent&) = default;
};

}  // namespace platform::session
