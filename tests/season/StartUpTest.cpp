// The gameplay scene's start: the record, the points table, the sides, the squads on the cards.
#include <algorithm>

#include "common/Lookup.h"
#include "common/SeasonFixture.h"
#include "engine/stage/Material.h"
#include "game/hub/CurrentPlay.h"
#include "game/hub/Scenes.h"
#include "game/presentation/FetchAvatar.h"
#include "game/presentation/Projectile.h"

namespace crease {
namespace {

using testing::SeasonTest;
using StartUpTest = SeasonTest;

// Returns a reference to the entry FindTeam points at, not a copy, so it must not be used after
// the content is gone. The name goes into the failure message, because several lookups share this
// helper.
const TeamContent& Team(const GameContent& content, const std::string& name) {
  const TeamContent* team = content.FindTeam(name);
  EXPECT_NE(team, nullptr) << name;
  return *team;
}

TEST_F(StartUpTest, OpensOnTheTableOfTheStoredSeasonWithTheUsersRowTintedAndSavesIt) {
  NewSeasonScene(1, /*row=*/2);
  const GameData& authored = content->Mode(1);
  EXPECT_EQ(Panel(), "Pointtable");
  for (std::size_t r = 0; r < authored.Pointtable_Teams.size(); ++r) {
    // The row number appears twice in each path, once in the row's name and again in the child's:
    // for r = 2 the team name sits at Canvas/Pointtable/highlightedrow_2/teamtext_2.
    const std::string row = "Canvas/Pointtable/highlightedrow_" + std::to_string(r);
    EXPECT_EQ(Text(row + "/teamtext_" + std::to_string(r)), authored.Pointtable_Teams[r]);
    EXPECT_EQ(Text(row + "/matchtext_" + std::to_string(r)), "0");
    EXPECT_EQ(Text(row + "/pointtext_" + std::to_string(r)), "0");
    EXPECT_EQ(Do("sprite " + row + "/Flag_" + std::to_string(r)), "ok " + authored.Pointtable_Teams[r]);
    // With row 2 chosen for the user, only that row may be blue. Checking the other rows for plain
    // white catches a tint applied to the wrong row or to all of them.
    EXPECT_EQ(Do("color " + row), r == 2 ? "ok #0000ffff" : "ok #ffffffff") << "row " << r;
  }
  EXPECT_EQ(Text("Canvas/Pointtable/editiontext"), "1");
  EXPECT_EQ(Text("Canvas/Pointtable/Myteamtext"), authored.Pointtable_Teams[2]);
  EXPECT_EQ(Text("*/totalovertext"), "4");
  EXPECT_EQ(CurrentPlay::userName, kUser);
  EXPECT_EQ(StoredSeason(1), NewSeason(1, 2)) << "the start saves the record it read, unchanged";
  Click("Canvas/Pointtable/PlayButton");
  EXPECT_EQ(Panel(), "gameplay");
  EXPECT_TRUE(Interactable("*/dicebutton"));
}

// With elect 1 the user's side bats, so the batting card must come from the user's squad and the
// bowling card from vsteams[0], the first opponent of the season.
TEST_F(StartUpTest, UserBattingFirstOpensUnderTheirOwnNameAgainstTheOpponentsBowlers) {
  NewSeasonScene(1, /*row=*/0, /*elect=*/1);
  const GameData season = NewSeason(1, 0);
  const TeamContent& mine = Team(*content, season.MyTeam);
  const TeamContent& theirs = Team(*content, season.vsteams[0]);
  EXPECT_EQ(CurrentPlay::battingTeam, mine.name);
  EXPECT_EQ(CurrentPlay::bowlingTeam, theirs.name);
  EXPECT_EQ(Text("*/teamnametext"), mine.name);
  EXPECT_EQ(Text("*/batsmenname_0"), kUser) << "the user replaces the squad's opener";
  EXPECT_EQ(Text("*/Strikernametext"), kUser);
  EXPECT_EQ(psl->innings.striker, kUser);
  EXPECT_EQ(Text("*/batsmenname_1"), mine.squad[1].name);
  EXPECT_EQ(Text("*/NonStrikernametext"), mine.squad[1].name);
  // The loop starts at 0 on purpose: the user takes over the opener's name, but the icon there
  // still shows the role of the squad's own first player.
  for (int k = 0; k < 11; ++k) {
    EXPECT_EQ(Do("sprite */playerindentity_" + std::to_string(k)),
              "ok " + std::string(RoleName(mine.squad[k].role)));
  }
  // The four bowlers are the last four of the eleven, squad indices 7 to 10, so card slot 0 shows
  // squad[7] and slot 3 shows squad[10].
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(Text("*/bowlers_name_" + std::to_string(j)), theirs.squad[7 + j].name);
  }
  EXPECT_EQ(Do("sprite */TeamBatting"), "ok " + mine.name);
  EXPECT_EQ(Do("sprite */TeamBowling"), "ok " + theirs.name);
}

TEST_F(StartUpTest, UserBowlingFirstPutsTheOpponentsSquadOnTheCardAndTheSidesSwapForTheChase) {
  NewSeasonScene(1, /*row=*/0, /*elect=*/2);
  const GameData season = NewSeason(1, 0);
  const TeamContent& mine = Team(*content, season.MyTeam);
  const TeamContent& theirs = Team(*content, season.vsteams[0]);
  auto* kits = testing::MustFind(*engine, "Stage").GetComponentInChildren<FetchAvatar>(true);
  ASSERT_NE(kits, nullptr);
  // A kit is recognised by its texture's name, which equals the team's name. A missing material or
  // texture gives an empty string, so the comparison fails with a readable message instead of
  // dereferencing null.
  auto kitOf = [](const Material* m) { return m && m->mainTexture ? m->mainTexture->name : std::string(); };

  EXPECT_EQ(Text("*/teamnametext"), theirs.name);
  EXPECT_EQ(Text("*/batsmenname_0"), theirs.squad[0].name);
  EXPECT_EQ(Text("*/Strikernametext"), theirs.squad[0].name);
  // Slot 3 is the last bowler, 7 + 3 = 10, now taken from the user's squad because the user's side
  // bowls first.
  EXPECT_EQ(Text("*/bowlers_name_3"), mine.squad[10].name);
  EXPECT_EQ(kitOf(kits->batsmanClothes), theirs.name);
  EXPECT_EQ(kitOf(kits->bowlerClothes), mine.name);

  Click("Canvas/Pointtable/PlayButton");
  AllOut();
  ASSERT_EQ(Panel(), "summary");
  Click("Canvas/summary/ContinueButton");
  EXPECT_EQ(Panel(), "gameplay");
  // From here on the same widgets and the same two materials are read again. Each must have
  // changed sides, which shows that the second innings refills the cards and kits rather than
  // keeping those of the first.
  EXPECT_EQ(psl->battingSide, BattingSide::User);
  EXPECT_EQ(Text("*/teamnametext"), mine.name);
  EXPECT_EQ(Text("*/batsmenname_0"), kUser);
  EXPECT_EQ(Text("*/bowlers_name_0"), theirs.squad[7].name);
  EXPECT_EQ(Text("*/Scoretext"), "0") << "a clean board for the chase";
  EXPECT_EQ(kitOf(kits->batsmanClothes), mine.name);
  EXPECT_EQ(kitOf(kits->bowlerClothes), theirs.name);
}

// The squad screen opens from the table; back on it, the next innings bats in the new order.
TEST_F(StartUpTest, ASquadReorderedOnTheSquadScreenBatsInItsNewOrder) {
  NewSeasonScene(1);
  const TeamContent& mine = Team(*content, NewSeason(1).MyTeam);
  Click("Canvas/Pointtable/SquadButton");
  EXPECT_EQ(Panel(), "ManagedPlayers");
  // The two clicks together exchange squad places 1 and 2, so the order 0, 1, 2 becomes 0, 2, 1.
  // Place 0 is left alone, which is why the user still opens, while the non-striker, read from
  // place 1, becomes the former number 2.
  Click("*/swaptab_1");
  Click("*/swaptab_2");
  Click("Canvas/ManagedPlayers/BackButton");
  EXPECT_EQ(Panel(), "Pointtable");
  EXPECT_EQ(Text("*/batsmenname_0"), kUser);
  EXPECT_EQ(Text("*/batsmenname_1"), mine.squad[2].name);
  EXPECT_EQ(Text("*/batsmenname_2"), mine.squad[1].name);
  EXPECT_EQ(Text("*/NonStrikernametext"), mine.squad[2].name);
}

TEST_F(StartUpTest, PauseHidesTheBoardSoTheDieCannotBeRolledUntilResumed) {
  NewSeasonScene(1);
  Click("Canvas/Pointtable/PlayButton");
  Bowl(4, 3);
  Click("Canvas/gameplay/PauseButton");
  EXPECT_EQ(Panel(), "pause");
  // The whole reply is compared: the click has to be refused because the button is inactive along
  // with its board, which differs from a button that is shown but not interactable.
  EXPECT_EQ(Do("click */dicebutton"), "err */dicebutton is not active");
  Click("Canvas/pause/ResumeButton");
  EXPECT_EQ(Panel(), "gameplay");
  Bowl(4, 3);
  // Four runs before the pause and four after it make 8; a score of 4 would mean that resuming had
  // cleared the innings.
  EXPECT_EQ(psl->innings.score, 8);
  // The table from the pause screen, and back to the same match.
  Click("Canvas/gameplay/PauseButton");
  Click("Canvas/pause/TableButton");
  EXPECT_EQ(Panel(), "Pointtable");
  // The same button that starts a match must here return to the running one. The next ball proves
  // it, taking the score from 8 to 12 rather than to 4.
  Click("Canvas/Pointtable/PlayButton");
  EXPECT_EQ(Panel(), "gameplay");
  Bowl(4, 3);
  EXPECT_EQ(psl->innings.score, 12);
}

// The die waits for the struck ball's removal; a ball that is never launched does not keep it away
// for good.
TEST_F(StartUpTest, TheDieComesBackWithTheStruckBallsRemovalOrAfterABallThatNeverEnds) {
  NewSeasonScene(1);
  Click("Canvas/Pointtable/PlayButton");
  engine->random().Script(std::vector<int>(22, 3));
  Click("*/dicebutton");
  // The two steps bracket the normal return of the die: still locked 4 seconds after the roll,
  // free again by 7.
  ASSERT_EQ(Do("step 4"), "ok");
  EXPECT_FALSE(Interactable("*/dicebutton")) << "the ball is still being acted out";
  ASSERT_EQ(Do("step 3"), "ok");
  EXPECT_TRUE(Interactable("*/dicebutton"));

  Projectile::Instance->SetEnabled(false);  // the struck ball is never launched
  engine->random().Script(std::vector<int>(22, 3));
  Click("*/dicebutton");
  // With no launch there is no removal to wait for, so only the time limit can free the die. The
  // steps place that limit between 11 and about 12.1 seconds, well beyond the 7 that an ordinary
  // ball needs.
  ASSERT_EQ(Do("step 11"), "ok");
  EXPECT_FALSE(Interactable("*/dicebutton"));
  ASSERT_EQ(Do("step 1.1"), "ok");
  EXPECT_TRUE(Interactable("*/dicebutton"));
}

// Every mode's scene has one table row per team of the mode, and its innings length.
TEST_F(StartUpTest, EachModesSceneHasItsOwnTableAndOvers) {
  for (int mode = 1; mode <= 3; ++mode) {
    SCOPED_TRACE(mode);
    Restart();
    NewSeasonScene(mode);
    const GameData& authored = content->Mode(mode);
    const std::size_t rows = authored.Pointtable_Teams.size();
    EXPECT_EQ(psl->teamsInfo.size(), rows);
    EXPECT_TRUE(Shown("*/highlightedrow_" + std::to_string(rows - 1)));
    // Rows are numbered from 0, so the last is rows - 1 and a row numbered rows must not exist.
    // Mode 1 has six teams: highlightedrow_5 is shown and highlightedrow_6 is not found.
    EXPECT_EQ(engine->Find("*/highlightedrow_" + std::to_string(rows)), nullptr);
    EXPECT_EQ(Text("*/totalovertext"), std::to_string(authored.GameOvers));
    EXPECT_EQ(engine->ActiveSceneIndex(), GameplaySceneOf(mode));
  }
}

// The scene's mode is the one played: a stray mode number would read one mode's record into
// another mode's table.
TEST_F(StartUpTest, ASceneLoadedForAnotherModePlaysItsOwnMode) {
  WriteFirstRunRecords();
  StoreSeason(2, NewSeason(2));
  // The stray value: mode 1 is set while the scene loaded below belongs to mode 2. Both modes have
  // a stored record by now, so a wrong choice would find usable data and show only in the checks
  // that follow.
  CurrentPlay::mode = 1;
  PlayerPrefs::SetInt("elect", 1);
  engine->LoadSceneNow(GameplaySceneOf(kIplMode));
  engine->RunFrames(1);
  EXPECT_EQ(CurrentPlay::mode, 2);
  EXPECT_EQ(GameplayController::Instance->myTeam, NewSeason(2).MyTeam);
  // Starting a scene saves the record it read, so a start under the wrong mode could write here.
  // Record 1 was never given a user's team, and must still equal the authored one.
  EXPECT_EQ(StoredSeason(1), content->Mode(1)) << "the other mode's record is left alone";
}

}  // namespace
}  // namespace crease
