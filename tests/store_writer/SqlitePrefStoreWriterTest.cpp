// The store with its writer thread, as the game runs it: a frame hands its writes over and goes
// on while the disk is busy, the writes land in order, and a failed write is tried again without
// waiting for another frame. Built under ThreadSanitizer too.
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Notices.h"
#include "engine/store/OpenPrefStore.h"
#include "engine/store/SqlitePrefStore.h"
#include "tests/store/FaultVfs.h"
#include "tests/store/StoreTestSupport.h"

namespace crease {
namespace {

using namespace std::chrono_literals;
using testing::FaultVfs;
using testing::LogCapture;
using testing::OpenStoreIn;
using testing::TempDir;

std::unique_ptr<SqlitePrefStore> OpenWithWriter(const TempDir& dir) {
  std::unique_ptr<SqlitePrefStore> store = OpenStoreIn(dir);
  if (store != nullptr) {
    EXPECT_TRUE(store->WriteInBackground());
  }
  return store;
}

TEST(SqlitePrefStoreWriter, FramesGoOnWhileTheDiskIsBusyAndTheirWritesLandInOrder) {
  TempDir dir;
  FaultVfs vfs;
  std::unique_ptr<SqlitePrefStore> store = OpenWithWriter(dir);
  ASSERT_NE(store, nullptr);
  vfs.HoldSyncs(true);
  store->SetInt("coins", 10);
  store->SetString("team", "Lahore");
  store->Commit();  // returns with the writer held in the disk's sync
  ASSERT_TRUE(vfs.WaitForAHeldSync(10s)) << "the writer never reached the disk";
  EXPECT_EQ(store->GetInt("coins"), 10);
  EXPECT_TRUE(store->HasUncommittedWrites());

  // More frames while the disk is busy: a key's later value wins, a deleted key goes.
  store->SetInt("coins", 25);
  store->DeleteKey("team");
  store->SetInt("gems", 3);
  store->Commit();
  store->Checkpoint();
  store->SetInt("wins", 1);
  store->Commit();
  vfs.HoldSyncs(false);
  store->WaitForWrites();
  EXPECT_FALSE(store->HasUncommittedWrites());

  // The last frame is not waited for: closing the store lets it land.
  store->SetInt("wins", 2);
  store->Commit();
  store.reset();
  std::unique_ptr<SqlitePrefStore> reopened = OpenStoreIn(dir);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetInt("coins"), 25);
  EXPECT_FALSE(reopened->HasKey("team"));
  EXPECT_EQ(reopened->GetInt("gems"), 3);
  EXPECT_EQ(reopened->GetInt("wins"), 2);
}

TEST(SqlitePrefStoreWriter, AFailedWriteIsToldOnceAndTriedAgainWithoutAnotherFrame) {
  TempDir dir;
  FaultVfs vfs;
  ResetNotices();
  LogCapture log;
  std::unique_ptr<SqlitePrefStore> store = OpenWithWriter(dir);
  ASSERT_NE(store, nullptr);
  vfs.SetDiskFull(true);
  store->SetInt("runs", 12);
  store->Commit();
  store->WaitForWrites();
  EXPECT_TRUE(store->HasUncommittedWrites());
  EXPECT_EQ(store->GetInt("runs"), 12);
  std::this_thread::sleep_for(300ms);  // a few of the writer's tries
  std::vector<Notice> notices = TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].text.find("Saving failed (the disk is full)"), std::string::npos) << notices[0].text;

  vfs.SetDiskFull(false);
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (store->HasUncommittedWrites() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_FALSE(store->HasUncommittedWrites()) << "the writer did not try again";
  store.reset();
  notices = TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].text, "Saving works again: your progress is safe.");
  EXPECT_EQ(log.lines().size(), 2u) << log.All();  // failed, then works again
  EXPECT_EQ(OpenStoreIn(dir)->GetInt("runs"), 12);
}

}  // namespace
}  // namespace crease
