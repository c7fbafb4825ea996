#include "game/gameplay/GameplayController.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/Facades.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/hub/Arithmetic.h"
#include "game/hub/CurrentPlay.h"
#include "game/hub/EventSystem.h"
#include "game/hub/PrefKeys.h"
#include "game/hub/RewardedAdRequest.h"
#include "game/hub/Scenes.h"
#include "game/records/ModeRecordsFetch.h"
#include "game/season/Squads.h"

namespace crease {

namespace {

constexpr int kRollFrames = 21;
constexpr double kRollWait = 0.05;
constexpr double kOverEndDelay = 0.5;
constexpr int kSeasonGems = 50;
constexpr double kAdTipSeconds = 2;

const char* LogLine(BatsmanEnums action) {
  switch (action) {
    case BatsmanEnums::Dot:
      return "Dot Conceded";
    case BatsmanEnums::Out:
      return "Out Conceded";
    case BatsmanEnums::Four:
      return "Four Conceded";
    case BatsmanEnums::Six:
      return "Six Conceded";
    default:
      return "Runs Conceded";
  }
}

}  // namespace

GameplayController::GameplayController() {
  Instance = this;
}

GameplayController::~GameplayController() {
  if (Instance == this) {
    Instance = nullptr;
  }
}

int GameplayController::GameOvers() const {
  return currentModeData != nullptr ? currentModeData->gameData.GameOvers : 0;
}

GameData* GameplayController::Record() const {
  return currentModeData != nullptr ? &currentModeData->gameData : nullptr;
}

void GameplayController::ShowFace(Image* die, int entry) const {
  if (die != nullptr && entry >= 0 && entry < static_cast<int>(diceSides.size())) {
    die->sprite = diceSides[static_cast<std::size_t>(entry)];
  }
}

void GameplayController::ShowPanel(Panels panel) const {
  if (!EventSystem::PanelRequests.empty()) {
    EventSystem::PanelRequests.Raise(panel);
  }
}

// ================================================================== a ball

void GameplayController::OnDicePressed() {
  if (PlayerPrefs::GetInt(prefkeys::kRollLock) != 1) {
    StartRoutine(RollTheDice());
  }
  // The bowler runs in on every tap, even one the lock refuses.
  if (!EventSystem::BowlerFunc.empty()) {
    EventSystem::BowlerFunc.Raise(deliveryStyle);
  }
}

Routine GameplayController::RollTheDice() {
  PlayerPrefs::SetInt(prefkeys::kRollLock, 1);
  computerDie = Random::Range(1, 6);
  int s = 1;
  for (int i = 0; i < kRollFrames; ++i) {
    s = Random::Range(1, 5);
    ShowFace(userDieImage, s);
    ShowFace(computerDieImage, s);
    co_await WaitSeconds(kRollWait);
  }
  // Faces 2 to 6 only: the user's die never shows a 1.
  userDie = s + 1;
  if (battingSide == BattingSide::User) {
    innings.battingDie = userDie;
    innings.bowlingDie = computerDie;
  } else if (battingSide == BattingSide::Opponent) {
    innings.battingDie = computerDie;
    innings.bowlingDie = userDie;
  }
  if (battingSide == BattingSide::User || battingSide == BattingSide::Opponent) {
    view.ShowDice(innings.battingDie, innings.bowlingDie);
  }
  ShowFace(computerDieImage, computerDie - 1);
  PlayBall();
  PlayerPrefs::SetInt(prefkeys::kRollLock, 0);
}

void GameplayController::PlayBall() {
  // The sixth ball: the over ends half a second from now; this ball still resolves now.
  if (innings.ballsThisOver == kBallsPerOver - 1) {
    Invoke("clearovervalue", kOverEndDelay, [this] { EndOver(); });
  }
  const BallReport ball = innings.PlayBall(innings.battingDie, innings.bowlingDie, GameOvers());
  EventSystem::BallOutcome = ball.action;
  LogDebug(LogLine(ball.action), ToString(ball.action));
  view.ShowBall(innings, ball);
  // Runs in a chase may reach the target; all out ends the innings.
  if (ball.result.kind == BallKind::Runs && innings.Chasing()) {
    CheckChaseReached();
  }
  if (ball.allOut) {
    AllOut();
  }
}

// Ten wickets end the innings, as in cricket.
void GameplayController::AllOut() {
  LogDebug("All out for ", innings.score);
  if (innings.Chasing()) {
    // The over end of a sixth-ball wicket is not wanted: the chase is over.
    CancelInvoke("clearovervalue");
    CheckChaseFailed();
  } else if (!innings.breakTaken) {
    // Nor in the first innings: it would count an over of the finished innings, and on the last
    // over, with the target now set, take the first innings for a failed chase.
    CancelInvoke("clearovervalue");
    EndFirstInnings();
  }
}

void GameplayController::EndOver() {
  innings.EndOver();
  view.ShowOverEnd(innings);
  if (innings.oversDone == GameOvers() && innings.Chasing()) {
    CheckChaseFailed();
  }
  ++innings.bowlerIndex;  // the next over has the next bowler
  if (innings.target == 0 && !innings.breakTaken) {
    InningsBreak();
  }
}

void GameplayController::InningsBreak() {
  if (innings.oversDone == GameOvers()) {
    EndFirstInnings();
  }
}

void GameplayController::EndFirstInnings() {
  innings.TakeBreak();
  view.ShowTarget(innings.target);
  // The other side bats now; the toss's stored choice stays as it was.
  battingSide = Other(battingSide);
  if (result != nullptr) {
    result->FirstInningsEnded(innings.wickets);
  }
  ShowPanel(Panels::summary);
}

void GameplayController::ChaseDecided() {
  if (result != nullptr) {
    const std::string& chasing = CurrentPlay::battingTeam;
    result->ChaseDecided(innings, chasing, CurrentPlay::bowlingTeam, !chasing.empty() && chasing == myTeam);
  }
}

void GameplayController::ClearTarget() {
  innings.target = 0;
  view.HideTarget();
}

void GameplayController::ReadTossChoice() {
  battingSide = static_cast<BattingSide>(PlayerPrefs::GetInt(prefkeys::kElect));
}

void GameplayController::ChooseDeliveryStyle() {
  deliveryStyle = static_cast<BowlerEnum>(Random::Range(0, 3));
}

// ================================================================== between innings

void GameplayController::ResetBoard() {
  innings.Reset(GameOvers());
  view.ShowReset(innings);
  // Nothing of the last ball stays on the board: its outcome line and the dice it showed.
  if (view.board.perBallStatus != nullptr) {
    view.board.perBallStatus->text.clear();
  }
  if (!diceSides.empty()) {
    ShowFace(userDieImage, static_cast<int>(diceSides.size()) - 1);
    ShowFace(computerDieImage, static_cast<int>(diceSides.size()) - 1);
  }
}

void GameplayController::ResetCards() {
  innings.ResetCards();
  view.ShowCardsReset(innings);
}

void GameplayController::SetUpSides() {
  const std::string opponent = Record() != nullptr ? PointsTable::Opponent(*Record()) : std::string();
  if (battingSide == BattingSide::User) {
    CurrentPlay::battingTeam = myTeam;
    CurrentPlay::bowlingTeam = opponent;
    view.ShowBattingTeam(CurrentPlay::battingTeam);
  } else if (battingSide == BattingSide::Opponent) {
    CurrentPlay::battingTeam = opponent;
    CurrentPlay::bowlingTeam = myTeam;
    view.ShowBattingTeam(CurrentPlay::battingTeam);
  }
  if (teamFlags != nullptr) {
    view.ShowFlags(teamFlags->Find(CurrentPlay::battingTeam), teamFlags->Find(CurrentPlay::bowlingTeam));
  }
  if (ClothesEvents.listenerCount() > 0) {
    ClothesEvents.Invoke();
  }
  FillSides();
}

// The batting order and the bowlers from the scene's squads; a team with no squad leaves the
// cards' names as they were.
void GameplayController::FillSides() {
  std::array<const Sprite*, kBattingRows> roles{};
  for (const TeamsInfo& team : teamsInfo) {
    if (team.TeamName != CurrentPlay::battingTeam) {
      continue;
    }
    const std::size_t count = std::min(static_cast<std::size_t>(kBattingRows), team.players.size());
    for (std::size_t j = 0; j < count; ++j) {
      innings.battingOrder[j] = team.players[j].playerName;
      const int role = static_cast<int>(team.players[j].playerInfo);
      if (role >= 0 && role < static_cast<int>(roleSprites.size())) {
        roles[j] = roleSprites[static_cast<std::size_t>(role)];
      }
    }
  }
  for (const TeamsInfo& team : teamsInfo) {
    if (team.TeamName != CurrentPlay::bowlingTeam) {
      continue;
    }
    for (std::size_t j = 0; j < static_cast<std::size_t>(kBowlingRows); ++j) {
      // The squad's four bowlers, then the part-timer before them, who is needed only once a
      // match has more than four overs.
      const std::size_t player = j < kSquadBowlers ? static_cast<std::size_t>(kFirstBowler) + j
                                                   : static_cast<std::size_t>(kFirstBowler) - 1;
      if (player < team.players.size()) {
        innings.bowlers[j] = team.players[player].playerName;
      }
    }
  }
  innings.nonStriker = innings.battingOrder[1];
  // The user opens the batting under their own name.
  if (CurrentPlay::battingTeam == myTeam) {
    innings.battingOrder[0] = CurrentPlay::userName;
  }
  innings.striker = innings.battingOrder[0];
  view.ShowSides(innings, roles, BowlersFor(GameOvers()));
}

InningsSummary GameplayController::Summary() const {
  InningsSummary s = innings.Summary(GameOvers());
  s.battingTeam = CurrentPlay::battingTeam;
  s.userTeam = myTeam;
  s.userName = CurrentPlay::userName;
  return s;
}

// ================================================================== the season

void GameplayController::Start() {
  if (teamsInfo.empty()) {
    return;
  }
  // No roll runs when the scene starts; a lock left behind by a run that ended mid-roll would
  // keep the die from ever rolling again.
  PlayerPrefs::SetInt(prefkeys::kRollLock, 0);
  if (playersData != nullptr) {
    LoadSquads(teamsInfo, *playersData);
  }
  LoadSeason();
  if (GameData* d = Record(); d != nullptr && d->FinalMatch_Status == kFinal) {
    if (seasonEnd.CheckFinal(*d, myTeam)) {
      SaveSeason();
    }
  }
  diceSides = Resources::LoadAll("DiceSides/");
  ReadTossChoice();
  ShowPanel(Panels::Pointtable);
  RefreshTable();
  SetUpSides();
  ChooseDeliveryStyle();
  // Without a stored toss neither side would bat; the match starts from its toss instead.
  if (battingSide != BattingSide::User && battingSide != BattingSide::Opponent) {
    Log("gameplay: no toss result stored (elect ", static_cast<int>(battingSide),
        "); the match starts with the toss");
    StartToss();
  }
}

void GameplayController::LoadSeason() {
  if (currentModeData == nullptr) {
    return;
  }
  FetchCurrentData(*currentModeData);
  myTeam = currentModeData->gameData.MyTeam;
}

void GameplayController::SaveSeason() {
  if (currentModeData != nullptr) {
    SaveCurrentData(*currentModeData);
  }
}

void GameplayController::RefreshTable() {
  GameData* d = Record();
  if (d == nullptr) {
    return;
  }
  CurrentPlay::userName = d->Player_name;
  innings.ballsRemaining = Clamp32(static_cast<std::int64_t>(d->GameOvers) * kBallsPerOver);
  view.ShowTotalOvers(d->GameOvers);
  myTeam = d->MyTeam;
  table.Show(*d, teamsInfo.size(), teamFlags, myTeam);
  SaveSeason();
}

void GameplayController::ShowPointsTable() {
  ShowPanel(Panels::Pointtable);
}

void GameplayController::LeagueMatchDecided(bool chaseReached) {
  GameData& d = *Record();
  table.RecordMatchday(d, chaseReached, battingSide, myTeam);
  PointsTable::Sort(d, teamsInfo.size());
  if (PointsTable::MoveOn(d) && seasonEnd.CheckFinal(d, myTeam)) {
    SaveSeason();
  }
  RefreshTable();
}

void GameplayController::FinalDecided(bool userWon) {
  GameData& d = *Record();
  if (userWon) {
    seasonEnd.WinFinal(d);
  } else {
    d.FinalMatch_Status = kFinalLoss;
  }
  ShowPanel(Panels::summary);
}

void GameplayController::CheckChaseReached() {
  GameData* d = Record();
  if (innings.score < innings.target || innings.oversDone >= GameOvers() || d == nullptr) {
    return;
  }
  ChaseDecided();
  const bool userBatting = view.ShowsBatting(myTeam);
  if (d->FinalMatch_Status != kFinal) {
    if (userBatting) {
      ShowPanel(Panels::Won);
      rewards.Offer();
    } else {
      ShowLossAfterSummary();
    }
    LeagueMatchDecided(true);
  } else {
    FinalDecided(userBatting);
  }
  interstitialDue_ = true;
  ClearTarget();
}

void GameplayController::CheckChaseFailed() {
  GameData* d = Record();
  // No overs test: the caller asks only when the chase's overs are used up, or all are out.
  if (innings.score >= innings.target || d == nullptr) {
    return;
  }
  ChaseDecided();
  const bool userBatting = view.ShowsBatting(myTeam);
  if (d->FinalMatch_Status != kFinal) {
    if (userBatting) {
      ShowLossAfterSummary();
    } else {
      ShowPanel(Panels::Won);  // the user's team defended its total
      rewards.Offer();
    }
    LeagueMatchDecided(false);
  } else {
    FinalDecided(!userBatting);
  }
  interstitialDue_ = true;
  ClearTarget();
}

// A lost match shows the chase's card first; "YOU LOST" follows on its continue.
void GameplayController::ShowLossAfterSummary() {
  lossAfterSummary_ = true;
  ShowPanel(Panels::summary);
}

bool GameplayController::TakeInterstitialDue() {
  return std::exchange(interstitialDue_, false);
}

void GameplayController::ClaimReward() {
  rewards.ShowBalances();
  const int coins = rewards.Claim();
  if (!EventSystem::StoreCoins.empty()) {
    EventSystem::StoreCoins.Raise(coins);
  }
  if (lossPanelOpen_) {
    // The summary has been seen already: on to the next match.
    lossPanelOpen_ = false;
    ContinueFromSummary();
    return;
  }
  ShowPanel(Panels::summary);
}

void GameplayController::DoubleRewardWithAd() {
  if (!RewardedAdRequest::Show) {
    if (ShowAdTip && ShowAdTip(MatchRewards::kNoAdsMessage)) {
      return;
    }
    rewards.ShowNoAdTip();
    CancelInvoke("HideAdTip");
    Invoke("HideAdTip", kAdTipSeconds, [this] { rewards.HideAdTip(); });
    return;
  }
  // The ad layer outlives the scene; a reward that arrives after it has gone changes nothing.
  std::weak_ptr<int> alive = alive_;
  RewardedAdRequest::Show([this, alive] {
    if (!alive.expired()) {
      rewards.Double();
    }
  });
}

void GameplayController::ResetSeason() {
  if (GameData* d = Record()) {
    seasonEnd.Reset(*d);
    SaveSeason();
    seasonEnd.SaveCareer();
  }
}

void GameplayController::ContinueFromSummary() {
  GameData* d = Record();
  if (d == nullptr) {
    return;
  }
  if (lossAfterSummary_) {
    lossAfterSummary_ = false;
    lossPanelOpen_ = true;
    ShowPanel(Panels::Loss);
    return;
  }
  const std::string status = d->FinalMatch_Status;
  if (status != kNoFinal && status != kFinalLoss && status != kFinalWon) {
    if (innings.target != 0) {
      SetUpSides();  // the sides swap for the chase
      ShowPanel(Panels::gameplay);
    } else {
      StartToss();
    }
  } else if (status == kFinalLoss) {
    ShowPanel(Panels::seasonloss);
    ResetSeason();
  } else if (status == kFinalWon) {
    ShowPanel(Panels::seasonwon);
    ResetSeason();
  } else {
    ShowPanel(Panels::Pointtable);
  }
  // The board starts clean for the next innings; the over end of a sixth ball that decided the
  // match may still be pending, and would count an over against it.
  CancelInvoke("clearovervalue");
  ResetCards();
  ResetBoard();
  ChooseDeliveryStyle();
}

void GameplayController::PlayFromTable() {
  GameData* d = Record();
  if (d == nullptr) {
    return;
  }
  if (d->FinalMatch_Status == kNoFinal) {
    ShowPanel(Panels::seasonloss);
    ResetSeason();
  } else {
    ShowPanel(Panels::gameplay);
  }
}

void GameplayController::ClaimSeasonWin() {
  // The scene is leaving; a second tap before it has gone pays nothing more.
  if (!seasonPaid_ && !EventSystem::StoreGems.empty()) {
    seasonPaid_ = true;
    EventSystem::StoreGems.Raise(kSeasonGems);
  }
  SceneManager::LoadScene(kMenuScene);
}

void GameplayController::LeaveLostSeason() {
  SceneManager::LoadScene(kMenuScene);
}

void GameplayController::StartToss() {
  ShowPanel(Panels::TossSelection);
  innings.breakTaken = false;
}

}  // namespace crease
