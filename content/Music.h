// The three loopable music tracks, rendered as stereo buffers whose end flows
// seamlessly into their start.
#pragma once

#include "content/Synth.h"

namespace content {

synth::Stereo musicWelcome();  // calm, for the title screen
synth::Stereo musicGameplay(); // lively, for play
synth::Stereo musicUrgent();   // tense, when a chain nears its cave

} // namespace content
