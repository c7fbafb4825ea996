// Kills a writer at random moments and checks that every frame it saw committed is on disk, that a
// frame lands whole or not at all, and that the file is never left damaged.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/store/OpenPrefStore.h"
#include "engine/store/SqlitePrefStore.h"
#include "tests/store/StoreTestSupport.h"

namespace crease {
namespace {

using testing::IntegrityCheck;
using testing::TempDir;

// With a writer thread, frames are not waited for one by one: the child waits for the disk every
// this many frames, as the driver's answer does after a command's frames.
constexpr std::int32_t kFramesPerWait = 4;

// The child: one frame per loop, each frame reported to the parent only once Commit() has returned
// (with a writer thread, every kFramesPerWait-th frame, once WaitForWrites() has).
[[noreturn]] void CountFramesUntilKilled(const std::filesystem::path& dataDir, int reportFd,
                                         StoreWrites writes) {
  StoreOpenResult opened = OpenSqlitePrefStore(dataDir, writes);
  auto* store = dynamic_cast<SqlitePrefStore*>(opened.store.get());
  if (store == nullptr) {
    _exit(2);
  }
  const bool background = writes == StoreWrites::kInBackground;
  for (std::int32_t n = store->GetInt("counter") + 1;; ++n) {
    store->SetInt("counter", n);
    store->SetString("mirror", std::to_string(n));
    store->Commit();
    if (background) {
      if (n % kFramesPerWait != 0) {
        continue;
      }
      store->WaitForWrites();
    }
    if (store->HasUncommittedWrites() || write(reportFd, &n, sizeof n) != sizeof n) {
      _exit(3);
    }
  }
}

// Reads reports until the deadline (or to end of file when there is none); returns the last one.
std::int32_t DrainReports(int fd, std::int32_t last, int waitMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    int timeout = -1;
    if (waitMs >= 0) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        return last;
      }
      timeout = static_cast<int>(left.count());
    }
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, timeout) <= 0) {
      return last;
    }
    std::int32_t reports[256];
    const ssize_t got = read(fd, reports, sizeof reports);
    if (got <= 0) {
      return last;  // end of file: the child is gone
    }
    // Each report is one write of 4 bytes to a pipe, so reads never split one.
    last = reports[got / static_cast<ssize_t>(sizeof reports[0]) - 1];
  }
}

class SqlitePrefStoreDurability : public ::testing::TestWithParam<StoreWrites> {};

TEST_P(SqlitePrefStoreDurability, EveryReportedFrameSurvivesSigkill) {
  const bool background = GetParam() == StoreWrites::kInBackground;
  // Frames after the last report that may have landed: the one whose report the kill cut off, and
  // with a writer thread those handed to it since the last wait.
  const std::int32_t unreported = background ? kFramesPerWait : 1;
  TempDir dir;
  std::mt19937 random(0xC0FFEE);
  std::uniform_int_distribution<int> lifetimeMs(2, 40);
  constexpr int kRounds = 40;

  std::int32_t reported = 0;
  int roundsWithProgress = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      CountFramesUntilKilled(dir.path(), fds[1], GetParam());
    }
    close(fds[1]);
    // Most rounds let the writer commit once before the random wait, so a loaded machine (slow to
    // start a process) still gives kills between commits; every fourth may kill it at any point.
    // The wait for that first commit is long: only a writer that never commits should end it.
    std::int32_t last = reported;
    if (round % 4 != 0) {
      pollfd first{fds[0], POLLIN, 0};
      EXPECT_EQ(poll(&first, 1, 60'000), 1) << "the writer made no commit within a minute";
    }
    last = DrainReports(fds[0], last, lifetimeMs(random));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    last = DrainReports(fds[0], last, -1);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, exit status " << WEXITSTATUS(status);
    roundsWithProgress += last > reported ? 1 : 0;
    reported = last;

    ASSERT_EQ(IntegrityCheck(dir / kPrefsFileName), "ok");
    StoreOpenResult opened = OpenSqlitePrefStore(dir.path());
    ASSERT_NE(opened.store, nullptr) << opened.error;
    ASSERT_TRUE(opened.damagedCopy.empty());
    const int counter = opened.store->GetInt("counter");
    ASSERT_GE(counter, reported);
    ASSERT_LE(counter, reported + unreported);
    // Both keys of a frame, or neither (a kill before the first commit leaves none).
    ASSERT_EQ(opened.store->HasKey("mirror"), opened.store->HasKey("counter"));
    if (opened.store->HasKey("counter")) {
      ASSERT_EQ(opened.store->GetString("mirror"), std::to_string(counter));
    }
    reported = counter;
  }
  // Without frames committed in most rounds the checks above would prove nothing.
  EXPECT_GE(roundsWithProgress, kRounds / 2);
}

INSTANTIATE_TEST_SUITE_P(Writes, SqlitePrefStoreDurability,
                         ::testing::Values(StoreWrites::kOnCommit, StoreWrites::kInBackground),
                         [](const ::testing::TestParamInfo<StoreWrites>& info) {
                           return info.param == StoreWrites::kInBackground ? "WithAWriterThread"
                                                                           : "CommittingEachFrame";
                         });

}  // namespace
}  // namespace crease
