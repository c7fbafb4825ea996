// The gameplay scene's controller. This file holds its match side: the state of the innings, the
// die tap and the timed roll, ball resolution, overs, strike rotation, the innings break, and the
// two scorecards and the scoreboard it writes. The season around the match (teams, squads, the
// points table, results and rewards) is added to the same class by the season logic.
//
// Everything runs on the main thread. The only interleaving is the roll's waits and the delayed
// over end; the "stopthat" preference is the lock that keeps a second roll from starting.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "game/match/Bowler_Summary.h"
#include "game/match/Enums.h"
#include "game/match/GamePlayText.h"
#include "game/match/SummaryTextdata.h"
#include "game/match/TextAnim.h"
#include "game/match/summarydata.h"
#include "game/season/CurrentModeData.h"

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
  static inline std::string Currenteam;             // batting team of the current innings
  static inline std::string Oppsiteteam;            // bowling team of the current innings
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
  int temp = 0;                          // holds a row number while the ends change
  int ballsremaining = 0;                // balls left in the chase; nothing shows it
  int remainingruns = 0;                 // runs the chase still needs
  int DiceSide = 0;                      // the user's die, 2 to 6
  static inline std::string playername;  // the user's own batsman
  int strikernum = 0;                    // batting card row of the striker
  int nonstrikernum = 0;                 // batting card row of the non-striker
  bool inningbreak = false;              // the current match has had its innings break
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
  void Inningbreak();
  void targetzero();

  // ------------------------------------------------------------------ scorecards and scoreboard
  void Scorecard_player_Summary();
  void Display_SummaryData();
  void Reset_Summary_Values();
  void Reset_Gameplay_values();
  void Display_GameplayData();

  // ------------------------------------------------------------------ season side (minimal)
  // The match calls these where a match can be decided; the result logic belongs to the season
  // and fills them in. Until then they only log.
  void matchwon();
  void matchloss();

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
};

}  // namespace crease
