/*
 * Exercises the record reader and writer on small records that combine the member types: numbers,
 * strings, flags, nested records and lists of these. Most tests write a record with ToJson, read
 * it back with FromJson and compare, or feed hand-written text and expect either a record or none.
 * Reading is strict, so one wrong type, bad byte or excess level refuses the whole text. Writing
 * is lenient, and replaces what JSON cannot carry so that its output can be read again.
 */
#include "engine/json/Record.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace crease {
namespace {

struct Inner {
  int id = 0;
  std::string label;
  bool operator==(const Inner&) const = default;
  CREASE_RECORD(Inner, id, label)
};

// Names out of alphabetical order, so a writer that sorts members is caught.
struct Sample {
  // The defaults here and below are partly non-zero, so a member that kept its default can be told
  // from one that was zeroed.
  int zeta = 7;
  std::string name = "default";
  bool on = false;
  float ratio = 0.5F;
  double precise = 0;
  std::vector<std::string> tags;
  std::vector<int> nums;
  Inner inner;
  std::vector<Inner> items;
  std::vector<std::vector<int>> grid;
  // std::vector<bool> hands out proxies instead of bool references, so its elements cannot be read
  // and written quite like those of the other lists.
  std::vector<bool> flags;
  std::vector<float> ratios;
  bool operator==(const Sample&) const = default;
  CREASE_RECORD(Sample, zeta, name, on, ratio, precise, tags, nums, inner, items, grid, flags, ratios)
};

// With no members at all, the writer must still produce a complete object.
struct Empty {
  CREASE_RECORD(Empty)
};

TEST(JsonRecord, WritesCompactMembersInDeclarationOrder) {
  EXPECT_EQ(ToJson(Inner{3, "x"}), R"({"id":3,"label":"x"})");
  EXPECT_EQ(ToJson(Empty{}), "{}");

  Sample s;
  s.zeta = -4;
  s.name = "Avi";
  s.on = true;
  // Must come out as 0.1; widening it to double first would give 0.10000000149 and more digits.
  s.ratio = 0.1F;
  s.precise = 2.5;
  s.tags = {"a", "b"};
  s.nums = {1, -2};
  s.inner = {9, "in"};
  s.items = {{1, "p"}, {2, "q"}};
  s.grid = {{1, 2}, {}};
  s.flags = {true, false};
  // The text keeps ".0" on whole floats and the sign of negative zero. The comparison of records
  // below cannot check that sign, because -0.0 == 0.0.
  s.ratios = {1.0F, -0.0F};
  EXPECT_EQ(ToJson(s),
            R"({"zeta":-4,"name":"Avi","on":true,"ratio":0.1,"precise":2.5,"tags":["a","b"],"nums":[1,-2],)"
            R"("inner":{"id":9,"label":"in"},"items":[{"id":1,"label":"p"},{"id":2,"label":"q"}],)"
            R"("grid":[[1,2],[]],"flags":[true,false],"ratios":[1.0,-0.0]})");
  EXPECT_EQ(FromJson<Sample>(ToJson(s)), s);
}

TEST(JsonRecord, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  // Member names are case-sensitive: "Zeta" counts as unknown, so zeta stays 7. The unknown
  // "extra" is skipped whole, yet its list is already at the third level, the deepest that Sample
  // allows.
  auto read = FromJson<Sample>(R"({"on":true,"extra":{"deep":[1,"x",null]},"nums":[5],"Zeta":99,"x":null})");
  ASSERT_TRUE(read);
  Sample expected;
  expected.on = true;
  expected.nums = {5};
  EXPECT_EQ(*read, expected);
  EXPECT_EQ(FromJson<Sample>("{}"), Sample{});
  // Missing members of a nested record keep that record's defaults too.
  auto nested = FromJson<Sample>(R"({"items":[{"label":"only"}]})");
  ASSERT_TRUE(nested);
  ASSERT_EQ(nested->items.size(), 1U);
  EXPECT_EQ(nested->items[0], (Inner{0, "only"}));
}

TEST(JsonRecord, DuplicateMemberTakesTheLastValue) {
  // A repeated name is not an error, unlike the other oddities this reader refuses.
  auto read = FromJson<Sample>(R"({"zeta":1,"zeta":2})");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->zeta, 2);
}

TEST(JsonRecord, TextsThatAreNotOneObjectGiveNoRecord) {
  const char* texts[] = {
      "",
      " \n\t ",
      "null",
      "[]",
      "42",
      "\"text\"",
      "true",
      "{",
      "}",
      "{\"zeta\":1",
      "{\"zeta\":1,}",
      "{'zeta':1}",
      "{zeta:1}",
      "{} {}",
      "{} x",
      "{}\x01",
      "{/**/}",
      "// c\n{}",
      "{\"zeta\":01}",
      "{\"zeta\":+1}",
      "{\"ratio\":NaN}",
      "{\"ratio\":Infinity}",
      "{\"zeta\":0x10}",
      "{\"name\":\"a\nb\"}",
      "{\"name\":\"\\x41\"}",
  };
  for (const char* text : texts) {
    std::string error;
    EXPECT_FALSE(FromJson<Sample>(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  // An embedded NUL ends nothing early: the bytes after it still count.
  EXPECT_FALSE(FromJson<Sample>(std::string_view("{}\0", 3)));
  EXPECT_FALSE(FromJson<Sample>(std::string_view("{\"name\":\"a\0\"}", 13)));
}

// Values are not converted between types. An integer member refuses 1.0 and 1e2 although both are
// whole, and a flag refuses 1. A null for "ratio" is left out of the list because that is how the
// writer stores a NaN, and it reads back.
TEST(JsonRecord, MemberOfTheWrongTypeGivesNoRecord) {
  const char* texts[] = {
      R"({"zeta":"1"})",         R"({"zeta":1.5})",         R"({"zeta":1.0})",
      R"({"zeta":1e2})",         R"({"zeta":true})",        R"({"zeta":null})",
      R"({"zeta":[1]})",         R"({"zeta":{}})",          R"({"on":1})",
      R"({"on":"true"})",        R"({"on":null})",          R"({"name":1})",
      R"({"name":null})",        R"({"name":["a"]})",       R"({"ratio":"0.5"})",
      R"({"ratio":true})",       R"({"precise":[]})",       R"({"tags":"a"})",
      R"({"tags":["a",1]})",     R"({"tags":{}})",          R"({"nums":[1,2.5]})",
      R"({"nums":[null]})",      R"({"nums":null})",        R"({"inner":[]})",
      R"({"inner":{"id":"x"}})", R"({"items":[{},1]})",     R"({"items":{}})",
      R"({"grid":[1]})",         R"({"grid":[[1],["2"]]})", R"({"flags":[0]})",
      R"({"ratios":["1"]})",     R"({"inner":null})",
  };
  for (const char* text : texts) {
    EXPECT_FALSE(FromJson<Sample>(text)) << text;
  }
}

TEST(JsonRecord, IntegersMustFitThirtyTwoBits) {
  struct Case {
    const char* number;
    // Empty when the number must be refused.
    std::optional<int> value;
  };
  const Case cases[] = {
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<int>::min()},
      {"-0", 0},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"4294967296", std::nullopt},
      {"4294967297", std::nullopt},  // wraps to 1 if truncated
      {"9223372036854775807", std::nullopt},
      {"-9223372036854775808", std::nullopt},
      {"18446744073709551615", std::nullopt},
      {"18446744073709551617", std::nullopt},  // beyond 64 bits: the parser makes it a double
      {"1e10", std::nullopt},
      {"1.5", std::nullopt},
  };
  for (const Case& c : cases) {
    // The same number is tried as a direct member, a list element and a member of a nested record,
    // so the range check has to hold on all three paths.
    auto member = FromJson<Sample>(std::string(R"({"zeta":)") + c.number + "}");
    auto element = FromJson<Sample>(std::string(R"({"nums":[0,)") + c.number + "]}");
    auto nested = FromJson<Sample>(std::string(R"({"items":[{"id":)") + c.number + "}]}");
    // These stop the test on a mismatch, before the code below dereferences a record that was not
    // read.
    ASSERT_EQ(member.has_value(), c.value.has_value()) << c.number;
    ASSERT_EQ(element.has_value(), c.value.has_value()) << c.number;
    ASSERT_EQ(nested.has_value(), c.value.has_value()) << c.number;
    if (c.value) {
      EXPECT_EQ(member->zeta, *c.value);
      EXPECT_EQ(element->nums, (std::vector<int>{0, *c.value}));
      EXPECT_EQ(nested->items[0].id, *c.value);
    }
  }
}

TEST(JsonRecord, HostileStringsRoundTrip) {
  std::string controls;
  // Collects the 31 control characters from 1 to 0x1f. NUL has its own entry below, where the
  // length of 10 keeps the text from ending at it.
  for (char c = 1; c < 0x20; ++c) {
    controls += c;
  }
  const std::string strings[] = {
      "",
      "\"",
      "\\",
      "\"quoted\" \\back\\slash\\\" \\u0041 \\n",
      controls,
      std::string("nul\0inside", 10),
      "\x7f",
      "emoji \xF0\x9F\x8F\x8F \xF0\x9F\x98\x80 \xE2\x80\xA8 \xEF\xBF\xBF",
      "</script><!--",
      "{\"zeta\":1}",
      std::string(10000, 'n'),
  };
  for (const std::string& text : strings) {
    Sample s;
    // Each text passes through a plain member, a list of strings and a nested record.
    s.name = text;
    s.tags = {text, "plain", text};
    s.items = {{1, text}};
    std::string written = ToJson(s);
    std::string error;
    auto read = FromJson<Sample>(written, &error);
    // The message is cut to 80 characters, since one of the texts is 10000 long.
    ASSERT_TRUE(read) << error << " for " << written.substr(0, 80);
    EXPECT_EQ(*read, s);
  }
}

TEST(JsonRecord, InvalidUtf8IsRefusedOnReadAndReplacedOnWrite) {
  // The raw bytes include stray and truncated sequences, an overlong form, an encoded surrogate
  // and a value past U+10FFFF.
  const char* bad_strings[] = {
      "\xff",
      "\xc0\xaf",
      "\xc3",
      "\xe2\x82",
      "\x80",
      "\xed\xa0\x80",
      "\xf4\x90\x80\x80",
      "\xf8\x88\x80\x80\x80",
      "a\xe9t\xe9",
      // Escaped surrogates that do not pair up are not text either.
      "\\ud800",
      "\\udc00",
      "\\ud800\\u0041",
      "\\ud800\\ud800",
      "\\udfaa\\ud83d",
  };
  for (const char* bad : bad_strings) {
    EXPECT_FALSE(FromJson<Sample>(std::string(R"({"name":")") + bad + "\"}")) << bad;
    EXPECT_FALSE(FromJson<Sample>(std::string(R"({"tags":[")") + bad + "\"]}")) << bad;
    // Here the bad text is a member name. Unknown members are otherwise ignored, but their names
    // must still be valid text.
    EXPECT_FALSE(FromJson<Sample>(std::string(R"({")") + bad + "\":1}")) << bad;
  }
  // In the raw literal the escapes reach the parser as written. The surrogate pair must join into
  // one four-byte character, not two of three bytes.
  auto pair = FromJson<Sample>(R"({"name":"\ud83d\ude00\u00e9"})");
  ASSERT_TRUE(pair);
  EXPECT_EQ(pair->name, "\xF0\x9F\x98\x80\xC3\xA9");

  Sample s;
  // The literal is split because "e" is a hex digit and would be taken into the \xff escape.
  s.name =
      "ok\xff"
      "end";
  s.tags = {"\xc3"};
  std::string written = ToJson(s);
  auto read = FromJson<Sample>(written);
  ASSERT_TRUE(read) << written;
  EXPECT_EQ(read->name,
            "ok\xEF\xBF\xBD"
            "end");
  // A bad byte becomes U+FFFD, so writing loses that byte but leaves a record that can be read.
  EXPECT_EQ(read->tags, std::vector<std::string>{"\xEF\xBF\xBD"});
}

TEST(JsonRecord, NestingDeeperThanTheRecordGivesNoRecord) {
  // Sample holds three levels: the record, its list of records or lists, their contents.
  EXPECT_TRUE(FromJson<Sample>(R"({"unknown":[[1]],"grid":[[1]],"items":[{"id":1}]})"));
  // The record itself is level one, so the innermost list is at level four and even an ignored
  // member is refused.
  EXPECT_FALSE(FromJson<Sample>(R"({"unknown":[[[1]]]})"));
  EXPECT_FALSE(FromJson<Sample>(R"({"unknown":{"a":{"b":{}}}})"));
  EXPECT_FALSE(FromJson<Inner>(R"({"label":[]})"));
  // Brackets inside a string are text and add no depth.
  EXPECT_TRUE(FromJson<Inner>(R"({"label":"[[[[{{{{\"[[[["})"));

  // The third opening adds two levels each time, an object and a list. With 100000 repeats, a
  // reader that recursed without a limit could exhaust the stack; it must return an error instead.
  for (const std::string& open : {std::string("["), std::string("{\"a\":"), std::string("{\"zeta\":[")}) {
    std::string deep;
    for (int i = 0; i < 100000; ++i) {
      deep += open;
    }
    std::string error;
    EXPECT_FALSE(FromJson<Sample>(deep, &error));
    EXPECT_FALSE(error.empty());
    // The same depth under a member that Sample does know.
    EXPECT_FALSE(FromJson<Sample>("{\"tags\":" + deep)) << open;
  }
}

struct Numbers {
  float single = 0;
  double wide = 0;
  std::vector<float> singles;
  CREASE_RECORD(Numbers, single, wide, singles)
};

// Compares the stored bits, because == would call 0.0 and -0.0 equal and hide a lost sign.
bool SameBits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}
bool SameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(JsonRecord, FloatsRoundTripExactly) {
  std::vector<float> singles = {std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                                std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(),
                                -0.0F};
  // A float whose shortest decimal reads back through a double as its neighbour.
  std::uint32_t awkward = 0x15ae43fdU;
  singles.push_back(std::bit_cast<float>(awkward));
  // The fixed seed gives the same values on each run, so a failure can be repeated.
  std::mt19937_64 random(20240611);
  while (singles.size() < 5000) {
    // Random bits spread over the whole range of exponents, subnormals included, which evenly
    // spaced values would hardly touch. Infinities and NaN are dropped because they do not
    // round-trip.
    auto f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (std::isfinite(f)) {
      singles.push_back(f);
    }
  }
  for (float f : singles) {
    Numbers n;
    n.single = f;
    n.singles = {f};
    n.wide = std::bit_cast<double>(random());
    if (!std::isfinite(n.wide)) {
      // Keeps the member in use with a value whose sign can still be checked.
      n.wide = -0.0;
    }
    std::string written = ToJson(n);
    auto read = FromJson<Numbers>(written);
    ASSERT_TRUE(read) << written;
    ASSERT_TRUE(SameBits(read->single, f)) << written;
    ASSERT_TRUE(SameBits(read->singles[0], f)) << written;
    ASSERT_TRUE(SameBits(read->wide, n.wide)) << written;
  }
}

TEST(JsonRecord, NonFiniteFloatsWriteAsJsonAndReadBackSanely) {
  const float inf = std::numeric_limits<float>::infinity();
  const double dinf = std::numeric_limits<double>::infinity();
  Sample s;
  s.ratio = std::numeric_limits<float>::quiet_NaN();
  s.precise = -dinf;
  s.ratios = {inf, -inf, std::nanf("")};
  std::string written = ToJson(s);
  EXPECT_NE(written.find(R"("ratio":null)"), std::string::npos) << written;
  auto read = FromJson<Sample>(written);
  ASSERT_TRUE(read) << written;
  // The null written for NaN leaves the member at its default of 0.5.
  EXPECT_EQ(read->ratio, Sample{}.ratio);
  // An infinity comes back as the largest finite value of its sign. In the list below, NaN has no
  // default to fall back on and becomes 0.
  EXPECT_EQ(read->precise, std::numeric_limits<double>::lowest());
  EXPECT_EQ(read->ratios, (std::vector<float>{std::numeric_limits<float>::max(),
                                              std::numeric_limits<float>::lowest(), 0.0F}));

  // Numbers the member's type cannot hold are damage, not something to clamp on read.
  EXPECT_FALSE(FromJson<Sample>(R"({"ratio":1e39})"));
  EXPECT_FALSE(FromJson<Sample>(R"({"ratios":[-1e39]})"));
  EXPECT_FALSE(FromJson<Sample>(R"({"precise":1e400})"));
  EXPECT_FALSE(FromJson<Sample>(R"({"precise":-1e400})"));
  // Underflow is accepted where overflow is not: 1e-60 is too small for a float and reads as 0.
  // Whole numbers are also fine for floating-point members.
  auto tiny = FromJson<Sample>(R"({"ratio":1e-60,"precise":3,"ratios":[2]})");
  ASSERT_TRUE(tiny);
  EXPECT_EQ(tiny->ratio, 0.0F);
  EXPECT_EQ(tiny->precise, 3.0);
  EXPECT_EQ(tiny->ratios, std::vector<float>{2.0F});
}

TEST(JsonRecord, ErrorNamesWhereTheTextWentWrong) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // A wrong value is reported with its path, counting list elements from 0, while faults of the
  // whole text carry no path. The run of open brackets is reported as too deep, not as unclosed or
  // as an array, so the depth check comes first.
  const Case cases[] = {
      {R"({"zeta":"1"})", "zeta: expected an integer, found string"},
      {R"({"items":[{"id":1},{"id":2147483648}]})", "items[1].id: integer out of the 32-bit range"},
      {R"({"grid":[[1],[2,true]]})", "grid[1][1]: expected an integer, found boolean"},
      {R"([1])", "expected an object, found array"},
      {"null", "expected an object, found null"},
      {"", "empty text"},
      {"[[[[[[[[", "nested deeper than 3 levels"},
      {R"({"precise":-1e400})", "a number beyond the range of a double"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(FromJson<Sample>(c.text, &error));
    EXPECT_EQ(error, c.expected) << c.text;
  }
  // Parse failures are described without quoting the stored text back into the log.
  std::string error;
  EXPECT_FALSE(FromJson<Sample>("{\"name\":\"secret\xff\"}", &error));
  EXPECT_NE(error.find("UTF-8"), std::string::npos) << error;
  // The stored text may hold what a player typed, so the message must not repeat it.
  EXPECT_EQ(error.find("secret"), std::string::npos) << error;
}

}  // namespace
}  // namespace crease
