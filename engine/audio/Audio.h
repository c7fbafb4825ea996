// The process's sound output: the backend every AudioSource plays through, and the master volume.
#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/AudioBackend.h"

namespace crease {

class Audio {
 public:
  // Replaces the backend (nullptr: a fresh null backend) and hands it the master volume.
  static void SetBackend(std::unique_ptr<AudioBackend> backend);
  static AudioBackend& backend();  // a null backend until one is set
};

// The master volume, as the player's sound setting sets it.
// Plays one of the generated clips ("click", "coin", "spin", ...) once through the current
// backend, making the clips on first use. An unknown name plays nothing.
void PlayGeneratedSound(std::string_view name);

struct AudioListener {
  static float volume();
  static void SetVolume(float value);  // held to 0..1; NaN reads as 0
};

}  // namespace crease
