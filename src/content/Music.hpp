#pragma once

#include <memory>

#include "engine/audio/SampleStream.hpp"

namespace content {

// The game's two tunes, made as they play: a small band (pad, bass, arpeggio, a lead and, for
// the run, drums) over a round of chord progressions, phrase by phrase, with the arrangement, the
// arpeggio's figure and the lead's melody chosen afresh for each phrase by the tune's own fixed
// seed. The same tune always plays the same notes, never the game's random draws, and no stretch
// of it comes back the same.
std::unique_ptr<engine::SampleStream> TitleMusic();
std::unique_ptr<engine::SampleStream> RunMusic();

}  // namespace content
