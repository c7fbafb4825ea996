/*
 * Converts float samples to 16-bit PCM and keeps one process-wide list of clips, looked up by
 * name.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace crease {

std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples) {
  std::vector<std::int16_t> out;
  out.reserve(samples.size());
  for (float s : samples) {
    const float held = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);  // NaN is silence
    // 1.0 becomes 32767 and -1.0 becomes -32767, so the cast always fits.
    out.push_back(static_cast<std::int16_t>(std::lround(held * 32767.0f)));
  }
  return out;
}

std::vector<std::unique_ptr<AudioClip>>& AudioClips::Registry() {
  static std::vector<std::unique_ptr<AudioClip>> registry;
  return registry;
}

const AudioClip* AudioClips::Add(AudioClip clip) {
  for (auto& c : Registry()) {
    // A known name is overwritten in place, so pointers handed out earlier now see the new clip.
    if (c->name == clip.name) {
      *c = std::move(clip);
      return c.get();
    }
  }
  // Each clip has its own allocation, so its address survives the vector growing.
  Registry().push_back(std::make_unique<AudioClip>(std::move(clip)));
  return Registry().back().get();
}

const AudioClip* AudioClips::Load(std::string_view name) {
  for (auto& c : Registry()) {
    if (c->name == name) {
      return c.get();
    }
  }
  return nullptr;
}

std::vector<const AudioClip*> AudioClips::All() {
  std::vector<const AudioClip*> out;
  for (auto& c : Registry()) {
    out.push_back(c.get());
  }
  return out;
}

void AudioClips::Clear() {
  // Destroys the clips, so pointers from Add, Load or All dangle afterwards.
  Registry().clear();
}

}  // namespace crease
