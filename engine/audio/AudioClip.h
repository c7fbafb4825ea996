// Sounds as sample data: mono, signed 16-bit samples (the format every sound device takes, and
// half the memory of floats), with their rate. Clips live in a
// process-wide registry by name and are generated at start (see ClipSynth.h), so the game ships
// no sound files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace crease {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<std::int16_t> samples;

  double length() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0; }
};

// Samples in -1..1 as signed 16-bit PCM: held to the range, NaN as silence.
std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples);

class AudioClips {
 public:
  // A clip of the same name is replaced in place, so pointers to it stay valid.
  static const AudioClip* Add(AudioClip clip);
  static const AudioClip* Load(std::string_view name);  // nullptr when there is none
  static std::vector<const AudioClip*> All();           // in the order they were added
  static void Clear();                                  // tests only

 private:
  static std::vector<std::unique_ptr<AudioClip>>& Registry();
};

}  // namespace crease
