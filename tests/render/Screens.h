// The screenshot tests' player: the real binary in a window (ScreenshotSession), driven through a
// season as a user would, with the checks every picture shares. Frames between screenshots are
// run but not drawn, so a long match costs little more than its screenshots.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ScreenshotSession.h"
#include "common/Lookup.h"
#include "content/records/GameData.h"
#include "engine/json/Record.h"
#include "game/hub/Scenes.h"

namespace crease::testing {

// A picture of a panel on its backdrop has far more colours than a flat fill and a few labels.
inline constexpr std::size_t kLeastColours = 24;

// Every UI object's rectangle on the canvas in the real scene of `buildIndex`, by path
// ("Canvas/summary/Title"), from one build of the scene in this process on a headless engine.
inline std::map<std::string, Rect> SceneRects(int buildIndex) {
  FreshAssets();
  Engine engine(std::make_unique<MemoryPrefStore>());
  RegisterScenes(engine);
  engine.LoadSceneNow(buildIndex);
  std::map<std::string, Rect> rects;
  std::function<void(const GameObject&, const std::string&)> walk = [&](const GameObject& o,
                                                                        const std::string& path) {
    if (const auto* rt = o.GetComponent<RectTransform>()) {
      rects[path] = rt->CanvasRect();
    }
    for (std::size_t k = 0; k < o.childCount(); ++k) {
      const GameObject& child = *o.GetChild(k);
      walk(child, path + "/" + child.name());
    }
  };
  for (std::size_t r = 0; r < engine.rootCount(); ++r) {
    walk(*engine.GetRoot(r), engine.GetRoot(r)->name());
  }
  return rects;
}

class Screens {
 public:
  explicit Screens(std::vector<std::string> extraArgs = {}) : game_(std::move(extraArgs)) {
    if (!game_.skipped()) {
      Ok("draw off");  // a screenshot draws the moment it is taken
    }
  }
  bool skipped() const { return game_.skipped(); }
  const std::string& skipReason() const { return game_.skipReason(); }

  std::string Send(const std::string& command) { return game_.Send(command); }
  void Ok(const std::string& command) { EXPECT_EQ(Send(command), "ok") << command; }
  std::array<int, 3> ColourOf(const std::string& path) { return game_.ColourOf(path); }
  bool Active(const std::string& path) { return testing::DriverFlag(Send("active " + path), path); }
  int Scene() {
    const std::string answer = Send("scene");
    return answer.starts_with("ok ") ? std::stoi(answer.substr(3)) : -1;
  }

  // Past the splash to the menu, with no interstitials to cover the screens.
  void ToTheMenu() {
    Ok("pref-set-int GameTutorial 1");
    Ok("step 3.2");
    ASSERT_EQ(Scene(), kMenuScene);
    Ok("ads-fill off");
  }
  // A quick-play season started from the menu, up to its toss.
  void StartQuickPlay() {
    Ok("click */quick_play");
    Ok("type */playername/playername Sam Stone");
    Ok("click */Playername_text");
    Ok("click */quickbuttons_0");
    Ok("click */TeamSelectionQuick/Confirm_GameEdition");
    ASSERT_TRUE(Active("Canvas/TossSelection"));
  }
  // The coin called and won (an even draw is a head).
  void WinTheToss() {
    Ok("rng 0");
    Ok("click */HeadButton");
    Ok("step 4.6");
    ASSERT_TRUE(Active("Canvas/TossSelection/Tosswon/BatButton"));
  }

  // One ball with both dice forced, once the die can be tapped, then the frames until the die
  // comes back or the board goes.
  void Roll(int userDie, int computerDie) {
    Throw(userDie, computerDie);
    Ok("step 1.1");
    Settle();
  }
  // The die tapped, once it can be, with both dice forced.
  void Throw(int userDie, int computerDie) {
    for (int k = 0; k < 40 && Send("interactable */dicebutton") != "ok true"; ++k) {
      Ok("step 0.25");
    }
    std::string values = "rng " + std::to_string(computerDie);
    for (int k = 0; k < 20; ++k) {
      values += " 3";  // the faces shown while the die tumbles
    }
    Ok(values + " " + std::to_string(userDie - 1));
    Ok("click */dicebutton");
  }
  // The frames until the die comes back or the board goes.
  void Settle() {
    for (int k = 0; k < 100 && Active("Canvas/gameplay") && Send("interactable */dicebutton") != "ok true";
         ++k) {
      Ok("step 0.1");
    }
  }
  // The quick-play season as it stands before the toss, its league played with the user's team on
  // top: the next match is the final, of `overs` overs an innings.
  void MakeTheNextMatchTheFinal(int overs) {
    GameData season = Season(3);
    season.FinalMatch_Status = "Final";
    season.GameOvers = overs;
    season.matchplayed = static_cast<int>(season.vsteams.size());
    const int teams = static_cast<int>(season.Pointtable_Teams.size());
    season.Pointtable_Matches.assign(static_cast<std::size_t>(teams), season.matchplayed);
    season.Pointtable_Won.assign(static_cast<std::size_t>(teams), 1);
    season.Pointtable_Loss.assign(static_cast<std::size_t>(teams), season.matchplayed - 1);
    season.Pointtable_Points.assign(static_cast<std::size_t>(teams), 2);
    season.Pointtable_Won[0] = season.matchplayed;
    season.Pointtable_Loss[0] = 0;
    season.Pointtable_Points[0] = 2 * season.matchplayed;
    Ok("pref-set-str GameData3 " + ToJson(season));
  }
  // Frames until PATH shows, at most `seconds` of game time.
  bool WaitFor(const std::string& path, double seconds) {
    for (double t = 0; t < seconds && !Active(path); t += 0.25) {
      Ok("step 0.25");
    }
    return Active(path);
  }

  render::Picture Capture(const std::string& name) {
    render::Picture shot = game_.Capture(name);
    EXPECT_EQ(shot.width, kScreenWidth);
    EXPECT_EQ(shot.height, kScreenHeight);
    EXPECT_GE(DistinctColours(shot), kLeastColours) << name << " is blank or nearly so";
    return shot;
  }

  // The label at `path` (in the real scene of `scene`) is drawn in its box in its own colour: some
  // of the box is that colour, and not all of it, so it is text rather than a fill. A short label
  // in a roomy box covers little of it, hence the low default.
  void ExpectLabel(const render::Picture& shot, int scene, const std::string& path, double least = 0.01) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(Active(path)) << "the label is not shown";
    const PixelBox box = PixelBoxOf(shot, RectOf(scene, path));
    ASSERT_GT(box.x1 - box.x0, 4);
    ASSERT_GT(box.y1 - box.y0, 4);
    const double share = ShareOfColour(shot, box, game_.ColourOf(path));
    EXPECT_GT(share, least);
    EXPECT_LT(share, 0.8);
  }

  // The canvas rectangle of the object at `path` (no "*/") in the real scene of `scene`; each
  // scene is built once for the session, as its layout does not depend on what is shown.
  Rect RectOf(int scene, const std::string& path) {
    auto built = rects_.find(scene);
    if (built == rects_.end()) {
      built = rects_.emplace(scene, SceneRects(scene)).first;
    }
    const auto found = built->second.find(path);
    EXPECT_NE(found, built->second.end()) << "no UI object at " << path << " in scene " << scene;
    return found != built->second.end() ? found->second : Rect{};
  }

  GameData Season(int mode) {
    const std::string answer = Send("pref-str GameData" + std::to_string(mode));
    auto record = FromJson<GameData>(answer.size() > 3 ? answer.substr(3) : "");
    EXPECT_TRUE(record.has_value()) << answer;
    return record.value_or(GameData{});
  }

 private:
  ScreenshotSession game_;
  std::map<int, std::map<std::string, Rect>> rects_;
};

}  // namespace crease::testing
