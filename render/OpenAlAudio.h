// The sound device through OpenAL: clips become buffers the first time they are played (again
// when the registry replaces a clip in place), and each one-shot takes a free source from a small
// pool, or the one that started longest ago when all are sounding. Opening the device takes a
// while, so the game opens it on a thread beside the window's start.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace crease::render {

class OpenAlAudioBackend : public AudioBackend {
 public:
  // The default device, or null with `error` set when there is none: the caller plays silence.
  static std::unique_ptr<OpenAlAudioBackend> Open(std::string& error);
  // A backend at once, whose device opens on a thread of its own while the window starts: sounds
  // asked for before it is ready are not played, and when no device opens it stays silent (with
  // one log line).
  static std::unique_ptr<AudioBackend> OpenInBackground();
  ~OpenAlAudioBackend() override;
  OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
  OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

  void PlayOneShot(const AudioClip& clip, float volume) override;
  void SetMasterVolume(float volume) override;

 private:
  friend class BackgroundAudioBackend;
  struct Device;
  // Open without touching the environment, so it may run on any thread.
  static std::unique_ptr<OpenAlAudioBackend> OpenDevice(std::string& error);
  struct Buffer {
    unsigned id = 0;
    const std::int16_t* samples = nullptr;  // the clip's sample storage when uploaded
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

// Stands in for the device until its opening thread is done, then hands every call to it. Every
// call comes from the thread that made it; the opener's result is read only after joining it.
class BackgroundAudioBackend : public AudioBackend {
 public:
  BackgroundAudioBackend();
  ~BackgroundAudioBackend() override;
  BackgroundAudioBackend(const BackgroundAudioBackend&) = delete;
  BackgroundAudioBackend& operator=(const BackgroundAudioBackend&) = delete;

  void PlayOneShot(const AudioClip& clip, float volume) override;
  void SetMasterVolume(float volume) override;
  // Waits for the opening to end; true when a device opened.
  bool WaitUntilOpen();

 private:
  AudioBackend* Ready();
  void Take();

  std::thread opener_;
  std::atomic<bool> done_{false};
  std::unique_ptr<OpenAlAudioBackend> opened_;
  std::string error_;
  float volume_ = 1;
};

}  // namespace crease::render
