/*
 * Holds the process's one sound backend and its master volume, both built on first use. The volume
 * is kept apart from the backend, so it outlives a replacement and is handed to each new one.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSynth.h"

namespace crease {
namespace {

std::unique_ptr<AudioBackend>& Backend() {
  static std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
  return backend;
}

float& MasterVolume() {
  static float volume = 1;
  return volume;
}

}  // namespace

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  Backend() = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  Backend()->SetMasterVolume(MasterVolume());
}

AudioBackend& Audio::backend() {
  return *Backend();
}

float AudioListener::volume() {
  return MasterVolume();
}

void AudioListener::SetVolume(float value) {
  // NaN fails the comparison and so becomes 0.
  MasterVolume() = value > 0 ? std::min(value, 1.0f) : 0.0f;
  Backend()->SetMasterVolume(MasterVolume());
}

void PlayGeneratedSound(std::string_view name) {
  const AudioClip* clip = AudioClips::Load(name);
  if (clip == nullptr) {
    // A missing clip triggers the generation, and the second lookup decides whether anything
    // plays.
    RegisterGeneratedClips();
    clip = AudioClips::Load(name);
  }
  if (clip != nullptr) {
    Audio::backend().PlayOneShot(*clip, 1.0f);
  }
}

}  // namespace crease
