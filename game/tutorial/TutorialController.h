// The tutorial scene's component: three scripted balls rolled with the real dice faces and acted
// out by the stage through the hub, nothing scored. After the third ball the next tap leaves for
// the following scene.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Slot.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "game/tutorial/TutorialSteps.h"

namespace crease {

class TutorialController : public Component {
 public:
  static constexpr int kScriptedBalls = 3;

  Event<> ButtonsChanged;                 // raised 4 s after the third ball
  const TutorialSteps* script = nullptr;  // the scripted balls
  Text* GuideText = nullptr;
  int ballsPlayed = 0;   // scripted balls played, 0 to 3
  int computerFace = 0;  // the computer's scripted face of the last ball
  int userFace = 0;      // the user's scripted face of the last ball
  Image* DiceImageSprite = nullptr;
  Image* AIDiceSprite = nullptr;
  std::vector<const Sprite*> diceSides;  // entry k shows face k + 1
  Button* diceButton = nullptr;          // carries a looping tween
  // Set when the scene reports the end of each ball's acting out (BallActedOut): the die then
  // comes back only once the shot has been played, however long after the 3 s that takes.
  bool waitForTheShot = false;

  void DiceClicked();
  Routine RollTheDice();
  void RestoreButton();
  void SceneSwitch();
  // The struck ball of the last delivery is gone: the ball has been acted out.
  void BallActedOut();
  void Update() override;

 private:
  void ShowFace(Image* die, int entry) const;
  void SetButtonLive(bool live);

  bool ballInPlay_ = false;      // from the bowler's start until BallActedOut
  bool reverseWaiting_ = false;  // RestoreButton came while the ball was still in play
  std::int64_t ballStartUs_ = 0;
};

}  // namespace crease
