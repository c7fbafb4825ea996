#include "game/match/scriptpsl.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

#include "engine/Facades.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/json/Record.h"
#include "engine/ui/Sprite.h"
#include "game/GameAssets.h"
#include "game/frontend/menucontroller.h"
#include "game/hub/CurrentPlay.h"
#include "game/hub/EventSystem.h"
#include "game/hub/PrefKeys.h"
#include "game/hub/Scenes.h"
#include "game/records/Alarts_Notification.h"
#include "game/records/ModeRecordsFetch.h"
#include "game/records/PlayerPrefsData.h"
#include "game/season/RewardedAdRequest.h"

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
  if (PlayerPrefs::GetInt(prefkeys::kRollLock) != 1) {
    StartRoutine(RollTheDice());
  }
  // The bowler runs in on every tap, even one the lock refuses.
  if (!EventSystem::BowlerFunc.empty()) {
    EventSystem::BowlerFunc.Raise(Bowlerenumvlue);
  }
}

Routine scriptpsl::RollTheDice() {
  PlayerPrefs::SetInt(prefkeys::kRollLock, 1);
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
  PlayerPrefs::SetInt(prefkeys::kRollLock, 0);
}

void scriptpsl::Updated_Toss_Status() {
  Elect = PlayerPrefs::GetInt(prefkeys::kElect);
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

// ================================================================== season: start-up, teams and squads

namespace {

constexpr const char* kNoAdsMessage = "No more Ads, try later please.";
constexpr int kWinCoins = 150;
constexpr int kWatchedAdCoins = 300;
constexpr int kSeasonGems = 50;
constexpr double kAdTipSeconds = 2;
constexpr Color kUserRowTint{0, 0, 1, 1};
constexpr Color kRowTint{1, 1, 1, 1};

template <class T>
T* Entry(const std::vector<T*>& list, std::size_t i) {
  return i < list.size() ? list[i] : nullptr;
}

// Shows entry i of a table column of the record; a column shorter than the table shows nothing.
void ShowEntry(Text* label, const std::vector<int>& column, std::size_t i) {
  if (i < column.size()) {
    Show(label, column[i]);
  }
}

}  // namespace

GameData* scriptpsl::Record() const {
  return currentModeData != nullptr ? &currentModeData->gamedata : nullptr;
}

std::string scriptpsl::Opponent() const {
  const GameData* d = Record();
  if (d == nullptr || d->vsiteration < 0 || d->vsiteration >= static_cast<int>(d->vsteams.size())) {
    return {};
  }
  return d->vsteams[static_cast<std::size_t>(d->vsiteration)];
}

bool scriptpsl::UserBatting() const {
  return _gameplaytext.teamnametext != nullptr && _gameplaytext.teamnametext->text == Myteam;
}

void scriptpsl::ShowPanel(Panels panel) const {
  if (!EventSystem::Loadpanels.empty()) {
    EventSystem::Loadpanels.Raise(panel);
  }
}

void scriptpsl::Start() {
  if (teaminfo.empty()) {
    return;
  }
  // No roll runs when the scene starts; a lock left behind by a run that ended mid-roll would
  // keep the die from ever rolling again.
  PlayerPrefs::SetInt(prefkeys::kRollLock, 0);
  Load_PlayersData();
  GetGameData();
  if (const GameData* d = Record(); d != nullptr && d->FinalMatch_Status == kFinal) {
    checkfinalteams();
  }
  diceSides = Resources::LoadAll("DiceSides/");
  Elect = PlayerPrefs::GetInt(prefkeys::kElect);
  ShowPanel(Panels::Pointtable);
  Display_pointtable_data();
  Currentteam();
  ChangeBowler();
  // Without a stored toss neither side would bat; the match starts from its toss instead.
  if (Elect != 1 && Elect != 2) {
    Log("scriptpsl: no toss result stored (elect ", Elect, "); the match starts with the toss");
    Toss_incredient();
  }
}

void scriptpsl::Load_PlayersData() {
  if (playerdataInstance == nullptr) {
    return;
  }
  for (TeamsInfo& team : teaminfo) {
    // Every squad is visited: a later squad of the same name overwrites an earlier one.
    for (const PlayersTeams& squad : playerdataInstance->playerteams) {
      if (team.TeamName != squad.TeamNames) {
        continue;
      }
      const std::size_t count =
          std::min({static_cast<std::size_t>(kBattingRows), team._teams.size(), squad.teamplayer.size()});
      for (std::size_t k = 0; k < count; ++k) {
        team._teams[k].Playername = squad.teamplayer[k].playerName;
        team._teams[k].playerinfo = squad.teamplayer[k].playerinfo;
      }
    }
  }
}

void scriptpsl::GetGameData() {
  if (currentModeData == nullptr) {
    return;
  }
  FetchCurrentData(*currentModeData);
  Myteam = currentModeData->gamedata.MyTeam;
}

void scriptpsl::SaveGameData() {
  if (currentModeData == nullptr) {
    return;
  }
  PlayerPrefs::SetString(prefkeys::SeasonKey(CurrentPlay::mode), ToJson(currentModeData->gamedata));
  FetchallModeData(*currentModeData);
  FetchCurrentData(*currentModeData);
}

void scriptpsl::Currentteam() {
  GamePlayText& board = _gameplaytext;
  if (Elect == 1) {
    CurrentPlay::battingTeam = Myteam;
    Show(board.teamnametext, CurrentPlay::battingTeam);
    CurrentPlay::bowlingTeam = Opponent();
  } else if (Elect == 2) {
    CurrentPlay::battingTeam = Opponent();
    Show(board.teamnametext, CurrentPlay::battingTeam);
    CurrentPlay::bowlingTeam = Myteam;
  }
  if (teamflags != nullptr) {
    teamflags->ShowFlag(board.TeamBatting, CurrentPlay::battingTeam);
    teamflags->ShowFlag(board.TeamBowling, CurrentPlay::bowlingTeam);
  }
  if (ClothesEvents.listenerCount() > 0) {
    ClothesEvents.Invoke();
  }
  Fetch_players();
}

void scriptpsl::Call_Current_Teams() {
  Currentteam();
}

void scriptpsl::Fetch_players() {
  auto& names = _summarytextdata.batsmenname;
  for (const TeamsInfo& team : teaminfo) {
    if (team.TeamName != CurrentPlay::battingTeam) {
      continue;
    }
    const std::size_t count = std::min(static_cast<std::size_t>(kBattingRows), team._teams.size());
    for (std::size_t j = 0; j < count; ++j) {
      Show(names[j], team._teams[j].Playername);
      const int role = static_cast<int>(team._teams[j].playerinfo);
      Image* icon = _summarydata[j].playerindentity;
      if (icon != nullptr && role >= 0 && role < static_cast<int>(playersprites.size())) {
        icon->sprite = playersprites[static_cast<std::size_t>(role)];
      }
    }
  }
  for (const TeamsInfo& team : teaminfo) {
    if (team.TeamName != CurrentPlay::bowlingTeam) {
      continue;
    }
    for (std::size_t j = 0; j < static_cast<std::size_t>(kBowlingRows); ++j) {
      const std::size_t player = static_cast<std::size_t>(kFirstBowler) + j;
      if (player < team._teams.size()) {
        Show(_bowler_Summary.bowlers_name[j], team._teams[player].Playername);
      }
    }
  }
  const auto nameOf = [&](std::size_t row) {
    return names[row] != nullptr ? names[row]->text : std::string();
  };
  striker = nameOf(0);
  nonstriker = nameOf(1);
  // The user opens the batting under their own name.
  if (CurrentPlay::battingTeam == Myteam) {
    Show(names[0], CurrentPlay::userName);
  }
  striker = nameOf(0);
  Show(_gameplaytext.Strikernametext, striker);
  Show(_gameplaytext.NonStrikernametext, nonstriker);
}

// ================================================================== season: points table

void scriptpsl::Display_pointtable_data() {
  GameData* d = Record();
  if (d == nullptr) {
    return;
  }
  PointableTextdata& table = _pointtablettextdata;
  otherteamcount = 0;
  for (std::size_t i = 0; i < teaminfo.size(); ++i) {
    ShowEntry(Entry(table.pointtext, i), d->Pointtable_Points, i);
    ShowEntry(Entry(table.losstext, i), d->Pointtable_Loss, i);
    ShowEntry(Entry(table.wontext, i), d->Pointtable_Won, i);
    if (i < d->Pointtable_Teams.size()) {
      Show(Entry(table.teamtext, i), d->Pointtable_Teams[i]);
    }
    if (i < d->Pointtable_Matches.size()) {
      d->Pointtable_Matches[i] = d->matchplayed;
      Show(Entry(table.matchtext, i), d->matchplayed);
    }
  }
  HighLighted_Team();

  // This matchday's other teams: every opponent but the current one, none once the league is over.
  const std::size_t opponents = d->vsteams.size();
  otherteams.assign(opponents > 0 ? opponents - 1 : 0, std::string());
  for (std::size_t j = 0; j < opponents; ++j) {
    if (static_cast<int>(j) != d->vsiteration && d->matchplayed != static_cast<int>(opponents) &&
        otherteamcount < static_cast<int>(otherteams.size())) {
      otherteams[static_cast<std::size_t>(otherteamcount)] = d->vsteams[j];
      ++otherteamcount;
    }
  }
  if (d->matchplayed % 2 == 0) {
    std::reverse(otherteams.begin(), otherteams.end());
  }

  if (teamflags != nullptr) {
    for (std::size_t j = 0; j < d->Pointtable_Teams.size(); ++j) {
      teamflags->ShowFlag(Entry(table.Flag, j), d->Pointtable_Teams[j]);
    }
  }
  CurrentPlay::userName = d->Player_name;
  Show(table.editiontext, d->GameEdition);
  ballsremaining = Clamp32(static_cast<std::int64_t>(d->GameOvers) * kBallsPerOver);
  Show(_gameplaytext.totalovertext, d->GameOvers);
  Myteam = d->MyTeam;
  Show(table.Myteamtext, Myteam);
  HighLighted_Team();
  SaveGameData();
}

void scriptpsl::HighLighted_Team() {
  const GameData* d = Record();
  const auto& rows = _pointtablettextdata.highlightedrow;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    Image* tint = rows[r] != nullptr ? rows[r]->GetComponent<Image>() : nullptr;
    if (tint == nullptr) {
      continue;
    }
    const bool users = d != nullptr && r < d->Pointtable_Teams.size() && d->Pointtable_Teams[r] == Myteam;
    tint->color = users ? kUserRowTint : kRowTint;
  }
}

// One result for every row of `team`. Table numbers come from the store, so they are held to 32
// bits rather than overflowing.
void scriptpsl::AddResult(const std::string& team, bool won) {
  GameData* d = Record();
  if (d == nullptr || team.empty()) {
    return;
  }
  const std::size_t rows = std::min({d->Pointtable_Teams.size(), d->Pointtable_Won.size(),
                                     d->Pointtable_Loss.size(), d->Pointtable_Points.size()});
  for (std::size_t j = 0; j < rows; ++j) {
    if (d->Pointtable_Teams[j] != team) {
      continue;
    }
    if (won) {
      d->Pointtable_Won[j] = SaturatingAdd(d->Pointtable_Won[j], 1);
      d->Pointtable_Points[j] = SaturatingAdd(d->Pointtable_Points[j], 2);
    } else {
      d->Pointtable_Loss[j] = SaturatingAdd(d->Pointtable_Loss[j], 1);
    }
  }
}

void scriptpsl::pointsvalue() {
  // The first half of the other teams win their matchday, the rest lose.
  const std::size_t n = otherteams.size();
  const std::size_t h = n / 2;
  for (std::size_t i = 0; i < n; ++i) {
    AddResult(otherteams[i], i < h);
  }
  if (Elect == 1) {  // the user's team chased and won
    AddResult(Myteam, true);
    AddResult(Opponent(), false);
  }
  if (Elect == 2) {  // the opponent chased and won
    AddResult(Opponent(), true);
    AddResult(Myteam, false);
  }
  swappposition();
}

void scriptpsl::pointsvalueloss() {
  const std::size_t n = otherteams.size();
  const std::size_t h = n / 2;
  for (std::size_t i = 0; i < n; ++i) {
    AddResult(otherteams[i], i >= h);
  }
  if (Elect == 2) {  // the opponent chased and fell short
    AddResult(Myteam, true);
    AddResult(Opponent(), false);
  }
  if (Elect == 1) {  // the user's team chased and fell short
    AddResult(Opponent(), true);
    AddResult(Myteam, false);
  }
  swappposition();
}

// An exchange sort, descending by points, and no other: tied rows keep whatever order these
// exchanges leave them in.
void scriptpsl::swappposition() {
  if (GameData* d = Record()) {
    const std::size_t rows = std::min({teaminfo.size(), d->Pointtable_Teams.size(), d->Pointtable_Won.size(),
                                       d->Pointtable_Loss.size(), d->Pointtable_Points.size()});
    for (std::size_t j = 0; j < rows; ++j) {
      for (std::size_t m = j + 1; m < rows; ++m) {
        if (d->Pointtable_Points[j] < d->Pointtable_Points[m]) {
          std::swap(d->Pointtable_Points[j], d->Pointtable_Points[m]);
          std::swap(d->Pointtable_Won[j], d->Pointtable_Won[m]);
          std::swap(d->Pointtable_Loss[j], d->Pointtable_Loss[m]);
          std::swap(d->Pointtable_Teams[j], d->Pointtable_Teams[m]);
        }
      }
    }
  }
  Display();
}

void scriptpsl::Display() {
  GameData* d = Record();
  if (d == nullptr) {
    return;
  }
  if (d->FinalMatch_Status != kFinal) {
    const int matchdays = static_cast<int>(d->vsteams.size());
    if (d->matchplayed < matchdays) {
      ++d->matchplayed;
    }
    if (d->vsiteration < matchdays - 1) {
      ++d->vsiteration;
    }
    if (d->matchplayed == matchdays) {
      checkfinalteams();
    }
  }
  Display_pointtable_data();
}

void scriptpsl::Call_pointable() {
  ShowPanel(Panels::Pointtable);
}

// ================================================================== season: result and rewards

void scriptpsl::OfferReward() {
  ShowPanel(Panels::Won);
  Show(rewardCoinText, kWinCoins);
  if (rewardCoinBtn != nullptr) {
    rewardCoinBtn->SetActive(true);
  }
  rewardCoinAmount = kWinCoins;
  Show(winPanelTotalCoinText, PlayerPrefs::GetInt(prefkeys::kCoins));
  Show(winPanelTotalGemText, PlayerPrefs::GetInt(prefkeys::kGems));
  SetShown(adTipText, false);
}

void scriptpsl::WinFinal() {
  GameData* d = Record();
  d->FinalMatch_Status = kFinalWon;
  d->Trophies = SaturatingAdd(d->Trophies, 1);
  if (Alarts_Notification* alerts = Alarts_Notification::Instance) {
    alerts->TrophyAlert = SaturatingAdd(alerts->TrophyAlert, 1);
    alerts->SaveDataTrophy();
  }
  SaveTrophyData(std::string(d->MyTeam));
}

void scriptpsl::matchwon() {
  GameData* d = Record();
  if (Score < Target || currentover >= GameOvers() || d == nullptr) {
    return;
  }
  const bool userBatting = UserBatting();
  if (d->FinalMatch_Status != kFinal) {
    if (userBatting) {
      OfferReward();
    } else {
      ShowPanel(Panels::Loss);
    }
    pointsvalue();
  } else {
    if (userBatting) {
      WinFinal();
    } else {
      d->FinalMatch_Status = kFinalLoss;
    }
    ShowPanel(Panels::summary);
  }
  interstitialDue_ = true;
  targetzero();
}

void scriptpsl::matchloss() {
  GameData* d = Record();
  // No overs test: the caller asks only when the chase's overs are used up, or all are out.
  if (Score >= Target || d == nullptr) {
    return;
  }
  const bool userBatting = UserBatting();
  if (d->FinalMatch_Status != kFinal) {
    if (userBatting) {
      ShowPanel(Panels::Loss);
    } else {
      OfferReward();  // the user's team defended its total
    }
    pointsvalueloss();
  } else {
    if (userBatting) {
      d->FinalMatch_Status = kFinalLoss;
    } else {
      WinFinal();
    }
    ShowPanel(Panels::summary);
  }
  interstitialDue_ = true;
  targetzero();
}

bool scriptpsl::TakeInterstitialDue() {
  return std::exchange(interstitialDue_, false);
}

void scriptpsl::wonloss_btns() {
  Show(winPanelTotalCoinText, PlayerPrefs::GetInt(prefkeys::kCoins));
  Show(winPanelTotalGemText, PlayerPrefs::GetInt(prefkeys::kGems));
  if (!EventSystem::StoreCoins.empty()) {
    EventSystem::StoreCoins.Raise(rewardCoinAmount);
  }
  // An offer is paid once: the loss panel's claim, or a second claim, pays nothing.
  rewardCoinAmount = 0;
  ShowPanel(Panels::summary);
}

void scriptpsl::wonloss_Adx2_btns() {
  if (!RewardedAdRequest::Show) {
    ShowNoAdTip();
    return;
  }
  // The ad layer outlives the scene; a reward that arrives after it has gone changes nothing.
  std::weak_ptr<int> alive = alive_;
  RewardedAdRequest::Show([this, alive] {
    if (!alive.expired()) {
      DoubleReward();
    }
  });
}

void scriptpsl::DoubleReward() {
  // Only an open, unclaimed offer is doubled.
  if (rewardCoinAmount != kWinCoins) {
    return;
  }
  Show(rewardCoinText, kWatchedAdCoins);
  if (rewardCoinBtn != nullptr) {
    rewardCoinBtn->SetActive(false);
  }
  rewardCoinAmount = kWatchedAdCoins;
}

void scriptpsl::ShowNoAdTip() {
  if (ShowAdTip && ShowAdTip(kNoAdsMessage)) {
    return;
  }
  if (adTipText != nullptr) {
    Show(adTipText, kNoAdsMessage);
    SetShown(adTipText, true);
    CancelInvoke("HideAdTip");
    Invoke("HideAdTip", kAdTipSeconds, [this] { SetShown(adTipText, false); });
  }
}

void scriptpsl::select_option(int select) {
  GameData* d = Record();
  if (d == nullptr) {
    return;
  }
  const std::string status = d->FinalMatch_Status;
  if (select == 2) {
    if (status != kNoFinal && status != kFinalLoss && status != kFinalWon) {
      if (Target != 0) {
        Currentteam();  // the sides swap for the chase
        ShowPanel(Panels::gameplay);
      } else {
        Toss_incredient();
      }
    } else if (status == kFinalLoss) {
      ShowPanel(Panels::seasonloss);
      Reset_seasonvalues();
    } else if (status == kFinalWon) {
      ShowPanel(Panels::seasonwon);
      Reset_seasonvalues();
    } else {
      ShowPanel(Panels::Pointtable);
    }
    // The board starts clean for the next innings; the over end of a sixth ball that decided the
    // match may still be pending, and would count an over against it.
    CancelInvoke("clearovervalue");
    Reset_Summary_Values();
    Reset_Gameplay_values();
    ChangeBowler();
  } else if (select == 0) {
    if (status == kNoFinal) {
      ShowPanel(Panels::seasonloss);
      Reset_seasonvalues();
    } else {
      ShowPanel(Panels::gameplay);
    }
  }
}

// ================================================================== season: final and season end

void scriptpsl::checkfinalteams() {
  GameData* d = Record();
  if (d == nullptr) {
    return;
  }
  const auto& teams = d->Pointtable_Teams;
  const bool first = !teams.empty() && teams[0] == Myteam;
  const bool second = teams.size() > 1 && teams[1] == Myteam;
  if (Myteam.empty() || teams.size() < 2 || (!first && !second)) {
    Notqualify_final();
    return;
  }
  d->FinalMatch_Status = kFinal;
  vsfinalteam();
  Show(_pointtablettextdata.statusmatch, Record()->FinalMatch_Status);
}

void scriptpsl::vsfinalteam() {
  GameData* d = Record();
  for (std::size_t row = 0; row < 2 && row < d->Pointtable_Teams.size(); ++row) {
    if (d->Pointtable_Teams[row] != Myteam) {
      VSteamfinal = d->Pointtable_Teams[row];
    }
  }
  for (std::size_t i = 0; i < d->vsteams.size(); ++i) {
    if (d->vsteams[i] == VSteamfinal) {
      d->vsiteration = static_cast<int>(i);
    }
  }
  SaveGameData();
}

void scriptpsl::Notqualify_final() {
  Show(_pointtablettextdata.statusmatch, "Not qualify!");
  if (GameData* d = Record()) {
    d->FinalMatch_Status = kNoFinal;
  }
}

void scriptpsl::SaveTrophyData(const std::string& Team) {
  if (trophyrecord == nullptr) {
    return;
  }
  // With nothing stored yet the authored counts are the ones to raise: no stored record is lost.
  if (!trophyrecord->teamsTrophies && Assets().content != nullptr) {
    trophyrecord->teamsTrophies = Assets().content->trophies;
  }
  if (!trophyrecord->teamsTrophies) {
    return;
  }
  TeamsTrophies& trophies = *trophyrecord->teamsTrophies;
  for (TrophiesDetails& entry : trophies.trophiesdetails) {
    if (entry.TeamName == Team) {
      entry.Trophies = SaturatingAdd(entry.Trophies, 1);
      PlayerPrefs::SetString(TrophyRecords::kKey, ToJson(trophies));
    }
  }
}

void scriptpsl::Reset_seasonvalues() {
  GameData* d = Record();
  if (d == nullptr) {
    return;
  }
  d->matchplayed = 0;
  d->vsiteration = 0;
  d->FinalMatch_Status.clear();
  d->Completed_edition = SaturatingAdd(d->Completed_edition, 1);
  if (playerrecords != nullptr && playerrecords->playerstats) {
    playerrecords->playerstats->Player_SeasonRunstemp = 0;
    playerrecords->playerstats->Player_SeasonWicketstemp = 0;
  }
  for (std::vector<int>* column :
       {&d->Pointtable_Matches, &d->Pointtable_Loss, &d->Pointtable_Points, &d->Pointtable_Won}) {
    std::fill(column->begin(), column->end(), 0);
  }
  d->MyTeam.clear();
  SaveGameData();
  SavePlayerRecordsData();
}

void scriptpsl::SavePlayerRecordsData() {
  if (playerrecords == nullptr) {
    return;
  }
  const std::string key = PlayerRecords::Key(CurrentPlay::mode);
  // An absent record is not written as an empty text: that would only erase the key.
  if (playerrecords->playerstats) {
    PlayerPrefs::SetString(key, ToJson(*playerrecords->playerstats));
  }
  Log("playerprofile", PlayerPrefs::GetString(key));
  playerrecords->Fetchdata();
}

void scriptpsl::seasonwon() {
  // The scene is leaving; a second tap before it has gone pays nothing more.
  if (!seasonPaid_ && !EventSystem::StoreGems.empty()) {
    seasonPaid_ = true;
    EventSystem::StoreGems.Raise(kSeasonGems);
  }
  SceneManager::LoadScene(kMenuScene);
}

void scriptpsl::seasonlost() {
  SceneManager::LoadScene(kMenuScene);
}

void scriptpsl::Toss_incredient() {
  ShowPanel(Panels::TossSelection);
  inningbreak = false;
}

}  // namespace crease
