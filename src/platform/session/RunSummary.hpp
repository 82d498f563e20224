#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace platform::session {

// How one run of a session went.
struct RunSummary {
  int run = 0;
  uint64_t seed = 0;
  int score = 0;
  int diamonds = 0;
  int diamondsPlus = 0;
  uint64_t frames = 0;
  std::string death = "none";  // "height", "fall", or "none" when the session ended first
  bool secondChance = false;

  nlohmann::json ToJson() const {
    return {{"run", run},
            {"seed", seed},
            {"score", score},
            {"diamonds", diamonds},
            {"diamondsPlus", diamondsPlus},
            {"frames", frames},
            {"death", death},
            {"secondChance", secondChance}};
  }
};

}  // namespace platform::session
