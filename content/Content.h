// The authored content of the season side of the game: teams with their kits and squads, the
// first-run season record, career record and trophy record of each mode. Loaded once at start from
// data/*.json and validated in full, so the game logic can rely on the invariants without checking
// them: a fault stops start-up with one message naming the file and the field.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/records/GameData.h"
#include "content/records/PlayerStats.h"
#include "content/records/TeamsTrophies.h"
#include "engine/ui/Color.h"

namespace crease {

// Player roles, as stored in squads and used to index the role icons.
inline constexpr int kRoleBatsmen = 0;
inline constexpr int kRoleBowler = 1;
inline constexpr int kRoleAllrounder = 2;
inline constexpr int kRoleKeeper = 3;
inline constexpr int kRoleCount = 4;
// "Batsmen", "Bowler", "Allrounder", "Keeper"; empty outside 0..3.
std::string_view RoleName(int role);

inline constexpr int kSquadSize = 11;
inline constexpr int kFirstBowler = 7;           // entries 7..10 of a squad are its four bowlers
inline constexpr int kMaxPlayerNameLength = 16;  // characters, so a name fits a scorecard row
inline constexpr int kMaxTeamNameLength = 24;

// Mode numbers 1 Psl, 2 Ipl, 3 quick play. The keys name the modes in modes.json and career.json
// and the leagues in the trophy record.
inline constexpr int kModeCount = 3;
inline constexpr std::array<std::string_view, kModeCount> kModeKeys{"Psl", "Ipl", "Quickmode"};
inline constexpr int kIplTeams = 10;  // the Ipl team-selection screen has exactly ten buttons
// 0, 1, 2 for modes 1, 2, 3; any other mode number is quick play, as the season logic treats it.
int ModeSlot(int mode);

inline constexpr std::array<std::string_view, 5> kKitPatterns{"plain", "stripes", "hoops", "sash", "halves"};

struct PlayerContent {
  std::string name;
  int role = kRoleBatsmen;
  bool operator==(const PlayerContent&) const = default;
};

struct KitContent {
  Color primary;
  Color secondary;
  std::string pattern;  // one of kKitPatterns, drawn in the secondary colour over the primary
  bool operator==(const KitContent&) const = default;
};

struct TeamContent {
  std::string name;       // the exact, case-sensitive identifier used in records, sprites and kits
  std::string shortName;  // three capital letters
  KitContent kit;
  std::vector<PlayerContent> squad;  // kSquadSize players in batting order
};

struct GameContent {
  std::vector<TeamContent> teams;
  std::array<GameData, kModeCount> modes;      // first-run season records, by ModeSlot
  std::array<PlayerStats, kModeCount> career;  // first-run career records, by ModeSlot
  TeamsTrophies trophies;                      // first-run trophy record, one entry per team

  const TeamContent* FindTeam(std::string_view name) const;  // null when no team has that name
  const GameData& Mode(int mode) const;
  const PlayerStats& Career(int mode) const;
  // The mode's teams in authored table order.
  const std::vector<std::string>& ModeTeams(int mode) const { return Mode(mode).Pointtable_Teams; }
};

struct ContentResult {
  std::unique_ptr<GameContent> content;  // null when loading failed
  std::string error;                     // "<file>: <field>: <what is wrong>" when it failed
};

// Reads and validates dir/data/{teams,modes,career,trophies}.json. Never throws.
ContentResult LoadContent(const std::filesystem::path& dir);

// The source content folder the build points at, or the folder in the environment variable
// CREASE_CONTENT when it is set and not empty.
std::filesystem::path DefaultContentDir();

// Whether a season record read back from storage can be played in `mode` with this content: the
// table arrays have one entry per team of the mode, the table's teams are the mode's authored
// teams in some order, the opponents and counters fit the table, and the innings has overs.
// `why`, when given, receives the first fault found ("Pointtable_Won: 5 entries for 6 teams").
bool ValidSeasonRecord(const GameData& record, const GameContent& content, int mode, std::string* why);

// Whether a stored trophy record fits the content: one entry for each team, no team twice, no
// unknown team, and no negative count.
bool ValidTrophyRecord(const TeamsTrophies& record, const GameContent& content, std::string* why);

// Whether a stored career record holds values play could have made: no negative count, and a best
// figure that reads "wickets/runs".
bool ValidCareerRecord(const PlayerStats& record, std::string* why);

}  // namespace crease
