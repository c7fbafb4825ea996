/*
 * Plays clips through OpenAL on a small pool of sources, taking one that is not playing or else
 * the one started longest ago. A clip's samples are uploaded on first use and found again by the
 * clip's address, with a new upload when its data pointer, count or rate differ. The device can
 * also be opened on a thread of its own: until that is done, the background backend drops sounds
 * and remembers just the master volume, then passes calls on.
 */
#if CREASE_HAS_WINDOW

#include "render/OpenAlAudio.h"

#include <al.h>
#include <alc.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "engine/Log.h"

namespace crease::render {

namespace {

constexpr std::size_t kSources = 16;

// Set on the thread that starts the opening, before it starts: the environment is not safe to
// change while another thread may read it.
void QuietenTheLibrary() {
  // The last argument, 0, leaves a value already set in the environment alone.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
}

// The sound libraries report every device they probe and fail on to stderr; on a machine with
// no sound card that is a screenful for a condition the game states in one log line.
ALCdevice* OpenQuietly() {
  std::fflush(stderr);
  // Keeps the real stderr under a second descriptor. The redirect happens only when both calls
  // succeed, since without the saved one there would be no way back.
  const int saved = dup(2);
  const int null = open("/dev/null", O_WRONLY);
  if (saved >= 0 && null >= 0) {
    dup2(null, 2);
  }
  ALCdevice* device = alcOpenDevice(nullptr);
  if (saved >= 0 && null >= 0) {
    dup2(saved, 2);
  }
  if (null >= 0) {
    close(null);
  }
  if (saved >= 0) {
    close(saved);
  }
  return device;
}

}  // namespace

struct OpenAlAudioBackend::Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  // The order matters: a context is released before it is destroyed, and destroyed before its
  // device closes. The null checks serve an opening that stopped halfway.
  ~Device() {
    alcMakeContextCurrent(nullptr);
    if (context != nullptr) {
      alcDestroyContext(context);
    }
    if (device != nullptr) {
      alcCloseDevice(device);
    }
  }
};

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(std::string& error) {
  QuietenTheLibrary();
  return OpenDevice(error);
}

// Leaves the environment alone, so it can run on the opener thread. The context must be current
// before the backend is built, because the constructor generates sources in it.
std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenDevice(std::string& error) {
  auto device = std::make_unique<Device>();
  device->device = OpenQuietly();
  if (device->device == nullptr) {
    error = "no sound device";
    return nullptr;
  }
  device->context = alcCreateContext(device->device, nullptr);
  if (device->context == nullptr || alcMakeContextCurrent(device->context) == ALC_FALSE) {
    error = "the sound device gave no context";
    return nullptr;
  }
  std::unique_ptr<OpenAlAudioBackend> backend(new OpenAlAudioBackend(std::move(device)));
  if (backend->sources_.empty()) {
    error = "the sound device gave no voices";
    return nullptr;
  }
  Log("sound: ", alcGetString(backend->device_->device, ALC_DEVICE_SPECIFIER));
  return backend;
}

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Device> device) : device_(std::move(device)) {
  for (std::size_t k = 0; k < kSources; ++k) {
    ALuint id = 0;
    // Clears any earlier error, so the check below sees only this call's.
    alGetError();
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) {
      break;  // fewer voices than asked for still play
    }
    sources_.push_back(id);
    startedAt_.push_back(0);
  }
}

// Sources go before buffers, as OpenAL refuses to delete a buffer still attached to a source. The
// context outlives both, since device_ is destroyed after this body.
OpenAlAudioBackend::~OpenAlAudioBackend() {
  for (ALuint s : sources_) {
    alSourceStop(s);
  }
  if (!sources_.empty()) {
    alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
  }
  for (auto& [clip, buffer] : buffers_) {
    alDeleteBuffers(1, &buffer.id);
  }
  if (!retired_.empty()) {
    alDeleteBuffers(static_cast<ALsizei>(retired_.size()), retired_.data());
  }
}

// Returns 0 when the clip cannot be played. Replaced buffers wait in retired_ until the
// destructor.
unsigned OpenAlAudioBackend::BufferOf(const AudioClip& clip) {
  Buffer& b = buffers_[&clip];
  if (b.id != 0 && b.samples == clip.samples.data() && b.count == clip.samples.size() &&
      b.rate == clip.sampleRate) {
    return b.id;
  }
  if (b.id != 0) {
    retired_.push_back(b.id);  // a buffer a source still plays cannot be refilled
  }
  b = {};
  if (clip.samples.empty() || clip.sampleRate <= 0) {
    return 0;
  }
  alGetError();
  alGenBuffers(1, &b.id);
  alBufferData(b.id, AL_FORMAT_MONO16, clip.samples.data(),
               static_cast<ALsizei>(clip.samples.size() * sizeof(std::int16_t)), clip.sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &b.id);
    b = {};
    return 0;
  }
  b.samples = clip.samples.data();
  b.count = clip.samples.size();
  b.rate = clip.sampleRate;
  return b.id;
}

void OpenAlAudioBackend::PlayOneShot(const AudioClip& clip, float volume) {
  const ALuint buffer = BufferOf(clip);
  if (buffer == 0 || sources_.empty()) {
    return;
  }
  std::size_t pick = 0;
  bool free = false;
  for (std::size_t k = 0; k < sources_.size(); ++k) {
    ALint state = 0;
    alGetSourcei(sources_[k], AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
      pick = k;
      free = true;
      break;
    }
  }
  if (!free) {
    // With starts {5, 3, 4}, index 1 is cut off and takes number 6 as the newest.
    pick =
        static_cast<std::size_t>(std::min_element(startedAt_.begin(), startedAt_.end()) - startedAt_.begin());
  }
  const ALuint s = sources_[pick];
  // A playing source does not accept another buffer, so it is stopped first.
  alSourceStop(s);
  alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(s, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
  alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);  // the game's sounds are not placed in space
  alSourcePlay(s);
  startedAt_[pick] = ++plays_;
}

void OpenAlAudioBackend::SetMasterVolume(float volume) {
  alListenerf(AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

std::unique_ptr<AudioBackend> OpenAlAudioBackend::OpenInBackground() {
  return std::make_unique<BackgroundAudioBackend>();
}

BackgroundAudioBackend::BackgroundAudioBackend() {
  QuietenTheLibrary();
  opener_ = std::thread([this] {
    opened_ = OpenAlAudioBackend::OpenDevice(error_);
    // Stored last, so once Ready sees it the join in Take has next to nothing to wait for.
    done_.store(true, std::memory_order_release);
  });
}

// The thread writes to members, so destruction waits for an opening still under way.
BackgroundAudioBackend::~BackgroundAudioBackend() {
  if (opener_.joinable()) {
    opener_.join();
  }
}

// Runs once: after the join opener_ is no longer joinable, which is what callers test. The context
// made current on the opener thread is current for the whole process, so it serves this thread
// too.
void BackgroundAudioBackend::Take() {
  opener_.join();
  if (opened_) {
    opened_->SetMasterVolume(volume_);
  } else {
    Log("sound: ", error_, "; playing silently");
  }
}

AudioBackend* BackgroundAudioBackend::Ready() {
  if (opener_.joinable()) {
    if (!done_.load(std::memory_order_acquire)) {
      return nullptr;  // still opening: never wait for it in a frame
    }
    Take();
  }
  // Null after a failed opening as well, which keeps the callers silent.
  return opened_.get();
}

// Blocks until the opening ends, whatever done_ says.
bool BackgroundAudioBackend::WaitUntilOpen() {
  if (opener_.joinable()) {
    Take();
  }
  return opened_ != nullptr;
}

void BackgroundAudioBackend::PlayOneShot(const AudioClip& clip, float volume) {
  if (AudioBackend* device = Ready()) {
    device->PlayOneShot(clip, volume);
  }
}

void BackgroundAudioBackend::SetMasterVolume(float volume) {
  // Stored before Ready is asked, so a volume set during the opening is there for Take to apply.
  volume_ = volume;
  if (AudioBackend* device = Ready()) {
    device->SetMasterVolume(volume);
  }
}

}  // namespace crease::render

#endif  // CREASE_HAS_WINDOW
