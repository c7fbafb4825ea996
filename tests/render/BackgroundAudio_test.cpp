// The sound device opening on its own thread: the game's calls never wait for it, and whatever
// the machine has (a device or none) every call is safe before, during and after the opening.
#include <gtest/gtest.h>

#if CREASE_HAS_WINDOW

#include "render/OpenAlAudio.h"

namespace crease::render {
namespace {

TEST(BackgroundAudioTest, CallsBeforeAndAfterTheDeviceOpensAreSafe) {
  AudioClip click{"click", 22050, std::vector<std::int16_t>(2205, 0)};
  for (int round = 0; round < 3; ++round) {
    BackgroundAudioBackend audio;
    // Straight away, while the opener may still run: the call returns without waiting.
    audio.SetMasterVolume(0.5f);
    audio.PlayOneShot(click, 0.2f);
    if (round == 1) {
      continue;  // dropped while still opening: the destructor waits for the opener
    }
    const bool open = audio.WaitUntilOpen();
    audio.PlayOneShot(click, 0.2f);
    audio.SetMasterVolume(0);
    EXPECT_EQ(open, audio.WaitUntilOpen());  // asking again changes nothing
  }
}

}  // namespace
}  // namespace crease::render

#endif
