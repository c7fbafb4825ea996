// The gameplay scene's controller: the one component its buttons, its delayed calls and the toss
// reach. It wires the parts and keeps none of their logic: the innings and its board (match/),
// the squads, the points table, the match reward and the season's end (season/).
//
// Everything runs on the main thread. The only interleaving is the roll's waits and the delayed
// over end; the "stopthat" preference is the lock that keeps a second roll from starting.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Slot.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "game/gameplay/MatchResult.h"
#include "game/hub/Enums.h"
#include "game/hub/Panels.h"
#include "game/hub/TeamFlags.h"
#include "game/match/Innings.h"
#include "game/match/ScoreboardView.h"
#include "game/records/CurrentModeData.h"
#include "game/season/MatchRewards.h"
#include "game/season/PlayersData.h"
#include "game/season/PointsTable.h"
#include "game/season/SeasonEnd.h"
#include "game/season/TeamsInfo.h"

namespace crease {

class GameplayController : public Component {
 public:
  // Refers to the scene's controller from the moment it is created.
  static inline GameplayController* Instance = nullptr;

  GameplayController();
  ~GameplayController() override;

  // ------------------------------------------------------------------ the parts
  Innings innings;
  ScoreboardView view;
  PointsTable table;
  MatchRewards rewards;
  SeasonEnd seasonEnd;
  MatchResultRecorder* result = nullptr;  // told of the innings break and of the decided chase

  // ------------------------------------------------------------------ the dice
  Image* userDieImage = nullptr;
  Image* computerDieImage = nullptr;
  std::vector<const Sprite*> diceSides;            // entry k shows the face k + 1
  BowlerEnum deliveryStyle = BowlerEnum::Spinner;  // one per innings
  BattingSide battingSide = BattingSide::Unknown;  // who bats this innings
  int userDie = 0;                                 // 2 to 6
  int computerDie = 0;                             // 1 to 6

  // ------------------------------------------------------------------ the season's data
  CurrentModeData* currentModeData = nullptr;  // its gameData is the season being played
  const PlayersData* playersData = nullptr;    // the authored squads
  std::vector<TeamsInfo> teamsInfo;            // one per team of the mode: the table's rows
  std::array<const Sprite*, 4> roleSprites{};  // role icons, indexed by PlayerInfo
  const TeamFlags* teamFlags = nullptr;
  std::string myTeam;  // the user's team, from the record
  // Raised once both sides of an innings are known; the kits listen.
  Event<> ClothesEvents;
  // Shows a short message when no ad can be shown; true when it was shown. Otherwise the win
  // panel's own line shows it.
  std::function<bool(const std::string&)> ShowAdTip;

  // The scene's start-up; a board with no squads (no season around it) has none.
  void Start() override;

  // ------------------------------------------------------------------ a ball
  void OnDicePressed();
  Routine RollTheDice();
  // Resolves the ball of the dice rolled (batting and bowling die as the side batting decides).
  void PlayBall();
  // The delayed end of an over ("clearovervalue").
  void EndOver();
  void InningsBreak();
  void ClearTarget();
  void ReadTossChoice();
  void ChooseDeliveryStyle();
  bool InningsUnderWay() const { return innings.UnderWay(); }

  // ------------------------------------------------------------------ between innings
  void ResetBoard();
  void ResetCards();
  // Sets the batting and bowling sides and everything that shows them.
  void SetUpSides();
  InningsSummary Summary() const;

  // ------------------------------------------------------------------ the season
  void LoadSeason();
  void SaveSeason();
  void RefreshTable();
  void ShowPointsTable();
  // Where a chase may be decided.
  void CheckChaseReached();
  void CheckChaseFailed();
  void ClaimReward();
  void DoubleRewardWithAd();
  // The summary's continue: the chase, the next toss, the season's end, or the table.
  void ContinueFromSummary();
  // The table's play: the match, or the lost season's end.
  void PlayFromTable();
  void ClaimSeasonWin();
  void LeaveLostSeason();
  void StartToss();
  // True once after each decided match: the screens between matches may then show an
  // interstitial. Asking clears it.
  bool TakeInterstitialDue();

 private:
  int GameOvers() const;
  GameData* Record() const;
  void ShowFace(Image* die, int entry) const;
  void ShowPanel(Panels panel) const;
  void AllOut();
  void EndFirstInnings();
  void ChaseDecided();  // tells the result recorder both totals
  void FillSides();
  void LeagueMatchDecided(bool chaseReached);
  void FinalDecided(bool userWon);
  void ResetSeason();
  void ShowLossAfterSummary();

  bool interstitialDue_ = false;   // a match has been decided since the last ad between matches
  bool seasonPaid_ = false;        // the won season's gems have been paid in this scene
  bool lossAfterSummary_ = false;  // a lost match's summary is up; "YOU LOST" follows it
  bool lossPanelOpen_ = false;     // that loss panel is up; its continue leads to the next match
  // Lives as long as this controller; a rewarded ad that reports after the scene has gone finds
  // it expired and changes nothing.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace crease
