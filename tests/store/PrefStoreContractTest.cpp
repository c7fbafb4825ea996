// The behaviour every preference store backend owes the game, run against each of them. Each check
// runs twice: on the live store (reads see uncommitted writes) and after a commit and reopen (the
// SQLite backend must give back exactly what it was handed).
#include <climits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/store/MemoryPrefStore.h"
#include "engine/store/OpenPrefStore.h"
#include "engine/store/PrefStore.h"
#include "tests/store/StoreTestSupport.h"

namespace crease {
namespace {

struct MemoryBackend {
  std::unique_ptr<PrefStore> Open() { return std::make_unique<MemoryPrefStore>(); }
  // A memory store is its own next run.
  void CommitAndReopen(std::unique_ptr<PrefStore>& store) { store->Commit(); }
};

struct SqliteBackend {
  testing::TempDir dir;
  std::unique_ptr<PrefStore> Open() {
    StoreOpenResult result = OpenSqlitePrefStore(dir.path());
    EXPECT_NE(result.store, nullptr) << result.error;
    EXPECT_TRUE(result.damagedCopy.empty()) << result.damagedCopy;
    return std::move(result.store);
  }
  void CommitAndReopen(std::unique_ptr<PrefStore>& store) {
    store->Commit();
    store.reset();
    store = Open();
  }
};

template <class Backend>
class PrefStoreContract : public ::testing::Test {
 protected:
  // Runs check on the live store, then again after the writes have been committed and reopened.
  template <class Check>
  void NowAndAfterReopen(Check check) {
    {
      SCOPED_TRACE("before commit");
      check(*store_);
    }
    backend_.CommitAndReopen(store_);
    ASSERT_NE(store_, nullptr);
    SCOPED_TRACE("after commit and reopen");
    check(*store_);
  }

  Backend backend_;
  std::unique_ptr<PrefStore> store_ = backend_.Open();
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
class BackendNames {
 public:
  template <class T>
  static std::string GetName(int) {
    return std::is_same_v<T, MemoryBackend> ? "Memory" : "Sqlite";
  }
};
TYPED_TEST_SUITE(PrefStoreContract, Backends, BackendNames);

TYPED_TEST(PrefStoreContract, IntsAndTextsReadBackAsWritten) {
  PrefStore& store = *this->store_;
  store.SetInt("coins", 250);
  store.SetInt("coins", 300);  // overwrite, same type
  store.SetInt("zero", 0);
  store.SetInt("min", INT_MIN);
  store.SetInt("max", INT_MAX);
  store.SetString("team", "Harbour Gulls");
  store.SetString("blank", "");
  this->NowAndAfterReopen([](const PrefStore& s) {
    EXPECT_EQ(s.GetInt("coins"), 300);
    EXPECT_EQ(s.GetInt("min"), INT_MIN);
    EXPECT_EQ(s.GetInt("max"), INT_MAX);
    EXPECT_EQ(s.GetString("team"), "Harbour Gulls");
    // Zero and empty are values, not absence.
    EXPECT_TRUE(s.HasKey("zero"));
    EXPECT_TRUE(s.HasKey("blank"));
    EXPECT_EQ(s.GetString("blank"), "");
  });
}

TYPED_TEST(PrefStoreContract, MissingKeysAndKeysOfTheOtherTypeReadAsDefaults) {
  PrefStore& store = *this->store_;
  store.SetInt("number", 42);
  store.SetString("words", "seven");
  store.SetString("digits", "17");  // a text that looks like a number is still a text
  this->NowAndAfterReopen([](const PrefStore& s) {
    EXPECT_EQ(s.GetInt("missing"), 0);
    EXPECT_EQ(s.GetString("missing"), "");
    EXPECT_FALSE(s.HasKey("missing"));
    EXPECT_EQ(s.GetInt("words"), 0);
    EXPECT_EQ(s.GetInt("digits"), 0);
    EXPECT_EQ(s.GetString("number"), "");
  });
}

// Each case is one frame of writes on a store that already holds "k" from an earlier frame; the key
// must end holding exactly one value of one type, or nothing.
struct FrameCase {
  const char* name;
  bool startsAsText;             // "k" held text "old" before the frame, else int 5
  std::vector<std::string> ops;  // "int N", "text S", "del"
  bool endsPresent;
  bool endsAsText;
  int endInt;
  const char* endText;
};

TYPED_TEST(PrefStoreContract, AKeyHoldsOneTypeAndTheLastWriteOfAFrameWins) {
  const std::vector<FrameCase> cases = {
      {"int replaced by text", false, {"text abc"}, true, true, 0, "abc"},
      {"text replaced by int", true, {"int 9"}, true, false, 9, ""},
      {"back and forth in one frame", false, {"text abc", "int 7", "text xyz"}, true, true, 0, "xyz"},
      {"delete", false, {"del"}, false, false, 0, ""},
      {"delete then write again", true, {"del", "int 3"}, true, false, 3, ""},
      {"write then delete", false, {"int 8", "del"}, false, false, 0, ""},
      {"delete twice", false, {"del", "del"}, false, false, 0, ""},
      {"rewrite the same value", false, {"int 5"}, true, false, 5, ""},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    PrefStore& before = *this->store_;
    if (c.startsAsText) {
      before.SetString("k", "old");
    } else {
      before.SetInt("k", 5);
    }
    this->backend_.CommitAndReopen(this->store_);
    PrefStore& store = *this->store_;
    for (const std::string& op : c.ops) {
      if (op == "del") {
        store.DeleteKey("k");
      } else if (op.rfind("int ", 0) == 0) {
        store.SetInt("k", std::stoi(op.substr(4)));
      } else {
        store.SetString("k", op.substr(5));
      }
    }
    this->NowAndAfterReopen([&](const PrefStore& s) {
      EXPECT_EQ(s.HasKey("k"), c.endsPresent);
      EXPECT_EQ(s.GetInt("k"), c.endInt);
      EXPECT_EQ(s.GetString("k"), c.endText);
    });
    this->store_->DeleteKey("k");
  }
}

// Keys and values come from outside (player names, typed text); none of them may be read as SQL,
// collide with another key, or lose a byte.
TYPED_TEST(PrefStoreContract, HostileKeysAndValuesAreKeptExactly) {
  std::string longValue;
  for (int i = 0; i < 10000; ++i) {
    longValue += static_cast<char>('a' + i % 26);
  }
  longValue[9999] = '!';  // a lost tail shows
  const std::vector<std::string> hostile = {
      "",
      "'",
      "\"",
      "'; DROP TABLE prefs; --",
      "\"); DELETE FROM prefs; --",
      "key",
      "Key",   // differs only in case
      "key ",  // differs only by a trailing space
      "%_*?\\",
      "line\nbreak\ttab\r",
      "\x01\x02\x7f control \xc3\xa9 \xe2\x80\x8b",
      "\xf0\x9f\x8f\x8f\xf0\x9f\x8e\xb2 bat and dice",
      "\xff\xfe\xc3 not utf-8",
      longValue,
  };
  PrefStore& store = *this->store_;
  for (std::size_t i = 0; i < hostile.size(); ++i) {
    store.SetString(hostile[i], hostile[(i + 1) % hostile.size()]);
    store.SetInt(hostile[i] + "#n", static_cast<int>(i) + 1);
  }
  this->NowAndAfterReopen([&](const PrefStore& s) {
    for (std::size_t i = 0; i < hostile.size(); ++i) {
      SCOPED_TRACE("key #" + std::to_string(i));
      EXPECT_TRUE(s.HasKey(hostile[i]));
      EXPECT_EQ(s.GetString(hostile[i]), hostile[(i + 1) % hostile.size()]);
      EXPECT_EQ(s.GetInt(hostile[i] + "#n"), static_cast<int>(i) + 1);
    }
  });
}

}  // namespace
}  // namespace crease
