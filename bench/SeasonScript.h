// Shared by the benchmarks that play a whole season in process: a scripted user who taps each
// button the moment it takes the tap (the die as soon as it comes back), through the league
// matches, the final and the season-end panel. The user's side scores a four or a two off every
// ball but each sixth (a dot) and the computer's side blocks every ball and falls short, so every
// match is won and the season always runs to its end. Every wait is bounded in game time, so a
// season that stops making progress ends with a message instead of hanging.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/Facades.h"
#include "engine/GameObject.h"
#include "engine/json/Record.h"
#include "engine/ui/Graphic.h"
#include "game/hub/CurrentPlay.h"
#include "game/hub/Scenes.h"

namespace crease::bench {

// Seeds the records as a first start leaves them and the season of `mode` as the menu leaves it:
// a name, the first team, every other team to play, the toss elected to bat. Returns that season.
inline GameData SeedSeason(const GameContent& content, int mode) {
  for (int m = 1; m <= 3; ++m) {
    PlayerPrefs::SetString("GameData" + std::to_string(m), ToJson(content.Mode(m)));
    PlayerPrefs::SetString("Playerrecorddata" + std::to_string(m), ToJson(content.Career(m)));
  }
  PlayerPrefs::SetString("TrophiesData", ToJson(content.trophies));
  GameData season = content.Mode(mode);
  season.Player_name = "Bench";
  season.MyTeam = season.Pointtable_Teams[0];
  season.vsteams.assign(season.Pointtable_Teams.begin() + 1, season.Pointtable_Teams.end());
  season.GameEdition = 1;
  PlayerPrefs::SetString("GameData" + std::to_string(mode), ToJson(season));
  PlayerPrefs::SetInt("elect", 1);
  CurrentPlay::mode = mode;
  return season;
}

class ScriptedSeason {
 public:
  // `frame` runs one frame (drawn or not); `waiting` is told when a wait for a button begins (true)
  // and ends (false), so a caller can run each wait as one driver step would.
  ScriptedSeason(const char* name, Engine& engine, std::function<void()> frame,
                 std::function<void(bool)> waiting = {})
      : name_(name), engine_(engine), frame_(std::move(frame)), waiting_(std::move(waiting)) {}

  // Seeds the season of `mode` as the menu leaves it (SeedSeason), then loads its scene and runs
  // one frame.
  void Start(const GameContent& content, int mode) {
    const GameData season = SeedSeason(content, mode);
    leagueMatches_ = static_cast<int>(season.vsteams.size());
    ballsPerInnings_ = season.GameOvers * 6;
    engine_.LoadSceneNow(GameplaySceneOf(mode));
    frame_();
  }

  // Returns false when the season did not reach its end.
  bool PlaySeason() {
    for (int match = 0; match <= leagueMatches_; ++match) {
      if (match > 0 && !Toss()) {
        return Fail("toss");
      }
      if (!Tap("Canvas/Pointtable/PlayButton") || !Innings(/*userBats=*/true) ||
          !Tap("Canvas/summary/ContinueButton") || !Innings(/*userBats=*/false)) {
        return Fail("match");
      }
      if (match < leagueMatches_ && !Tap("Canvas/Won/ClaimButton")) {
        return Fail("claim");
      }
      if (!Tap("Canvas/summary/ContinueButton")) {
        return Fail("summary");
      }
    }
    return Tap("Canvas/seasonwon/ContinueButton") || Fail("season end");
  }

  double SimulatedSeconds() const { return static_cast<double>(engine_.nowUs()) / kMicrosPerSecond; }

 private:
  // Frames run while waiting, told to `waiting` as one wait.
  struct Wait {
    const std::function<void(bool)>& waiting;
    explicit Wait(const std::function<void(bool)>& w) : waiting(w) {
      if (waiting) {
        waiting(true);
      }
    }
    ~Wait() {
      if (waiting) {
        waiting(false);
      }
    }
  };

  bool Fail(const char* where) const {
    std::printf("%s: stuck at the %s, %.1f s into the season\n", name_, where, SimulatedSeconds());
    return false;
  }

  Button* Ready(std::string_view path) const {
    GameObject* o = engine_.Find(path);
    Button* b = o != nullptr ? o->GetComponent<Button>() : nullptr;
    return b != nullptr && o->activeInHierarchy() && b->interactable ? b : nullptr;
  }

  bool Showing(std::string_view path) const {
    GameObject* o = engine_.Find(path);
    return o != nullptr && o->activeInHierarchy();
  }

  // Runs frames until the button can be tapped, then taps it. An ad between panels is sat through
  // and closed, as a player would.
  bool Tap(std::string_view path, double within = 20) {
    const std::int64_t until = engine_.nowUs() + static_cast<std::int64_t>(within * kMicrosPerSecond);
    Button* b = nullptr;
    {
      const Wait wait(waiting_);
      while ((b = Ready(path)) == nullptr && engine_.nowUs() < until) {
        if (Button* close = Ready("*/InterstitialAd/AdClose")) {
          close->onClick.Invoke();
        }
        frame_();
      }
    }
    if (b == nullptr) {
      return false;
    }
    b->onClick.Invoke();
    return true;
  }

  // One ball: the computer's die, twenty tumbling faces, the user's face.
  void Script(int userDie, int computerDie) {
    std::vector<int> values(22, 3);
    values.front() = computerDie;
    values.back() = userDie - 1;
    engine_.random().Script(values);
  }

  bool Innings(bool userBats) {
    for (int ball = 0; ball < ballsPerInnings_; ++ball) {
      if (!Showing("Canvas/gameplay")) {
        return false;
      }
      if (userBats) {
        ball % 6 == 5 ? Script(5, 1) : Script(ball % 2 == 0 ? 4 : 2, 1);
      } else {
        Script(3, 5);  // the computer bats a 5: a dot
      }
      if (!Tap("*/dicebutton")) {
        return false;
      }
    }
    // The last ball's over end decides the innings, once the ball has been acted out.
    const std::int64_t until = engine_.nowUs() + 10 * kMicrosPerSecond;
    const Wait wait(waiting_);
    while (Showing("Canvas/gameplay") && engine_.nowUs() < until) {
      frame_();
    }
    return !Showing("Canvas/gameplay");
  }

  // The user calls head, the coin falls head, the user bats.
  bool Toss() {
    engine_.random().Script({0});
    return Tap("Canvas/TossSelection/HeadTail/HeadButton") && Tap("Canvas/TossSelection/Tosswon/BatButton");
  }

  const char* name_;
  Engine& engine_;
  std::function<void()> frame_;
  std::function<void(bool)> waiting_;
  int leagueMatches_ = 0;
  int ballsPerInnings_ = 0;
};

}  // namespace crease::bench
