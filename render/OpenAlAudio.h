// The sound device through OpenAL: clips become buffers the first time they are played (again
// when the registry replaces a clip in place), and each one-shot takes a free source from a small
// pool, or the one that started longest ago when all are sounding.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace crease::render {

class OpenAlAudioBackend : public AudioBackend {
 public:
  // The default device, or null with `error` set when there is none: the caller plays silence.
  static std::unique_ptr<OpenAlAudioBackend> Open(std::string& error);
  ~OpenAlAudioBackend() override;
  OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
  OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

  void PlayOneShot(const AudioClip& clip, float volume) override;
  void SetMasterVolume(float volume) override;

 private:
  struct Device;
  struct Buffer {
    unsigned id = 0;
    const float* samples = nullptr;  // the clip's sample storage when uploaded
    std::size_t count = 0;
    int rate = 0;
  };
  explicit OpenAlAudioBackend(std::unique_ptr<Device> device);
  unsigned BufferOf(const AudioClip& clip);

  std::unique_ptr<Device> device_;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  std::vector<unsigned> retired_;  // buffers of replaced clips, perhaps still sounding
  std::vector<unsigned> sources_;
  std::vector<std::uint64_t> startedAt_;  // per source, a play counter for stealing the oldest
  std::uint64_t plays_ = 0;
};

}  // namespace crease::render
