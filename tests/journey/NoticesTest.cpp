// The player is told: a record that fails its checks against the content is kept aside, replaced
// by its default, logged once and shown once as a toast the player can dismiss; the toast waits
// while a ball is in play.
#include <gtest/gtest.h>

#include <string>

#include "app/Driver.h"
#include "common/ContentFixture.h"
#include "engine/Facades.h"
#include "engine/Log.h"
#include "engine/Notices.h"
#include "engine/json/Record.h"
#include "game/GameAssets.h"
#include "game/frontend/NoticeToast.h"
#include "journey/InProcessGame.h"
#include "scenes/common/NoticeLayer.h"

namespace crease {
namespace {

class NoticesTest : public testing::InProcessGame {
 protected:
  void SetUp() override {
    InProcessGame::SetUp();
    ResetNotices();
    previous_ = SetLogSink([this](std::string_view line) { log += std::string(line) + "\n"; });
    driver = std::make_unique<Driver>(*engine, [this] { engine->RunFrames(1); });
  }
  void TearDown() override {
    driver.reset();
    InProcessGame::TearDown();
    SetLogSink(previous_);
  }
  std::string Do(const std::string& line) { return driver->Execute(line); }
  int LogCount(const std::string& part) const {
    int n = 0;
    for (std::size_t at = log.find(part); at != std::string::npos; at = log.find(part, at + 1)) {
      ++n;
    }
    return n;
  }

  std::unique_ptr<Driver> driver;
  std::string log;

 private:
  LogSink previous_;
};

TEST_F(NoticesTest, ARecordThatFailsTheContentIsReplacedAndToldOnce) {
  const GameContent& content = *Assets().content;
  PlayerPrefs::SetInt("GameTutorial", 1);
  PlayerPrefs::SetInt("SaveData", 1);
  // A bare {} reads as a trophy record with no teams, and a career with a negative count.
  PlayerPrefs::SetString("TrophiesData", "{}");
  PlayerStats career = content.Career(1);
  career.MostFours = -3;
  PlayerPrefs::SetString("Playerrecorddata1", ToJson(career));

  engine->LoadSceneNow(2);
  Do("step 0.2");
  EXPECT_EQ(Do("active */NoticeBox"), "ok true");
  EXPECT_EQ(Do("text */Notice"),
            "ok Your trophy record could not be read and was replaced by a fresh one. The old one is kept as "
            "TrophiesData.damaged.");
  EXPECT_EQ(PlayerPrefs::GetString("TrophiesData.damaged"), "{}");
  EXPECT_EQ(PlayerPrefs::GetString("TrophiesData"), ToJson(content.trophies));
  EXPECT_EQ(PlayerPrefs::GetString("Playerrecorddata1"), ToJson(content.Career(1)));
  EXPECT_EQ(PlayerPrefs::GetString("Playerrecorddata1.damaged"), ToJson(career));

  // Tapped away, the next notice follows; it goes by itself after a few seconds.
  EXPECT_EQ(Do("click */NoticeBox"), "ok");
  Do("step 0.1");
  EXPECT_NE(Do("text */Notice").find("SHIRE LEAGUE career record"), std::string::npos);
  Do("step " + std::to_string(NoticeToast::kShownSeconds + 0.5));
  EXPECT_EQ(Do("active */NoticeBox"), "ok false");

  // The menu again and every screen that reads the records: nothing more to tell, nothing logged.
  for (const char* screen : {"TrophiesButton", "CareerStatButton"}) {
    engine->LoadSceneNow(2);
    Do("step 0.2");
    Do(std::string("click */") + screen);
    Do("step 0.5");
    EXPECT_EQ(Do("active */NoticeBox"), "ok false") << screen;
  }
  EXPECT_EQ(LogCount("'TrophiesData'"), 1) << log;
  EXPECT_EQ(LogCount("'Playerrecorddata1'"), 1) << log;
}

TEST(NoticeToastTest, WaitsWhileABallIsInPlayAndShowsEachNoticeOnce) {
  testing::FreshAssets();
  Engine engine(std::make_unique<MemoryPrefStore>());
  ResetNotices();
  EnsureNoticeLayer(engine);
  bool ballInPlay = true;
  GameObject* gameplay = engine.CreateObject("gameplay");
  gameplay->AddComponent<NoticeHold>()->whileTrue = [&ballInPlay] { return ballInPlay; };
  GameObject* box = engine.Find("*/NoticeBox");
  ASSERT_NE(box, nullptr);

  PostNotice("one", "Saving failed (the disk is full).");
  PostNotice("one", "Saving failed (the disk is full).");  // the same event again: not shown twice
  engine.RunFor(1);
  EXPECT_FALSE(box->activeSelf()) << "shown over a ball in play";
  ballInPlay = false;
  engine.RunFrames(1);
  EXPECT_TRUE(box->activeSelf());
  EXPECT_EQ(engine.Find("*/Notice")->GetComponent<Text>()->text, "Saving failed (the disk is full).");
  // A ball starting under the toast hides it; it comes back with the time it had left.
  engine.RunFor(NoticeToast::kShownSeconds - 1);
  ballInPlay = true;
  engine.RunFor(3);
  EXPECT_FALSE(box->activeSelf());
  ballInPlay = false;
  engine.RunFrames(1);
  EXPECT_TRUE(box->activeSelf());
  engine.RunFor(1.1);
  EXPECT_FALSE(box->activeSelf());
  engine.RunFor(NoticeToast::kShownSeconds * 2);
  EXPECT_FALSE(box->activeSelf()) << "the same notice came back";
  // The gameplay panel hidden: its hold no longer counts.
  ballInPlay = true;
  gameplay->SetActive(false);
  PostNotice("two", "Saving works again: your progress is safe.");
  engine.RunFrames(1);
  EXPECT_TRUE(box->activeSelf());
}

}  // namespace
}  // namespace crease
