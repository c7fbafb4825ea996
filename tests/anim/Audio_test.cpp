/*
 * Checks the sound code without playing anything: the synthesized clips and their registry, the
 * conversion to 16-bit samples, and how AudioSource and AudioListener pass volumes on. The source
 * tests install a NullAudioBackend and read back what it recorded. Backend, master volume and clip
 * registry are shared by the whole process, so tests put them back when done.
 */
#include <cmath>
#include <limits>
#include <memory>

#include "common/EngineFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"

namespace crease {
namespace {

TEST(ClipSynthTest, EveryGeneratedClipIsRepeatableAudibleAndInRange) {
  for (const std::string& name : GeneratedClipNames()) {
    SCOPED_TRACE(name);
    const auto clip = SynthesizeClip(name);
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->name, name);
    EXPECT_EQ(clip->sampleRate, kSynthSampleRate);
    EXPECT_GT(clip->length(), 0.02);
    EXPECT_LT(clip->length(), 4.0);
    // An int can hold 32768, the size of the lowest 16-bit sample, so the upper bound below really
    // rules that sample out.
    int peak = 0;
    for (std::int16_t s : clip->samples) {
      peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    EXPECT_GT(peak, 32767 / 2);
    EXPECT_LE(peak, 32767);
    EXPECT_LE(std::abs(static_cast<int>(clip->samples.back())), 33) << "ends faded, with no click";
    EXPECT_EQ(SynthesizeClip(name)->samples, clip->samples) << "same samples every time";
  }
  EXPECT_NE(SynthesizeClip("bat")->samples, SynthesizeClip("stumps")->samples);
  EXPECT_EQ(SynthesizeClip("applause"), std::nullopt);
}

TEST(ClipSynthTest, RegisteringAgainKeepsThePointers) {
  RegisterGeneratedClips();
  const AudioClip* bat = AudioClips::Load("bat");
  ASSERT_NE(bat, nullptr);
  // A copy, because `bat` points into the registry and would show any change made by the second
  // registration.
  const std::vector<std::int16_t> samples = bat->samples;
  RegisterGeneratedClips();
  EXPECT_EQ(AudioClips::Load("bat"), bat);
  EXPECT_EQ(bat->samples, samples);
  // Equal counts show that registering twice added no duplicates.
  EXPECT_EQ(AudioClips::All().size(), GeneratedClipNames().size());
  EXPECT_EQ(AudioClips::Load("missing"), nullptr);
  AudioClips::Clear();
}

TEST(AudioClipTest, Pcm16IsHeldToRangeAndNaNIsSilence) {
  const std::vector<float> samples{0, 1, -1, 2, -2, 0.5f, std::numeric_limits<float>::quiet_NaN()};
  // Full scale is 32767 both ways, so -1 gives -32767 and not -32768. 0.5 gives 16383.5, which
  // rounds up to 16384.
  EXPECT_EQ(ToPcm16(samples), (std::vector<std::int16_t>{0, 32767, -32767, 32767, -32767, 16384, 0}));
}

class AudioSourceTest : public testing::EngineTest {
 protected:
  AudioSourceTest() {
    auto owned = std::make_unique<NullAudioBackend>();
    // Audio takes ownership on the next line, so the raw pointer is taken first and is valid only
    // while this backend stays installed.
    backend = owned.get();
    Audio::SetBackend(std::move(owned));
    source = engine->CreateObject("Sound")->AddComponent<AudioSource>();
  }
  ~AudioSourceTest() override {
    AudioListener::SetVolume(1);
    Audio::SetBackend(nullptr);
  }

  NullAudioBackend* backend = nullptr;
  AudioSource* source = nullptr;
  AudioClip bat{"bat", 8000, {16384}};
};

TEST_F(AudioSourceTest, OneShotsReachTheBackendWithTheSourceVolume) {
  struct Case {
    float volume;
    float scale;
    float expected;
  };
  // Volume times scale, held to 0 to 1: 0.8 x 2 = 1.6 becomes 1, and -1 becomes 0.
  for (const Case& c : {Case{1, 1, 1}, Case{0.5f, 0.5f, 0.25f}, Case{0.8f, 2, 1}, Case{-1, 1, 0}}) {
    source->volume = c.volume;
    source->PlayOneShot(&bat, c.scale);
    ASSERT_FALSE(backend->played.empty());
    EXPECT_EQ(backend->played.back().clip, &bat);
    EXPECT_FLOAT_EQ(backend->played.back().volume, c.expected) << c.volume << " x " << c.scale;
  }
  // The play at volume 0 is counted too: it still reaches the backend.
  EXPECT_EQ(backend->played.size(), 4u);
}

TEST_F(AudioSourceTest, SilentWhenHiddenDisabledMutedOrWithoutAClip) {
  source->PlayOneShot(nullptr);
  source->mute = true;
  source->PlayOneShot(&bat);
  // Each switch is put back before the next is tried, so every call has a single reason to be
  // silent.
  source->mute = false;
  source->SetEnabled(false);
  source->PlayOneShot(&bat);
  source->SetEnabled(true);
  source->gameObject()->SetActive(false);
  source->PlayOneShot(&bat);
  EXPECT_TRUE(backend->played.empty());
}

TEST_F(AudioSourceTest, MasterVolumeIsHeldToRangeAndFollowsANewBackend) {
  struct Case {
    float set;
    float expected;
  };
  for (const Case& c : {Case{0.3f, 0.3f}, Case{2, 1}, Case{-0.5f, 0}, Case{std::nanf(""), 0}}) {
    AudioListener::SetVolume(c.set);
    EXPECT_EQ(AudioListener::volume(), c.expected);
    EXPECT_EQ(backend->masterVolume, c.expected);
  }
  // Set before the switch and not again, so the new backend can only get 0.4 from SetBackend
  // itself.
  AudioListener::SetVolume(0.4f);
  auto next = std::make_unique<NullAudioBackend>();
  NullAudioBackend* nextRaw = next.get();
  Audio::SetBackend(std::move(next));
  backend = nullptr;  // freed with the switch
  EXPECT_EQ(nextRaw->masterVolume, 0.4f);
  EXPECT_EQ(&Audio::backend(), nextRaw);
}

}  // namespace
}  // namespace crease
