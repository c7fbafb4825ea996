// A scene object's voice: plays clips through the current audio backend.
#pragma once

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

namespace crease {

class AudioSource : public Component {
 public:
  const AudioClip* clip = nullptr;  // the source's own sound, for PlayOneShot(clip)
  float volume = 1;                 // 0..1, under the master volume
  bool mute = false;

  // Plays the clip once at volume * volumeScale (held to 0..1), over anything already sounding.
  // A source that is not active and enabled, or muted, stays silent; so does a null clip.
  void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);
};

}  // namespace crease
