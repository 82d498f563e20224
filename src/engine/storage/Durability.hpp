#pragma once

namespace engine {

// How hard a write works to outlast a crash or a power cut.
enum class Durability {
  // Synced to the disk before it counts: the player's own data.
  Durable,
  // Left to the system's cache: a folder that is deleted when its session ends anyway.
  Throwaway,
};

}  // namespace engine
