// The squad manager of the gameplay scene: slot taps swap players in the scene's own squads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SideScreensFixture.h"
#include "content/sprites/Icons.h"
#include "engine/ui/Sprite.h"
#include "game/frontend/ManagedPlayers.h"
#include "game/gameplay/GameplayController.h"
#include "scenes/gameplay/SquadManagerPanel.h"

namespace crease {
namespace {

// Drives the squad manager panel through slot taps and checks both what it shows and the squads
// held by the gameplay controller. The constructor fills the controller with every authored team,
// picks one as the user's and builds the panel in a hidden host, so each test starts with Show.
// The authored content stays untouched and serves as the expected value, while Squad() reads the
// controller's own copy, which a swap reorders.
class SquadManagerTest : public testing::SideScreenTest {
 protected:
  SquadManagerTest() {
    // The scene's controller, kept off so its own start-up does not run: only its squads count.
    GameObject* holder = engine->CreateObject("scriptpsl");
    holder->SetActive(false);
    psl = holder->AddComponent<GameplayController>();
    // Sprites are matched to roles by position, so the folder must yield at least as many sprites
    // as roleSprites has entries, in role order; Icon() is later compared with RoleName() on that
    // basis.
    const std::vector<const Sprite*> roles = Resources::LoadAll(kRolesFolder);
    for (std::size_t r = 0; r < psl->roleSprites.size(); ++r) {
      psl->roleSprites[r] = roles[r];
    }
    for (const TeamContent& team : assets.content->teams) {
      TeamsInfo info{team.name, {}};
      for (const PlayerContent& p : team.squad) {
        // The cast carries the role's number over unchanged, so both enums have to number the
        // roles alike.
        info.players.push_back({p.name, static_cast<PlayerInfo>(p.role)});
      }
      psl->teamsInfo.push_back(std::move(info));
    }
    // Points into the loaded content, which needs at least three teams. MyTeam takes the same
    // name, and that name is the link between the user's choice and an entry of teamsInfo.
    myTeam = &assets.content->teams[2];
    assets.currentModeData.gameData.MyTeam = myTeam->name;
    BuildSquadManagerPanel(*engine, Host("ManagedPlayers"));
  }

  // The name repeats because the panel sits inside a host of the same name; slot 2 is
  // "Canvas/ManagedPlayers/ManagedPlayers/swaptab_2".
  static std::string Slot(int k) {
    return "Canvas/ManagedPlayers/ManagedPlayers/swaptab_" + std::to_string(k);
  }
  std::string Name(int k) { return Label(Slot(k) + "/playernamestext_" + std::to_string(k)); }
  std::string Icon(int k) {
    const Image* icon = Get<Image>(Slot(k) + "/playerstatimage_" + std::to_string(k));
    // An image without a sprite reads as "", so a comparison with a role name fails instead of
    // dereferencing null.
    return icon->sprite != nullptr ? icon->sprite->name : "";
  }
  const PlayerContent& Authored(int k) const { return myTeam->squad[static_cast<std::size_t>(k)]; }
  std::vector<ManagedPlayers::SwapOption> Options() {
    std::vector<ManagedPlayers::SwapOption> out;
    for (const auto& tab : Get<ManagedPlayers>("Canvas/ManagedPlayers/ManagedPlayers")->slots) {
      out.push_back(tab.option);
    }
    return out;
  }
  // True when no slot holds a pending selection, which is the state before a first tap and after a
  // completed swap.
  bool Idle() {
    for (auto o : Options()) {
      if (o != ManagedPlayers::SwapOption::None) {
        return false;
      }
    }
    return true;
  }
  // Looks the squad up afresh by name and returns a reference into the controller, so a call after
  // a swap sees the new order. It throws if no entry carries myTeam's name.
  const std::vector<Teams>& Squad() {
    for (const TeamsInfo& t : psl->teamsInfo) {
      if (t.TeamName == myTeam->name) {
        return t.players;
      }
    }
    throw std::logic_error("no squad");
  }

  GameplayController* psl = nullptr;
  const TeamContent* myTeam = nullptr;
};

TEST_F(SquadManagerTest, OpensOnTheUsersSquadUnderItsFlag) {
  Show("ManagedPlayers");
  for (int k = 0; k < kSquadSize; ++k) {
    EXPECT_EQ(Name(k), Authored(k).name) << k;
    EXPECT_EQ(Icon(k), RoleName(Authored(k).role)) << k;
  }
  const Sprite* flag = Get<Image>("Canvas/ManagedPlayers/ManagedPlayers/Flagimages_0")->sprite;
  ASSERT_NE(flag, nullptr);
  EXPECT_EQ(flag->name, myTeam->name);
}

TEST_F(SquadManagerTest, TwoTapsSwapNameAndRoleInTheScenesSquad) {
  Show("ManagedPlayers");
  ASSERT_TRUE(Tap(Slot(2)));
  // The first tap only marks slot 2; the second tap, on slot 7, performs the swap and clears the
  // mark.
  EXPECT_FALSE(Idle());
  ASSERT_TRUE(Tap(Slot(7)));
  EXPECT_TRUE(Idle());
  EXPECT_EQ(Name(2), Authored(7).name);
  EXPECT_EQ(Name(7), Authored(2).name);
  EXPECT_EQ(Icon(2), RoleName(Authored(7).role));
  EXPECT_EQ(Icon(7), RoleName(Authored(2).role));
  EXPECT_EQ(Squad()[2].playerName, Authored(7).name) << "the match reads the reordered squad";
  EXPECT_EQ(Squad()[7].playerInfo, static_cast<PlayerInfo>(Authored(2).role));
}

TEST_F(SquadManagerTest, TheSelectedSlotTappedAgainKeepsTheSelection) {
  Show("ManagedPlayers");
  ASSERT_TRUE(Tap(Slot(4)));
  ASSERT_TRUE(Tap(Slot(4)));
  EXPECT_EQ(Options()[4], ManagedPlayers::SwapOption::SelectTab);
  EXPECT_EQ(Name(4), Authored(4).name);
  // Slot 4 is still selected after its second tap, so this third tap completes a swap between 4
  // and 0.
  ASSERT_TRUE(Tap(Slot(0)));
  EXPECT_EQ(Name(0), Authored(4).name);
  EXPECT_EQ(Name(4), Authored(0).name);
}

TEST_F(SquadManagerTest, HidingThePanelDropsTheSelection) {
  Show("ManagedPlayers");
  ASSERT_TRUE(Tap(Slot(3)));
  Show("ManagedPlayers", false);
  Show("ManagedPlayers");
  EXPECT_TRUE(Idle());
  ASSERT_TRUE(Tap(Slot(5)));
  EXPECT_EQ(Name(3), Authored(3).name) << "a tap after reopening selects again, it does not swap";
}

TEST_F(SquadManagerTest, ATeamWithoutAFlagStillListsItsSquad) {
  Image* flag = Get<Image>("Canvas/ManagedPlayers/ManagedPlayers/Flagimages_0");
  const Sprite* before = Resources::LoadAll(kIconsFolder).front();
  // A known sprite is planted first, so that a flag left alone can be told from one that was
  // cleared or replaced.
  flag->sprite = before;
  for (TeamsInfo& t : psl->teamsInfo) {
    if (t.TeamName == myTeam->name) {
      t.TeamName = "Nowhere Nomads";
    }
  }
  // Renamed here as well as in teamsInfo: the squad is still found by name, but the flag lookup
  // has no sprite to match. Both must change before Show, which makes the panel read them.
  assets.currentModeData.gameData.MyTeam = "Nowhere Nomads";
  Show("ManagedPlayers");
  EXPECT_EQ(flag->sprite, before);
  EXPECT_EQ(Name(10), Authored(10).name);
}

}  // namespace
}  // namespace crease
