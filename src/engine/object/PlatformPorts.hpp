#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/storage/Durability.hpp"

namespace engine {

class AudioDevice;
class GameServices;
class Haptics;
class SavesTransfer;
class ScreenshotShare;

// Everything a platform gives a scene, in one list: a new platform (a desktop, a phone's browser,
// the server's re-play, a film) fills in what it has and leaves the rest as it is. An empty port is
// always valid: the scene then keeps to itself (nothing on disk, no sound, nothing drawn, its own
// local services). The scene takes the list when it is made and reads it on the game's thread
// only; no port is called from inside another port.
//
// One thing a platform brings is not here: the phone page's write-through of saved files
// (engine/storage/SaveListener.hpp). It belongs to the file system the process writes to, which
// the page's outbox and tickets share with every scene, so the program sets it once before any
// scene is made.
struct PlatformPorts {
  // --- Files
  // Where the scene keeps what outlives a session: settings, the save file, the local board, the
  // shared screenshot. Created on the first write. Empty keeps nothing on disk (a re-play, a test).
  std::filesystem::path dataFolder{};
  // Durable syncs every save to the disk before it counts; Throwaway, for a folder deleted when
  // the session ends, skips the syncs (each save is still atomic).
  Durability dataDurability = Durability::Durable;

  // --- Sound
  // The device the scene's sounds play on. Called as sources start and stop and volumes change,
  // inside the frame: it must queue the work for its own audio thread, never block on it. Not
  // owned; it must outlive the scene. None: the game is silent and plays the same.
  AudioDevice* audio = nullptr;

  // --- Drawing
  // Draws the frame, once a frame after its logic and animators (before the routines waiting for
  // the frame's end). It only reads the scene: creating, moving or destroying anything, or writing
  // a setting, would make a run differ between a platform that draws and one that does not. None:
  // nothing is drawn (a re-play, the server).
  std::function<void()> draw{};

  // --- The outside world
  // Opens an address in the system's browser (the game's store page). Called from a press; it must
  // return at once and report its own failure (a log line), never throw. None: the address is
  // only logged.
  std::function<void(const std::string& url)> openAddress{};
  // The board and achievements the game reports to. None: the local board in the data folder.
  std::shared_ptr<GameServices> gameServices{};
  // Hands a screenshot and its words to the system's sharing (or saves it and says where). None:
  // a blank picture is written to the data folder and logged.
  std::shared_ptr<ScreenshotShare> screenshotShare{};
  // Sends the saves out as one file and brings them back. None: the game offers neither.
  std::shared_ptr<SavesTransfer> savesTransfer{};
  // The device's vibration, asked for in the frame; it must not wait for the motor. None: still.
  std::shared_ptr<Haptics> haptics{};
};

}  // namespace engine
