#include "game/match/scriptpsl.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/Facades.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/match/EventSystem.h"

namespace crease {

namespace {

constexpr int kDotDie = 5;
constexpr int kRollFrames = 21;
constexpr double kRollWait = 0.05;
constexpr double kOverEndDelay = 0.5;
constexpr int kAllOutWickets = 10;

std::string ToText(int value) {
  return std::to_string(value);
}
std::string ToText(std::string_view value) {
  return std::string(value);
}

// Fills "{0}", "{1}", ... of one of the board's texts; the texts keep their exact spacing.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  const std::array<std::string, sizeof...(Args)> parts{ToText(args)...};
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}') {
      const auto index = static_cast<std::size_t>(pattern[i + 1] - '0');
      if (index < parts.size()) {
        out += parts[index];
        i += 2;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

void Show(Text* label, std::string text) {
  if (label != nullptr) {
    label->text = std::move(text);
  }
}
void Show(Text* label, int value) {
  Show(label, std::to_string(value));
}

void SetShown(Text* label, bool shown) {
  if (label != nullptr) {
    label->gameObject()->SetActive(shown);
  }
}

// The over count comes from the stored season record, so products with it are held to 32 bits
// instead of overflowing.
int Clamp32(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int Gap(int a, int b) {
  const std::int64_t d = static_cast<std::int64_t>(a) - b;
  return Clamp32(d < 0 ? -d : d);
}

}  // namespace

scriptpsl::scriptpsl() {
  Instance = this;
}

scriptpsl::~scriptpsl() {
  if (Instance == this) {
    Instance = nullptr;
  }
}

int scriptpsl::GameOvers() const {
  return currentModeData != nullptr ? currentModeData->gamedata.GameOvers : 0;
}

void scriptpsl::ShowFace(Image* die, int entry) const {
  if (die != nullptr && entry >= 0 && entry < static_cast<int>(diceSides.size())) {
    die->sprite = diceSides[static_cast<std::size_t>(entry)];
  }
}

Text* scriptpsl::PerBallLabel(int slot) const {
  return slot >= 0 && slot < kBallsPerOver ? _gameplaytext.perballtext[static_cast<std::size_t>(slot)]
                                           : nullptr;
}

int scriptpsl::RunsOfRow(int row) const {
  return row >= 0 && row < kBattingRows ? _summarydata[static_cast<std::size_t>(row)].runsvalue : 0;
}

// ================================================================== the die and the roll

void scriptpsl::OnDicePressed() {
  if (PlayerPrefs::GetInt("stopthat") != 1) {
    StartRoutine(RollTheDice());
  }
  // The bowler runs in on every tap, even one the lock refuses.
  if (!EventSystem::BowlerFunc.empty()) {
    EventSystem::BowlerFunc.Raise(Bowlerenumvlue);
  }
}

Routine scriptpsl::RollTheDice() {
  PlayerPrefs::SetInt("stopthat", 1);
  AIDice = Random::Range(1, 6);
  int s = 1;
  for (int i = 0; i < kRollFrames; ++i) {
    s = Random::Range(1, 5);
    ShowFace(Diceimagesprite, s);
    ShowFace(AIDiceImg, s);
    co_await WaitSeconds(kRollWait);
  }
  // Faces 2 to 6 only: the user's die never shows a 1.
  DiceSide = s + 1;
  GamePlayText& board = _gameplaytext;
  if (Elect == 1) {
    batdice = DiceSide;
    bowldice = AIDice;
    Show(board.Playernum, batdice);
    Show(board.AInum, bowldice);
  } else if (Elect == 2) {
    batdice = AIDice;
    bowldice = DiceSide;
    Show(board.AInum, bowldice);
    Show(board.Playernum, batdice);
  }
  ShowFace(AIDiceImg, AIDice - 1);
  Match();
  PlayerPrefs::SetInt("stopthat", 0);
}

void scriptpsl::Updated_Toss_Status() {
  Elect = PlayerPrefs::GetInt("elect");
}

void scriptpsl::ChangeBowler() {
  Bowlerenumvlue = static_cast<BowlerEnum>(Random::Range(0, 3));
}

void scriptpsl::PlayTextAnim(Text* label) {
  TextAnim::PlayTextAnim(label);
}

// ================================================================== ball resolution

void scriptpsl::Match() {
  const int b = batdice;
  const int w = bowldice;
  const int slot = overiteration;  // the ball's place in the over, before it is counted
  GamePlayText& board = _gameplaytext;

  // 1. The sixth ball: the over ends half a second from now; this ball still resolves now.
  if (overiteration == 5) {
    Invoke("clearovervalue", kOverEndDelay, [this] { clearovervalue(); });
  }

  // 2. Runs.
  if (b != w && b != kDotDie) {
    Score += b;
    Show(board.Scoretext, Score);
    if (Target >= 1) {
      matchwon();
    }
    if (slot >= 0 && slot < kBallsPerOver) {
      overvalue[static_cast<std::size_t>(slot)] = b;
    }
    Show(PerBallLabel(slot), b);
    Show(board.PerBallStatus, Format("{0} {1}", b, "Runs"));
    PlayTextAnim(board.Scoretext);
  }

  // 3. Dot ball: a batting 5 is a dot whatever the bowling die shows, even another 5.
  if (b == kDotDie) {
    Show(PerBallLabel(slot), "D");
    Show(board.PerBallStatus, "Dot Ball");
    EventSystem::Savebatsmenenum = BatsmanEnums::Dot;
    Log(Format("Dot Conceded{0}", ToString(EventSystem::Savebatsmenenum)));
    Overend_dot();
  }

  // 4. Wicket. The ball's entry of overvalue stays 0.
  if (b != kDotDie && b == w) {
    ++wickets;
    Show(board.wickettext, wickets);
    Show(PerBallLabel(slot), "W");
    Show(board.PerBallStatus, "Wicket");
    EventSystem::Savebatsmenenum = BatsmanEnums::Out;
    PlayTextAnim(board.wickettext);
    Log(Format("Out Conceded{0}", ToString(EventSystem::Savebatsmenenum)));
  }

  // 5. Status line on the first five balls; the over's end writes it after the sixth.
  if (overiteration != 5) {
    if (Target == 0) {
      // The over count is subtracted once, not multiplied: the board's own projection.
      projectedscore = Clamp32(static_cast<std::int64_t>(Score) +
                               static_cast<std::int64_t>(runrate) * GameOvers() - currentover);
      Show(board.Runs_Status, Format("{0} {1}", "Projected Score", projectedscore));
    } else if (Target >= 1) {
      ballsremaining = Clamp32(static_cast<std::int64_t>(ballsremaining) - 1);
      remainingruns = Target - Score;
      // The number after "RRR" is the runs still needed, not a rate.
      Show(board.Runs_Status, Format("{0} {1}", "RRR", remainingruns));
    }
  }

  // 6. The figures of this over's bowler; bowlers after the fourth keep none.
  int bowlerRuns = 0;
  int bowlerWickets = 0;
  switch (runsconceded) {
    case 0:
      firstbowlerruns = Score;
      firstbowlerwickets = wickets;
      bowlerRuns = firstbowlerruns;
      bowlerWickets = firstbowlerwickets;
      break;
    case 1:
      secondbowlruns = Gap(Score, firstbowlerruns);
      secondbowlerwickets = wickets - firstbowlerwickets;
      bowlerRuns = secondbowlruns;
      bowlerWickets = secondbowlerwickets;
      break;
    case 2:
      thirdbowlruns = Gap(Score, firstbowlerruns + secondbowlruns);
      thirdbowlerwickets = wickets - firstbowlerwickets - secondbowlerwickets;
      bowlerRuns = thirdbowlruns;
      bowlerWickets = thirdbowlerwickets;
      break;
    case 3:
      fourbowlruns = Gap(Score, firstbowlerruns + secondbowlruns + thirdbowlruns);
      fourbowlerwickets = wickets - firstbowlerwickets - secondbowlerwickets - thirdbowlerwickets;
      bowlerRuns = fourbowlruns;
      bowlerWickets = fourbowlerwickets;
      break;
    default:
      break;
  }
  if (runsconceded >= 0 && runsconceded < kBowlingRows) {
    const auto row = static_cast<std::size_t>(runsconceded);
    Show(_bowler_Summary.bowlers_runs[row], bowlerRuns);
    Show(_bowler_Summary.bowlers_wickets[row], bowlerWickets);
    Show(_bowler_Summary.bowlers_overs[row], overiteration >= 0 && overiteration < 5
                                                 ? "0." + std::to_string(overiteration + 1)
                                                 : std::string("1"));
  }

  // 7. Count the ball.
  if (overiteration != kBallsPerOver) {
    ++overiteration;
    Show(board.Overballs, Format("{0} {1} {2}", currentover, ".", overiteration));
  }

  // 8-9.
  PlayTextAnim(PerBallLabel(overiteration - 1));
  Identify_SN_batsmen();
}

// ================================================================== overs, strike and innings

void scriptpsl::Identify_SN_batsmen() {
  const auto& names = _summarytextdata.batsmenname;
  // Every row is visited, so with a name on two rows the later row wins.
  for (int row = 0; row < kBattingRows; ++row) {
    const Text* label = names[static_cast<std::size_t>(row)];
    if (label != nullptr && label->text == striker) {
      strikernum = row;
    }
  }
  for (int row = 0; row < kBattingRows; ++row) {
    const Text* label = names[static_cast<std::size_t>(row)];
    if (label != nullptr && label->text == nonstriker) {
      nonstrikernum = row;
    }
  }
  Scorecard_player_Summary();
}

void scriptpsl::ChangeEnds() {
  temps = striker;
  striker = nonstriker;
  nonstriker = temps;
  temp = strikernum;
  strikernum = nonstrikernum;
  nonstrikernum = temp;
  Show(_gameplaytext.Strikernametext, striker);
  Show(_gameplaytext.NonStrikernametext, nonstriker);
}

void scriptpsl::ShowBothBatsmen() {
  Show(_gameplaytext.Strikernametext, striker);
  Show(_gameplaytext.NonStrikernametext, nonstriker);
  Show(_gameplaytext.strikerscoretext, RunsOfRow(strikernum));
  Show(_gameplaytext.NonStrikerscoretext, RunsOfRow(nonstrikernum));
}

// A dot is called before the ball is counted, so its sixth ball is overiteration 5.
void scriptpsl::Overend_dot() {
  if (overiteration == 5) {
    ChangeEnds();
    ShowBothBatsmen();
  }
}

void scriptpsl::Overend() {
  if (overiteration == kBallsPerOver) {
    ChangeEnds();
    ShowBothBatsmen();
  }
}

void scriptpsl::Overend_wicket() {
  if (overiteration == kBallsPerOver) {
    ChangeEnds();
    Show(_gameplaytext.NonStrikerscoretext, "0");  // the new batsman, now at the other end
    Show(_gameplaytext.strikerscoretext, RunsOfRow(strikernum));
  }
}

void scriptpsl::StrikeStepForRuns() {
  const int b = batdice;
  if (b == 1 || b == 3) {
    // Odd runs off the sixth ball and the over's end cancel out: the striker keeps the strike.
    if (overiteration != kBallsPerOver) {
      ChangeEnds();
    }
    ShowBothBatsmen();
  } else if (overiteration == kBallsPerOver) {
    Overend();
  } else {
    ShowBothBatsmen();
  }
}

bool scriptpsl::StrikeStepForWicket() {
  const int next = std::max(strikernum, nonstrikernum) + 1;
  if (wickets >= kAllOutWickets || next < 0 || next >= kBattingRows) {
    return false;
  }
  const Text* incoming = _summarytextdata.batsmenname[static_cast<std::size_t>(next)];
  striker = incoming != nullptr ? incoming->text : std::string();
  Show(_gameplaytext.strikerscoretext, "0");
  Show(_gameplaytext.Strikernametext, striker);
  Show(_gameplaytext.NonStrikernametext, nonstriker);
  // The row numbers still name the dismissed batsman's row; the next ball finds both by name.
  Overend_wicket();
  return true;
}

// Ten wickets end the innings, as in cricket: the card has no twelfth batsman to send in.
void scriptpsl::AllOut() {
  Log("All out for ", Score);
  if (Target >= 1) {
    // The over end of a sixth-ball wicket is not wanted: the chase is over.
    CancelInvoke("clearovervalue");
    matchloss();
  } else if (!inningbreak) {
    // Nor in the first innings: it would count an over of the finished innings, and on the last
    // over, with the target now set, take the first innings for a failed chase.
    CancelInvoke("clearovervalue");
    EndFirstInnings();
  }
}

void scriptpsl::clearovervalue() {
  GamePlayText& board = _gameplaytext;
  for (int slot = 0; slot < kBallsPerOver; ++slot) {
    overvalue[static_cast<std::size_t>(slot)] = 0;
    Show(PerBallLabel(slot), "0");
  }
  overiteration = 0;
  ++currentover;
  Show(board.Overballs, Format("{0}    {1}   {2}", currentover, ".", overiteration));
  runrate = currentover != 0 ? Score / currentover : 0;
  Show(board.Runs_Status, Format("{0}            {1}", "Run Rate", runrate));
  if (currentover == GameOvers() && Target >= 1) {
    matchloss();
  }
  ++runsconceded;
  if (Target == 0 && !inningbreak) {
    Inningbreak();
  }
}

void scriptpsl::Inningbreak() {
  if (currentover == GameOvers()) {
    EndFirstInnings();
  }
}

void scriptpsl::EndFirstInnings() {
  SetShown(_gameplaytext.targetscoretext, true);
  Target = Score + 1;
  Show(_gameplaytext.targetscoretext, Target);
  // The other side bats now; the toss's stored choice stays as it was.
  Elect = Elect == 1 ? 2 : 1;
  if (!EventSystem::Loadpanels.empty()) {
    EventSystem::Loadpanels.Raise(Panels::summary);
  }
  inningbreak = true;
  runsconceded = 0;
}

void scriptpsl::targetzero() {
  Target = 0;
  SetShown(_gameplaytext.targetscoretext, false);
}

// ================================================================== scorecards and scoreboard

void scriptpsl::Scorecard_player_Summary() {
  const int b = batdice;
  const int w = bowldice;
  summarydata* row = strikernum >= 0 && strikernum < kBattingRows
                         ? &_summarydata[static_cast<std::size_t>(strikernum)]
                         : nullptr;
  if (row != nullptr) {
    ++row->ballvalue;
  }
  if (b == 4 && w != 4) {
    if (row != nullptr) {
      ++row->fourvalue;
    }
    EventSystem::Savebatsmenenum = BatsmanEnums::Four;
    Log(Format("Four Conceded{0}", ToString(EventSystem::Savebatsmenenum)));
  }
  if (b == 6 && w != 6) {
    if (row != nullptr) {
      ++row->sixvalue;
    }
    EventSystem::Savebatsmenenum = BatsmanEnums::Six;
    Log(Format("Six Conceded{0}", ToString(EventSystem::Savebatsmenenum)));
  }
  if (b != 4 && b != kDotDie && b != 6 && b != w) {
    EventSystem::Savebatsmenenum = BatsmanEnums::Runs;
    Log(Format("Runs Conceded{0}", ToString(EventSystem::Savebatsmenenum)));
  }
  bool allOut = false;
  if (b != kDotDie) {
    if (b != w) {
      if (row != nullptr) {
        row->runsvalue += b;
      }
      StrikeStepForRuns();
    } else {
      allOut = !StrikeStepForWicket();
    }
  }
  Display_SummaryData();
  // After the card is drawn, so the summary panel opens on this ball's figures.
  if (allOut) {
    AllOut();
  }
}

void scriptpsl::Display_SummaryData() {
  for (std::size_t r = 0; r < static_cast<std::size_t>(kBattingRows); ++r) {
    const summarydata& row = _summarydata[r];
    Show(_summarytextdata.runs[r], row.runsvalue);
    Show(_summarytextdata.balls[r], row.ballvalue);
    Show(_summarytextdata.four[r], row.fourvalue);
    Show(_summarytextdata.six[r], row.sixvalue);
  }
}

void scriptpsl::Reset_Summary_Values() {
  for (summarydata& row : _summarydata) {
    row.ballvalue = 0;
    row.runsvalue = 0;
    row.fourvalue = 0;
    row.sixvalue = 0;
  }
  // The bowler fields are recomputed from the new innings when each bowler bowls.
  for (std::size_t r = 0; r < static_cast<std::size_t>(kBowlingRows); ++r) {
    Show(_bowler_Summary.bowlers_wickets[r], "0");
    Show(_bowler_Summary.bowlers_overs[r], "0");
    Show(_bowler_Summary.bowlers_runs[r], "0");
  }
  Display_SummaryData();
}

void scriptpsl::Reset_Gameplay_values() {
  runrate = 0;
  remainingruns = 0;
  wickets = 0;
  runsconceded = 0;
  overiteration = 0;
  currentover = 0;
  Score = 0;
  ballsremaining = Clamp32(static_cast<std::int64_t>(GameOvers()) * kBallsPerOver);
  Show(_gameplaytext.Playernum, "0");
  Show(_gameplaytext.AInum, "0");
  overvalue.fill(0);
  Display_GameplayData();
}

void scriptpsl::Display_GameplayData() {
  GamePlayText& board = _gameplaytext;
  Show(board.Runs_Status, Format("{0},{1}", "Run Rate", runrate));
  Show(board.Scoretext, Score);
  // Both batsmen's labels take the ball count: at a reset it is 0, the start of two new batsmen.
  Show(board.NonStrikerscoretext, overiteration);
  Show(board.wickettext, wickets);
  Show(board.Overballs, Format("{0}    {1}     {2}", currentover, ".", overiteration));
  Show(board.strikerscoretext, overiteration);
  for (int slot = 0; slot < kBallsPerOver; ++slot) {
    Show(PerBallLabel(slot), overvalue[static_cast<std::size_t>(slot)]);
  }
}

// ================================================================== season side (minimal)

void scriptpsl::matchwon() {
  Log("matchwon: Score ", Score, ", Target ", Target, ", over ", currentover);
}

void scriptpsl::matchloss() {
  Log("matchloss: Score ", Score, ", Target ", Target, ", over ", currentover);
}

}  // namespace crease
