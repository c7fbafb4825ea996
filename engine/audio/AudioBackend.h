// Where sounds go. The window build plays them on the sound device; headless runs, tests and a
// machine with no device use the null backend, which only remembers what it was asked to play.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace crease {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts one playing of the clip, over any already sounding. `volume` (0..1) is the source's;
  // the backend applies the master volume on top.
  virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
  virtual void SetMasterVolume(float volume) = 0;  // 0..1
};

class NullAudioBackend : public AudioBackend {
 public:
  struct Played {
    const AudioClip* clip;
    float volume;
  };

  void PlayOneShot(const AudioClip& clip, float volume) override { played.push_back({&clip, volume}); }
  void SetMasterVolume(float volume) override { masterVolume = volume; }

  std::vector<Played> played;
  float masterVolume = 1;
};

}  // namespace crease
