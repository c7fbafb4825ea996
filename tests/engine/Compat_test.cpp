// What must come out the same on every platform: floats written as text (the portable stand-in
// against the standard library's own form), and the draws a seed gives.
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/compat/Charconv.h"

namespace crease {
namespace {

std::string Portable(float value) {
  char buf[64];
  const auto result = compat::portable::ToChars(buf, buf + sizeof buf, value);
  EXPECT_EQ(result.ec, std::errc{});
  return std::string(buf, result.ptr);
}

std::string Standard(float value) {
  char buf[64];
  const auto result = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, result.ptr);
}

TEST(CompatCharconv, PortableFloatTextIsTheStandardShortestForm) {
  const std::vector<float> cases = {
      0.0f,      -0.0f,       0.1f,  1.0f,        100.0f,  1e6f,          1e7f,
      123456.0f, 37.28512f,   -2.5f, 1e-5f,       0.0001f, 3.4028235e38f, 1.17549435e-38f,
      1e-45f,    16777216.0f, 0.3f,  2.0f / 3.0f, 1e10f,   123456789.0f};
  for (float v : cases) {
    EXPECT_EQ(Portable(v), Standard(v)) << v;
  }
  // A sweep over bit patterns across the whole range, both signs.
  for (std::uint32_t bits = 0; bits < 0x7f800000u; bits += 0x00012345u) {
    for (std::uint32_t sign : {0u, 0x80000000u}) {
      float v;
      const std::uint32_t pattern = bits | sign;
      std::memcpy(&v, &pattern, sizeof v);
      ASSERT_EQ(Portable(v), Standard(v)) << std::hex << pattern;
    }
  }
}

TEST(CompatCharconv, PortableDoubleReadingTakesWhatTheStandardTakes) {
  struct Case {
    const char* text;
    bool ok;
    std::size_t used;
  };
  const Case cases[] = {{"0.5", true, 3},   {"-12.25e2", true, 8}, {"3", true, 1},    {"1e", true, 1},
                        {"2.5x", true, 3},  {"+1", false, 0},      {" 1", false, 0},  {".5", true, 2},
                        {"-", false, 0},    {"", false, 0},        {"1e+3", true, 4}, {"abc", false, 0},
                        {"1e999", false, 5}};
  for (const Case& c : cases) {
    const std::size_t n = std::strlen(c.text);
    double portable = -1;
    double standard = -1;
    const auto p = compat::portable::FromChars(c.text, c.text + n, portable);
    const auto s = std::from_chars(c.text, c.text + n, standard);
    EXPECT_EQ(p.ec == std::errc{}, c.ok) << c.text;
    EXPECT_EQ(p.ec, s.ec) << c.text;
    if (c.ok) {
      EXPECT_EQ(static_cast<std::size_t>(p.ptr - c.text), c.used) << c.text;
      EXPECT_EQ(p.ptr, s.ptr) << c.text;
      EXPECT_EQ(portable, standard) << c.text;
    }
  }
}

// The dice a seed gives are the game's own draw over the 64-bit Mersenne Twister, so they are pinned
// here: a standard library that draws differently cannot change them.
TEST(CompatRandom, ASeedGivesTheSameDrawsEverywhere) {
  RandomService random(11);
  std::vector<int> dice;
  for (int i = 0; i < 12; ++i) {
    dice.push_back(random.Range(0, 5));
  }
  EXPECT_EQ(dice, (std::vector<int>{3, 1, 5, 1, 4, 2, 4, 5, 3, 3, 4, 2}));
  RandomService wide(11);
  EXPECT_EQ(wide.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()), -1483881485);
  RandomService unit(11);
  const float f = unit.Range(0.0f, 1.0f);
  EXPECT_GE(f, 0.0f);
  EXPECT_LT(f, 1.0f);
  EXPECT_EQ(f, 0.165713072f);
}

TEST(CompatRandom, EveryFaceComesUpAboutEquallyOften) {
  RandomService random(3);
  int counts[6] = {};
  for (int i = 0; i < 60000; ++i) {
    ++counts[random.Range(0, 5)];
  }
  for (int c : counts) {
    EXPECT_NEAR(c, 10000, 400);
  }
}

}  // namespace
}  // namespace crease
