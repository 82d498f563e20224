#include "platform/headless/Bot.hpp"

#include "platform/headless/Pilot.hpp"

namespace platform {

void Bot::Play(uint64_t /*frame*/, Pilot& /*pilot*/) {}

}  // namespace platform
