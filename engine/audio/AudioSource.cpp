/*
 * Drops one-shot requests from an unfit source and passes the rest to the backend.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"

namespace crease {

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
  if (oneShot == nullptr || mute || !isActiveAndEnabled()) {
    return;
  }
  const float v = volume * volumeScale;
  // A NaN product fails the comparison and becomes 0.
  Audio::backend().PlayOneShot(*oneShot, v > 0 ? std::min(v, 1.0f) : 0.0f);
}

}  // namespace crease
