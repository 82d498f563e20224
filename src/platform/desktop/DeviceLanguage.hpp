#pragma once

#include "content/Words.hpp"

namespace desktop {

// The language the device is set to, when the game speaks it; English otherwise. A desktop reads
// its locale (LC_ALL, then LC_MESSAGES, then LANG, as the C library would); a phone's page the
// browser's languages in the player's order.
content::Language DeviceLanguage();

}  // namespace desktop
