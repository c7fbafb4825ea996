// Every file of the public JSON parsing corpus through the record reader: y_ files must be
// accepted as JSON, n_ files refused, i_ files may go either way but must not crash.
#include "engine/json/Record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace crease {
namespace {

struct SuiteItem {
  std::string id;
  CREASE_RECORD(SuiteItem, id)
};

// The member names and types of the corpus's object files, so each of them reads as a record.
struct SuiteRecord {
  std::string asd;
  std::string dfg;
  double min = 0;
  double max = 0;
  std::vector<SuiteItem> x;
  std::string id;
  std::string title;
  CREASE_RECORD(SuiteRecord, asd, dfg, min, max, x, id, title)
};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(JsonSuite, EveryCorpusFileReadsSafely) {
  const std::set<std::string> objects = {
      "y_object.json",
      "y_object_basic.json",
      "y_object_duplicated_key.json",
      "y_object_duplicated_key_and_value.json",
      "y_object_empty.json",
      "y_object_empty_key.json",
      "y_object_escaped_null_in_key.json",
      "y_object_extreme_numbers.json",
      "y_object_long_strings.json",
      "y_object_simple.json",
      "y_object_string_unicode.json",
      "y_object_with_newlines.json",
  };
  std::map<char, int> seen;
  std::map<std::string, SuiteRecord> records;
  for (const auto& entry : std::filesystem::directory_iterator(CREASE_JSON_SUITE)) {
    const std::string name = entry.path().filename().string();
    const char kind = name[0];
    ++seen[kind];
    std::string error;
    auto record = FromJson<SuiteRecord>(ReadFile(entry.path()), &error);
    if (kind == 'n') {
      EXPECT_FALSE(record) << name;
      EXPECT_FALSE(error.empty()) << name;
    } else if (kind == 'y') {
      EXPECT_EQ(record.has_value(), objects.contains(name)) << name << ": " << error;
    }
    if (record) {
      records[name] = *record;
    }
  }
  EXPECT_EQ(seen['y'] + seen['n'] + seen['i'], 318);
  EXPECT_EQ(seen['n'], 188);

  EXPECT_EQ(records["y_object.json"].asd, "sdf");
  EXPECT_EQ(records["y_object.json"].dfg, "fgh");
  EXPECT_EQ(records["y_object_extreme_numbers.json"].min, -1.0e28);
  EXPECT_EQ(records["y_object_extreme_numbers.json"].max, 1.0e28);
  ASSERT_EQ(records["y_object_long_strings.json"].x.size(), 1U);
  EXPECT_EQ(records["y_object_long_strings.json"].x[0].id, std::string(40, 'x'));
  EXPECT_EQ(records["y_object_string_unicode.json"].title,
            "\xD0\x9F\xD0\xBE\xD0\xBB\xD1\x82\xD0\xBE\xD1\x80\xD0\xB0 "
            "\xD0\x97\xD0\xB5\xD0\xBC\xD0\xBB\xD0\xB5\xD0\xBA\xD0\xBE\xD0\xBF\xD0\xB0");
  // Lone surrogate escapes are not text: refused even where the corpus leaves it open.
  EXPECT_FALSE(records.contains("i_object_key_lone_2nd_surrogate.json"));
}

}  // namespace
}  // namespace crease
