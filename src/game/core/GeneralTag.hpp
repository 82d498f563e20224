/*
 * Holds tag names as strings, so that code can name a member instead of repeating a literal. Being
 * inline statics, they are one object each across all units that include the header.
 */
#pragma once

#include <string>

namespace game {

// Tag names, each equal to its own name.
struct GeneralTag {
  // The tags WallBot, WallTop and Coin are not in this list; the player code compares against
  // literals for them.
  static inline const std::string Untagged = "Untagged";
  static inline const std::string Player = "Player";
  static inline const std::string Respawn = "Respawn";
  static inline const std::string GameController = "GameController";
  static inline const std::string Corner = "Corner";
  static inline const std::string GlideWall = "GlideWall";
  static inline const std::string GlideWallAbove = "GlideWallAbove";
  static inline const std::string RightWall = "RightWall";
  static inline const std::string LeftWall = "LeftWall";
  static inline const std::string TopWall = "TopWall";
  static inline const std::string BotWall = "BotWall";
  static inline const std::string DestroyBullet = "DestroyBullet";
  static inline const std::string CheckEdge = "CheckEdge";
  static inline const std::string Enemy = "Enemy";
  static inline const std::string ItemImmortal = "ItemImmortal";
  static inline const std::string ItemInvisible = "ItemInvisible";
  static inline const std::string ItemDefense = "ItemDefense";
  static inline const std::string ItemUltimate = "ItemUltimate";
};

}  // namespace game
