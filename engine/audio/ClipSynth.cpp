#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace crease {
namespace {

constexpr double kTau = 6.283185307179586;

// xorshift32: a fixed sequence, independent of the game's random service (which tests script).
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 1) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;  // -1..1
  }

 private:
  std::uint32_t state_;
};

class Buffer {
 public:
  Buffer(int rate, double seconds)
      : rate_(rate), samples_(static_cast<std::size_t>(std::ceil(seconds * rate)), 0.0f) {}

  std::size_t Index(double seconds) const {
    return std::min(samples_.size(), static_cast<std::size_t>(std::max(0.0, seconds) * rate_));
  }
  double TimeOf(std::size_t i) const { return static_cast<double>(i) / rate_; }

  // A sine that starts at `start` and dies away with time constant `decay`; it ends after
  // `duration` seconds with a short fade so the cut does not click.
  void Tone(double start, double freq, float amp, double decay, double duration = 1e9) {
    const std::size_t from = Index(start);
    const std::size_t to = Index(start + duration);
    for (std::size_t i = from; i < to; ++i) {
      const double t = TimeOf(i) - start;
      const double fade = std::min(1.0, (start + duration - TimeOf(i)) / 0.005);
      samples_[i] += static_cast<float>(amp * std::exp(-t / decay) * std::sin(kTau * freq * t) * fade);
    }
  }

  // White noise through a one-pole low-pass (`smooth` 1: none), dying away with `decay`.
  void NoiseBurst(double start, float amp, double decay, Noise& noise, float smooth = 1.0f) {
    float filtered = 0;
    for (std::size_t i = Index(start); i < samples_.size(); ++i) {
      const double t = TimeOf(i) - start;
      const double env = std::exp(-t / decay);
      if (env < 1e-4) {
        break;
      }
      filtered += smooth * (noise.Next() - filtered);
      samples_[i] += static_cast<float>(amp * env) * filtered;
    }
  }

  std::vector<float>& samples() { return samples_; }

  // Fades the last few milliseconds out and scales the loudest sample to `peak`.
  AudioClip Finish(std::string name, float peak) {
    const std::size_t fade = std::min(samples_.size(), static_cast<std::size_t>(0.005 * rate_));
    for (std::size_t k = 0; k < fade; ++k) {
      samples_[samples_.size() - 1 - k] *= static_cast<float>(k) / static_cast<float>(fade);
    }
    float loudest = 0;
    for (float s : samples_) {
      loudest = std::max(loudest, std::abs(s));
    }
    if (loudest > 0) {
      for (float& s : samples_) {
        s *= peak / loudest;
      }
    }
    return AudioClip{std::move(name), rate_, ToPcm16(samples_)};
  }

 private:
  int rate_;
  std::vector<float> samples_;
};

// A knock of wood on leather: a click of noise over two or three damped resonances.
void Knock(Buffer& b, Noise& noise, double at, float amp, double low, double high) {
  b.NoiseBurst(at, 0.8f * amp, 0.004, noise);
  b.Tone(at, low, 0.5f * amp, 0.045);
  b.Tone(at, high, 0.7f * amp, 0.025);
  b.Tone(at, high * 2.0, 0.35f * amp, 0.012);
}

AudioClip Bat(int rate) {
  Buffer b(rate, 0.25);
  Noise noise(0xBA7u);
  Knock(b, noise, 0, 1.0f, 650, 1150);
  return b.Finish("bat", 0.9f);
}

AudioClip Stumps(int rate) {
  Buffer b(rate, 0.6);
  Noise noise(0x57u);
  Knock(b, noise, 0.000, 1.0f, 820, 1480);
  Knock(b, noise, 0.045, 0.6f, 760, 1390);
  Knock(b, noise, 0.110, 0.45f, 880, 1560);
  // The bails landing: small bright ticks.
  const double bails[][2] = {{0.20, 0.25}, {0.25, 0.2}, {0.29, 0.15}, {0.33, 0.1}};
  for (const auto& tick : bails) {
    b.Tone(tick[0], 3200, static_cast<float>(tick[1]), 0.008);
    b.NoiseBurst(tick[0], static_cast<float>(tick[1]), 0.003, noise);
  }
  return b.Finish("stumps", 0.9f);
}

AudioClip Click(int rate) {
  Buffer b(rate, 0.04);
  Noise noise(0xC11Cu);
  b.Tone(0, 1800, 1.0f, 0.006);
  b.NoiseBurst(0, 0.3f, 0.0015, noise);
  return b.Finish("click", 0.8f);
}

AudioClip Coin(int rate) {
  Buffer b(rate, 0.6);
  // Two rising notes, each with a touch of its octave for shine.
  b.Tone(0.00, 988, 0.6f, 0.12, 0.09);
  b.Tone(0.00, 1976, 0.15f, 0.06, 0.09);
  b.Tone(0.08, 1319, 0.7f, 0.18);
  b.Tone(0.08, 2638, 0.18f, 0.09);
  return b.Finish("coin", 0.85f);
}

AudioClip Spin(int rate) {
  Buffer b(rate, 1.4);
  Noise noise(0x5919u);
  double gap = 0.035;
  for (double t = 0; t < 1.3; t += gap, gap *= 1.12) {  // each tick a little later: slowing down
    b.Tone(t, 1500, 0.8f, 0.004);
    b.NoiseBurst(t, 0.3f, 0.002, noise);
  }
  return b.Finish("spin", 0.8f);
}

AudioClip Crowd(int rate) {
  const double seconds = 3.0;
  Buffer b(rate, seconds);
  Noise noise(0xC40Du);
  auto smoothstep = [](double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3 - 2 * x);
  };
  float roar1 = 0, roar2 = 0, voices = 0;
  auto& s = b.samples();
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = b.TimeOf(i);
    const float n = noise.Next();
    roar1 += 0.15f * (n - roar1);  // two low-pass stages: the deep roar
    roar2 += 0.15f * (roar1 - roar2);
    voices += 0.5f * (n - voices);  // brighter band: many voices at once
    const double swell = smoothstep(t / 0.5) * (1 - smoothstep((t - 1.8) / 1.2));
    const double wobble = 1 + 0.25 * std::sin(kTau * 2.3 * t) + 0.15 * std::sin(kTau * 3.7 * t + 1);
    s[i] = static_cast<float>(swell * wobble * (2.5 * roar2 + 0.6 * (voices - roar1)));
  }
  return b.Finish("crowd", 0.8f);
}

}  // namespace

const std::vector<std::string>& GeneratedClipNames() {
  static const std::vector<std::string> names{"bat", "crowd", "stumps", "click", "coin", "spin"};
  return names;
}

std::optional<AudioClip> SynthesizeClip(std::string_view name, int sampleRate) {
  const int rate = std::max(sampleRate, 8000);
  if (name == "bat") {
    return Bat(rate);
  }
  if (name == "crowd") {
    return Crowd(rate);
  }
  if (name == "stumps") {
    return Stumps(rate);
  }
  if (name == "click") {
    return Click(rate);
  }
  if (name == "coin") {
    return Coin(rate);
  }
  if (name == "spin") {
    return Spin(rate);
  }
  return std::nullopt;
}

void RegisterGeneratedClips() {
  for (const std::string& name : GeneratedClipNames()) {
    AudioClips::Add(*SynthesizeClip(name));
  }
}

}  // namespace crease
