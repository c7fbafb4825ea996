// The main of every test program: GoogleTest's, plus the listener described in StrictTests.h.
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

#include "common/StrictTests.h"
#include "engine/Log.h"

namespace crease::testing {
namespace {

class StrictTestListener : public ::testing::EmptyTestEventListener {
 public:
  static StrictTestListener* instance;

  void OnTestStart(const ::testing::TestInfo&) override {
    inTest_ = true;
    caughtAtStart_ = CaughtExceptionCount();
    expected_ = 0;
  }

  // A fatal failure throws, and GoogleTest ends the test where it catches that exception. Only on
  // the test's own thread: an exception leaving another thread would end the program. (GoogleTest
  // holds its lock here, so nothing of UnitTest's may be asked.)
  void OnTestPartResult(const ::testing::TestPartResult& result) override {
    if (result.type() == ::testing::TestPartResult::kFatalFailure && inTest_ &&
        std::this_thread::get_id() == mainThread_) {
      throw ::testing::AssertionException(result);
    }
  }

  // Runs before the result printer's (listeners end in reverse order), so the failure is counted.
  void OnTestEnd(const ::testing::TestInfo&) override {
    inTest_ = false;
    const std::uint64_t caught = CaughtExceptionCount() - caughtAtStart_;
    EXPECT_EQ(caught, expected_) << "exceptions were caught and logged during the test (see \"Exception in\" "
                                    "in its log)";
  }

  void Expect(std::uint64_t count) { expected_ = count; }

 private:
  std::thread::id mainThread_ = std::this_thread::get_id();
  bool inTest_ = false;
  std::uint64_t caughtAtStart_ = 0;
  std::uint64_t expected_ = 0;
};

StrictTestListener* StrictTestListener::instance = nullptr;

}  // namespace

void ExpectCaughtExceptions(std::uint64_t count) {
  if (StrictTestListener::instance != nullptr) {
    StrictTestListener::instance->Expect(count);
  }
}

}  // namespace crease::testing

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Appended last, so the result printer has seen a failure before the listener throws for it.
  auto* listener = new crease::testing::StrictTestListener;
  crease::testing::StrictTestListener::instance = listener;
  ::testing::UnitTest::GetInstance()->listeners().Append(listener);
  return RUN_ALL_TESTS();
}
