#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/services/Picture.hpp"
#include "platform/film/FilmCut.hpp"
#include "platform/session/Replay.hpp"
#include "platform/session/SavedState.hpp"

namespace platform::film {

// One frame of a film: the game's frame number, its picture, and how long it stands on screen
// (the game time of the frames up to the next one the cut takes).
struct FilmFrame {
  uint64_t frame = 0;
  engine::Picture picture;
  double seconds = 0.0;
};

struct FilmSettings {
  int width = 540;
  int height = 960;
  FilmCut cut{};
  std::filesystem::path fontFile{};
  session::SavedState start{};  // what the replay's data folder holds as it begins
};

// Plays the replay as the headless runner does and draws each frame the cut takes with the game's
// own renderer, off-screen, handing it to `take` in order. The pictures are a function of the
// replay and the settings alone. Nothing when all went well, else why the film could not be made.
std::optional<std::string> FilmReplay(const session::Replay& replay, const FilmSettings& settings,
                                      const std::function<void(const FilmFrame&)>& take);

}  // namespace platform::film
