// Sounds as sample data: mono, float samples in -1..1, with their rate. Clips live in a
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
  std::vector<float> samples;

  double length() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0; }
};

// The samples as signed 16-bit PCM, the format every sound device takes.
std::vector<std::int16_t> ToPcm16(const AudioClip& clip);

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
