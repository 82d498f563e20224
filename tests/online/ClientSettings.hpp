#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/online/OnlineClient.hpp"

namespace online_test {

// The game's client of a server on loopback, trying again soon when it is not answered.
inline platform::online::OnlineSettings ClientSettings(int port, const std::filesystem::path& data, std::string name) {
  return {.server = "http://127.0.0.1:" + std::to_string(port),
          .dataFolder = data,
          .name = std::move(name),
          .retry = std::chrono::milliseconds(200)};
}

}  // namespace online_test
