#pragma once

#include <string>

namespace platform::server {

// The public page of the boards: all time and this week, or one player's places with ?player=ID,
// each row with a button that plays its run in the phone build served at `gameUrl`. The page
// reads the API from the browser, so it is the same text for every visitor.
std::string BoardsPage(const std::string& gameUrl);

}  // namespace platform::server
