// The game's sounds, synthesized: noise bursts, tones and envelopes from a fixed seed, so every
// run and every machine makes the same samples.
//
//   bat     the ball off the bat: a sharp wooden knock
//   crowd   a crowd's swell of cheering, a few seconds long
//   stumps  the stumps hit and the bails clattering
//   click   a short tick for buttons
//   coin    a two-note chime for coins and gems
//   spin    ticks slowing down, for a spinning wheel or tumbling dice
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace crease {

constexpr int kSynthSampleRate = 44100;

const std::vector<std::string>& GeneratedClipNames();

// The named clip, or nothing for a name that is not one of GeneratedClipNames().
std::optional<AudioClip> SynthesizeClip(std::string_view name, int sampleRate = kSynthSampleRate);

// Adds every generated clip to AudioClips; calling it again replaces them in place.
void RegisterGeneratedClips();

}  // namespace crease
