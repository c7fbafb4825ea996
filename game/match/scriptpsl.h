// The gameplay scene's controller, in two halves.
//
// The match side: the state of the innings, the die tap and the timed roll, ball resolution,
// overs, strike rotation, the innings break, and the two scorecards and the scoreboard it writes.
//
// The season side: the scene's start-up, the squads and the batting and bowling sides, the points
// table with the other teams' results and the move to the next matchday, the match result with its
// coin reward, the final and the season's reset. It works on the current mode's season record,
// reached through `currentModeData` on every use, and saves it whole.
//
// Everything runs on the main thread. The only interleaving is the roll's waits and the delayed
// over end; the "stopthat" preference is the lock that keeps a second roll from starting.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/Slot.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "game/frontend/TeamsFlagFetch.h"
#include "game/hub/CurrentPlay.h"
#include "game/hub/Enums.h"
#include "game/hub/Panels.h"
#include "game/match/Bowler_Summary.h"
#include "game/match/GamePlayText.h"
#include "game/match/SummaryTextdata.h"
#include "game/match/TextAnim.h"
#include "game/match/summarydata.h"
#include "game/records/PlayerRecords.h"
#include "game/records/TrophyRecords.h"
#include "game/season/CurrentModeData.h"
#include "game/season/PlayersData.h"
#include "game/season/PointableTextdata.h"
#include "game/season/TeamsInfo.h"

namespace crease {

class scriptpsl : public TextAnim {
 public:
  // Refers to the scene's controller from the moment it is created.
  static inline scriptpsl* Instance = nullptr;

  scriptpsl();
  ~scriptpsl() override;

  // ------------------------------------------------------------------ match state
  Image* Diceimagesprite = nullptr;                 // the user's die
  Image* AIDiceImg = nullptr;                       // the computer's die
  BowlerEnum Bowlerenumvlue = BowlerEnum::Spinner;  // one delivery style per innings
  std::string striker;
  std::string nonstriker;
  std::string temps;  // holds a name while the ends change
  int Elect = 0;      // 1: the user's team bats this innings; 2: it bowls
  int batdice = 0;
  int bowldice = 0;
  int AIDice = 0;         // the computer's die, 1 to 6
  int runsconceded = 0;   // the bowler of the current over, counted from 0
  int overiteration = 0;  // balls bowled in the current over, 0 to 6
  int currentover = 0;    // overs completed in the innings
  int Score = 0;
  int Target = 0;  // first-innings score + 1 during the chase; 0 otherwise
  int wickets = 0;
  int runrate = 0;  // Score / currentover, set at each over's end
  int projectedscore = 0;
  int temp = 0;              // holds a row number while the ends change
  int ballsremaining = 0;    // balls left in the chase; nothing shows it
  int remainingruns = 0;     // runs the chase still needs
  int DiceSide = 0;          // the user's die, 2 to 6
  int strikernum = 0;        // batting card row of the striker
  int nonstrikernum = 0;     // batting card row of the non-striker
  bool inningbreak = false;  // the current match has had its innings break
  int firstbowlerruns = 0;
  int secondbowlruns = 0;
  int thirdbowlruns = 0;
  int fourbowlruns = 0;
  int firstbowlerwickets = 0;
  int secondbowlerwickets = 0;
  int thirdbowlerwickets = 0;
  int fourbowlerwickets = 0;
  std::array<int, kBallsPerOver> overvalue{};  // runs of each ball of the over
  std::vector<const Sprite*> diceSides;        // entry k shows the face k + 1
  GamePlayText _gameplaytext;
  std::array<summarydata, kBattingRows> _summarydata{};
  SummaryTextdata _summarytextdata;
  Bowler_Summary _bowler_Summary;
  CurrentModeData* currentModeData = nullptr;  // its gamedata's GameOvers is the innings length

  // Kept for the scene's authored data; nothing reads or writes them.
  int ranNum = 0;
  bool directloss = false;
  Image* rend = nullptr;
  std::string firstplayer;
  std::string secondplayer;
  std::string sttemp;
  bool scoreboardbool = false;
  int wicketsco = 0;

  // ------------------------------------------------------------------ the die and the roll
  void OnDicePressed();
  Routine RollTheDice();
  void Updated_Toss_Status();
  void ChangeBowler();
  void PlayTextAnim(Text* label) override;

  // ------------------------------------------------------------------ ball resolution
  void Match();

  // ------------------------------------------------------------------ overs, strike and innings
  void Identify_SN_batsmen();
  void Overend_dot();
  void Overend();
  void Overend_wicket();
  void clearovervalue();
  // At least one ball of the current innings has been bowled.
  bool InningsUnderWay() const { return currentover > 0 || overiteration > 0; }
  void Inningbreak();
  void targetzero();

  // ------------------------------------------------------------------ scorecards and scoreboard
  void Scorecard_player_Summary();
  void Display_SummaryData();
  void Reset_Summary_Values();
  void Reset_Gameplay_values();
  void Display_GameplayData();

  // ------------------------------------------------------------------ season: teams and squads
  const PlayersData* playerdataInstance = nullptr;  // the authored squads
  std::vector<TeamsInfo> teaminfo;                  // one per team of the mode: the table's rows
  std::array<const Sprite*, 4> playersprites{};     // role icons, indexed by PlayerInfo
  const TeamsFlagFetch* teamflags = nullptr;
  std::string Myteam;  // the user's team, from the record
  // Raised once both sides of an innings are known; the kits listen.
  Event<> ClothesEvents;

  // The scene's start-up; a board with no squads (no season around it) has none.
  void Start() override;
  void Load_PlayersData();
  void GetGameData();
  void SaveGameData();
  void Currentteam();
  void Call_Current_Teams();
  void Fetch_players();

  // ------------------------------------------------------------------ season: points table
  std::vector<std::string> otherteams;  // this matchday's other teams, in the order results go out
  int otherteamcount = 0;
  PointableTextdata _pointtablettextdata;

  void Display_pointtable_data();
  void HighLighted_Team();
  void pointsvalue();
  void pointsvalueloss();
  void swappposition();
  void Display();
  void Call_pointable();

  // ------------------------------------------------------------------ season: result and rewards
  Text* rewardCoinText = nullptr;
  GameObject* rewardCoinBtn = nullptr;  // doubles the offer by watching a rewarded ad
  Text* winPanelTotalCoinText = nullptr;
  Text* winPanelTotalGemText = nullptr;
  // Shows a short message when no ad can be shown (the scene points it at the ad layer's message
  // box); true when it was shown. Otherwise the win panel's own line below shows it.
  std::function<bool(const std::string&)> ShowAdTip;
  Text* adTipText = nullptr;  // the win panel's own message line, hidden until needed

  // The match logic calls these where a chase may be decided.
  void matchwon();
  void matchloss();
  void wonloss_btns();
  void wonloss_Adx2_btns();
  void select_option(int select);
  // True once after each decided match: the screens between matches may then show an
  // interstitial. Asking clears it.
  bool TakeInterstitialDue();

  // ------------------------------------------------------------------ season: final and season end
  TrophyRecords* trophyrecord = nullptr;
  PlayerRecords* playerrecords = nullptr;

  void Notqualify_final();
  void SaveTrophyData(const std::string& Team);
  void Reset_seasonvalues();
  void SavePlayerRecordsData();
  void seasonwon();
  void seasonlost();
  void Toss_incredient();

 private:
  int GameOvers() const;
  void ShowFace(Image* die, int entry) const;
  Text* PerBallLabel(int slot) const;
  int RunsOfRow(int row) const;
  void ChangeEnds();
  void ShowBothBatsmen();
  void StrikeStepForRuns();
  // Sends in the next batsman; false when nobody is left to come in.
  bool StrikeStepForWicket();
  void AllOut();
  void EndFirstInnings();

  // Season helpers.
  GameData* Record() const;
  std::string Opponent() const;
  bool UserBatting() const;
  void ShowPanel(Panels panel) const;
  void OfferReward();
  void WinFinal();
  void AddResult(const std::string& team, bool won);
  void checkfinalteams();
  void vsfinalteam();
  void DoubleReward();
  void ShowNoAdTip();

  std::string VSteamfinal;        // the final's opponent
  bool interstitialDue_ = false;  // a match has been decided since the last ad between matches
  int rewardCoinAmount = 0;       // coins the claim pays: 150 after a win, 300 after a watched ad
  bool seasonPaid_ = false;       // the won season's gems have been paid in this scene
  // Lives as long as this controller; a rewarded ad that reports after the scene has gone finds
  // it expired and changes nothing.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace crease
