/*
 * Runs a toss in timed steps: the coin spins, lands on a drawn side, and after a delay that side
 * is compared with userchoice. A won toss waits for DecideBowlbat, a lost one lets the computer
 * decide, and both store "elect" before Condition moves on. What follows depends on the active
 * scene: the menu gets its loading panel, others the points table and an update of the match
 * script.
 */
#include "game/season/Toss_Controller.h"

#include "engine/audio/Audio.h"

#include "engine/Facades.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/frontend/menucontroller.h"
#include "game/match/EventSystem.h"
#include "game/match/scriptpsl.h"

namespace crease {

namespace {
// Compared with the active scene's index, so a change in the scene order must be carried over
// here.
constexpr int kMenuScene = 2;
constexpr double kResultDelay = 3;
constexpr double kComputerChoiceDelay = 3;
constexpr double kLeaveAfterComputerChoice = 4;

void Show(GameObject* o, bool shown) {
  if (o != nullptr) {
    o->SetActive(shown);
  }
}
void Say(Text* label, const char* text) {
  if (label != nullptr) {
    label->text = text;
  }
}
}  // namespace

Toss_Controller::~Toss_Controller() {
  // Instance is cleared only by the controller it points to, so a replacement already registered
  // survives the older one's destruction.
  if (Instance == this) {
    Instance = nullptr;
  }
}

void Toss_Controller::OnEnable() {
  Show(HeadTail, true);
  Show(Tosswon, false);
  Say(statustext, "");
  // The coin of the last toss would otherwise still lie on the panel, or spin in the next one.
  Show(HeadPng, false);
  Show(TailPng, false);
}

void Toss_Controller::Show_Toss_Anim() {
  Show(CoinAnim, true);
  PlayGeneratedSound("coin");
  if (tosscoinanim != nullptr) {
    tosscoinanim->SetEnabled(true);
    tosscoinanim->Rebind();
  }
}

void Toss_Controller::Toss_Tossed() {
  // Stopping the animator does not hide the spinning coin's object; that stays active until
  // TossedWait, 3 s later.
  if (tosscoinanim != nullptr) {
    tosscoinanim->SetEnabled(false);
  }
  // The remainder picks the side: a draw of 9 leaves 1 and shows tail, a draw of 20 leaves 0 and
  // shows head.
  if (Random::Range(0, 49) % 2 == 1) {
    Show(TailPng, true);
    TossResult = TossType::Tail;
  } else {
    Show(HeadPng, true);
    TossResult = TossType::Head;
  }
  Invoke("TossedWait", kResultDelay, [this] { TossedWait(); });
}

void Toss_Controller::TossedWait() {
  Disable_TossAnim();
  Toss_Result();
}

void Toss_Controller::Disable_TossAnim() {
  Show(CoinAnim, false);
}

void Toss_Controller::Toss_Result() {
  TossData* data = _tossdata;
  // By now the result is Head or Tail, so any other value in userchoice loses. Only the lost
  // branch schedules a next step; after a win, the choice has to come from outside.
  if (TossResult == userchoice) {
    if (data != nullptr) {
      data->_Tossstatus = TossStatus::YouWon;
    }
    Show(Tosswon, true);
    Say(statustext, "YOU WON THE TOSS");
  } else {
    if (data != nullptr) {
      data->_Tossstatus = TossStatus::YouLoss;
    }
    Say(statustext, "YOU LOSS THE TOSS");
    Invoke("AIDecideBowlBat", kComputerChoiceDelay, [this] { AIDecideBowlBat(); });
  }
}

void Toss_Controller::DecideBowlbat() {
  Say(statustext, "");
  // Bowling is the fallback: a missing _tossdata or a choice other than Bat stores 2.
  if (_tossdata == nullptr || _tossdata->_userelect != UserElect::Bat) {
    PlayerPrefs::SetInt("elect", 2);
    Say(statustext, " You elected to Bowl First");
  } else {
    PlayerPrefs::SetInt("elect", 1);
    Say(statustext, " You elected to Bat First");
  }
  Condition();
}

void Toss_Controller::AIDecideBowlBat() {
  // The computer decides what the user's team does.
  if (Random::Range(0, 49) % 2 == 1) {
    // As in DecideBowlbat, 1 means the user's team bats and 2 that it bowls, so readers of "elect"
    // need not know who chose.
    PlayerPrefs::SetInt("elect", 1);
    Say(statustext, " You Elected to Bat First");
  } else {
    PlayerPrefs::SetInt("elect", 2);
    Say(statustext, " You Elected to Bowl First");
  }
  Invoke("Condition", kLeaveAfterComputerChoice, [this] { Condition(); });
}

void Toss_Controller::Condition() {
  // The menu branch returns early, so neither the points table nor scriptpsl is touched there.
  // "elect" is already stored on either path.
  if (SceneManager::ActiveSceneIndex() == kMenuScene) {
    Call_Loading();
    return;
  }
  if (!EventSystem::Loadpanels.empty()) {
    EventSystem::Loadpanels.Raise(Panels::Pointtable);
  }
  if (scriptpsl* psl = scriptpsl::Instance) {
    psl->Updated_Toss_Status();
    psl->Currentteam();
  }
}

void Toss_Controller::Call_Loading() {
  if (menucontroller::Instance == nullptr) {
    Log("Toss_Controller: no menu controller in this scene; the loading panel is not opened");
    return;
  }
  menucontroller::Instance->LoadPanels(MenuPanels::Loading);
}

}  // namespace crease
