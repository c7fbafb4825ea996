/*
 * Checks how content is located, loaded and validated, and which stored season records count as
 * playable. The fixture's tests read the real content, while the broken-content table copies it to
 * a scratch folder, applies one fault and compares the complete error from LoadContent. Season
 * records are built in memory by MidSeason, damaged by one function and given to
 * ValidSeasonRecord. Both tables start from a fresh copy for each case, so no fault carries over
 * to the next. The folder tests work on paths and on an environment variable, which they put back
 * afterwards.
 */
#include "content/Content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ContentTestSupport.h"
#include "common/TempDir.h"
#include "engine/json/Record.h"

namespace crease {
namespace {

using testing::RealContentTest;
using testing::ScratchContent;
using Json = nlohmann::ordered_json;

// ---------------------------------------------------------------------------------------------
// The authored content

TEST_F(RealContentTest, ModesHaveTheirTeamCountsAndOvers) {
  struct Expected {
    int mode;
    std::size_t teams;
    int overs;
  };
  for (const Expected& e : {Expected{1, 6, 4}, Expected{2, 10, 3}, Expected{3, 4, 2}}) {
    SCOPED_TRACE(e.mode);
    const GameData& d = Content().Mode(e.mode);
    EXPECT_EQ(d.GameMode, e.mode);
    EXPECT_EQ(d.GameOvers, e.overs);
    EXPECT_EQ(d.Pointtable_Teams.size(), e.teams);
    // The user's own team is not an opponent, so a table of 6 teams has 5 entries here.
    EXPECT_EQ(d.vsteams.size(), e.teams - 1);
    std::string why;
    EXPECT_TRUE(ValidSeasonRecord(d, Content(), e.mode, &why)) << why;
    // The menu writes the authored records to the store on the first run; they must read back.
    const auto stored = FromJson<GameData>(ToJson(d));
    // Has to be fatal, because the next line dereferences the optional.
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, d);
  }
  // Any mode number other than 1 and 2 is quick play.
  EXPECT_EQ(&Content().Mode(0), &Content().Mode(3));
  // Comparing addresses shows that the fallback returns the same record, not an equal copy.
  EXPECT_EQ(&Content().Mode(7), &Content().Mode(3));
}

TEST_F(RealContentTest, EveryModeTeamHasAFullSquad) {
  std::set<std::string> shortNames;
  for (int mode = 1; mode <= kModeCount; ++mode) {
    for (const std::string& name : Content().ModeTeams(mode)) {
      SCOPED_TRACE(name);
      const TeamContent* team = Content().FindTeam(name);
      ASSERT_NE(team, nullptr);
      // Fatal, since the role checks below rely on the squad's fixed positions.
      ASSERT_EQ(team->squad.size(), 11u);
      int keepers = 0;
      // Starts empty for each team: a player name must be unique within a squad, but two teams may
      // share one.
      std::set<std::string> players;
      for (std::size_t i = 0; i < team->squad.size(); ++i) {
        const PlayerContent& p = team->squad[i];
        keepers += p.role == kRoleKeeper;
        // size() counts bytes, so a letter outside ASCII uses up more than one of the 16.
        EXPECT_LE(p.name.size(), 16u) << p.name;
        EXPECT_TRUE(players.insert(p.name).second) << p.name;
        // Positions 7 to 10 are the four bowling places. A keeper or a batsman there would break
        // the rule that LoadContent enforces too.
        if (i >= 7) {
          EXPECT_TRUE(p.role == kRoleBowler || p.role == kRoleAllrounder) << p.name;
        }
      }
      EXPECT_EQ(keepers, 1);
    }
  }
  // Walks the teams once instead of mode by mode; a team playing in two modes would otherwise be
  // inserted twice and look like a duplicate.
  for (const TeamContent& team : Content().teams) {
    EXPECT_TRUE(shortNames.insert(team.shortName).second) << team.shortName;
  }
}

// Lookup is stricter than the duplicate check in LoadContent, which treats names differing only in
// case as the same team.
TEST_F(RealContentTest, FindTeamComparesNamesExactly) {
  const std::string& name = Content().teams.front().name;
  EXPECT_EQ(Content().FindTeam(name), &Content().teams.front());
  std::string lower = name;
  for (char& c : lower) {
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold,
    // hence the cast to unsigned char.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // Proves something only while the first team's name contains a capital letter; otherwise the
  // lowered name would be the same and would be found.
  EXPECT_EQ(Content().FindTeam(lower), nullptr);
  EXPECT_EQ(Content().FindTeam(name + " "), nullptr);
}

TEST_F(RealContentTest, FirstRunCareerAndTrophyRecords) {
  for (int mode = 1; mode <= kModeCount; ++mode) {
    // The expected record is a default one apart from BestFigure, which is text and starts as
    // "0/0".
    PlayerStats fresh;
    fresh.BestFigure = "0/0";
    EXPECT_EQ(Content().Career(mode), fresh);
  }
  // One entry per team, in a league that holds it.
  const auto& entries = Content().trophies.trophiesdetails;
  // With as many entries as teams, and no name repeated below, no team can be left without an
  // entry.
  ASSERT_EQ(entries.size(), Content().teams.size());
  std::set<std::string> named;
  for (const TrophiesDetails& e : entries) {
    EXPECT_EQ(e.Trophies, 0);
    EXPECT_TRUE(named.insert(e.TeamName).second) << e.TeamName;
    // Follows the numbering of the modes: Psl is 1, Ipl is 2, and any other league text is looked
    // up in quick play, 3.
    const int mode = e.CriketLeague == "Psl" ? 1 : e.CriketLeague == "Ipl" ? 2 : 3;
    const auto& teams = Content().ModeTeams(mode);
    EXPECT_NE(std::find(teams.begin(), teams.end(), e.TeamName), teams.end()) << e.TeamName;
  }
}

// Builds the installed layout step by step, with the program in <prefix>/bin and the content in
// <prefix>/share/crease, and shows that the folder is accepted only at the last step.
TEST(DefaultContentDir, AnInstalledGameReadsTheContentOfItsOwnPrefix) {
  testing::TempDir prefix;
  const std::filesystem::path binary = prefix / "bin" / "crease";
  std::filesystem::create_directories(binary.parent_path());
  // Only the bin folder exists, not the program file itself, so the search must work from the path
  // alone.
  EXPECT_EQ(InstalledContentDir(binary), std::filesystem::path()) << "no content installed yet";
  EXPECT_EQ(InstalledContentDir({}), std::filesystem::path());
  const std::filesystem::path data = prefix / "share" / "crease" / "data";
  std::filesystem::create_directories(data);
  EXPECT_EQ(InstalledContentDir(binary), std::filesystem::path()) << "a folder without the content";
  // The presence of modes.json is what makes the folder count. Its text is not examined at this
  // point, as "{}" would not load as content.
  std::ofstream(data / "modes.json") << "{}";
  // The result is the parent of data, the same kind of root that LoadContent takes.
  EXPECT_EQ(InstalledContentDir(binary), prefix / "share" / "crease");
  // The test program is no installed game: it falls back to the source tree.
  EXPECT_EQ(InstalledContentDir(std::filesystem::path(CREASE_BINARY)), std::filesystem::path());
}

TEST(DefaultContentDir, TheEnvironmentOverridesTheBuiltInFolder) {
  const char* before = std::getenv("CREASE_CONTENT");
  // The value is copied because later setenv and unsetenv calls may invalidate the pointer from
  // getenv. The pointer is afterwards only compared with null, to tell an unset variable from an
  // empty one.
  const std::string saved = before != nullptr ? before : "";
  ::unsetenv("CREASE_CONTENT");
  EXPECT_EQ(DefaultContentDir(), std::filesystem::path(CREASE_CONTENT_DIR));
  ::setenv("CREASE_CONTENT", "", 1);
  // A variable that is set but empty counts as unset.
  EXPECT_EQ(DefaultContentDir(), std::filesystem::path(CREASE_CONTENT_DIR));
  ::setenv("CREASE_CONTENT", "/elsewhere/content", 1);
  // The override is returned as given, without a check that the folder exists.
  EXPECT_EQ(DefaultContentDir(), std::filesystem::path("/elsewhere/content"));
  // The environment belongs to the whole process, and ScratchContent finds its source through
  // DefaultContentDir, so a leftover value would break later tests. The checks above are non-fatal
  // so that a failing one still reaches this restore.
  if (before != nullptr) {
    ::setenv("CREASE_CONTENT", saved.c_str(), 1);
  } else {
    ::unsetenv("CREASE_CONTENT");
  }
}

// ---------------------------------------------------------------------------------------------
// Broken content: one fault, one message naming the file and the field.

struct Broken {
  // Labels the case in a failure's trace.
  const char* what;
  // File name inside the data folder, used to build the path that the error must begin with.
  const char* file;
  // Applies the fault to the scratch copy before it is loaded.
  std::function<void(const ScratchContent&)> breakIt;
  std::string message;  // after "<file path>: "
};

void EditTeams(const ScratchContent& s, const std::function<void(Json&)>& edit) {
  // The array is passed by reference, so changes made by `edit` are in the document when Edit
  // writes it back.
  s.Edit("teams.json", [&](Json& doc) { edit(doc["teams"]); });
}

// Makes the first `keepers` batting places keepers and the rest of the top order batsmen.
void SetKeepers(Json& squad, int keepers) {
  // Stops before position 7 so that the bowling places stay valid and the number of keepers is the
  // only fault. With keepers = 2, positions 0 and 1 become keepers and 2 to 6 batsmen; with 0, all
  // seven become batsmen.
  for (int i = 0; i < 7; ++i) {
    squad[i]["role"] = i < keepers ? kRoleKeeper : kRoleBatsmen;
  }
}

// Drops the last team of a mode's table from every row array and from the opponents.
void DropLastTeam(Json& mode) {
  // The arrays are shortened together so that their lengths still agree: Ipl goes from 10 teams
  // and 9 opponents to 9 and 8. Shortening only the names would leave the other rows a length
  // mismatch as a second fault.
  for (const char* row : {"Pointtable_Won", "Pointtable_Loss", "Pointtable_Points", "Pointtable_Matches",
                          "Pointtable_Teams", "vsteams"}) {
    // Needs a non-empty array, since size() - 1 would wrap around at 0.
    mode[row].erase(mode[row].size() - 1);
  }
}

TEST(BrokenContent, GivesOneMessageNamingTheFileAndTheField) {
  // The expected texts quote positions and names from the authored files, for example "Saltmarsh
  // Owls" at teams[2]. Reordering or renaming teams there means updating these cases as well.
  const std::vector<Broken> cases = {
      {"missing file", "career.json",
       [](const ScratchContent& s) { std::filesystem::remove(s.File("career.json")); }, "file not found"},
      {"malformed JSON", "teams.json",
       [](const ScratchContent& s) { s.Write("teams.json", "{\"teams\": [\n"); },
       "not valid JSON: parse error at line 2, column 1: syntax error while parsing value - unexpected "
       "end of input; expected '[', '{', or a literal"},
      {"empty file", "trophies.json", [](const ScratchContent& s) { s.Write("trophies.json", ""); },
       "not valid JSON: empty text"},
      {"not an object", "teams.json", [](const ScratchContent& s) { s.Write("teams.json", "[]"); },
       "expected an object, found array"},
      {"not UTF-8", "teams.json",
       [](const ScratchContent& s) { s.Write("teams.json", "{\"teams\": [\"\xFF\"]}"); },
       "not valid JSON: parse error at line 1, column 13: syntax error while parsing value - invalid string: "
       "ill-formed UTF-8 byte"},
      {"player not an object", "teams.json",
       [](const ScratchContent& s) { EditTeams(s, [](Json& t) { t[0]["squad"][3] = 7; }); },
       "teams[0].squad[3]: expected an object, found number"},
      {"squad of 10", "teams.json",
       [](const ScratchContent& s) { EditTeams(s, [](Json& t) { t[3]["squad"].erase(10); }); },
       "teams[3].squad: a squad has 11 players, found 10"},
      {"two keepers", "teams.json",
       [](const ScratchContent& s) { EditTeams(s, [](Json& t) { SetKeepers(t[1]["squad"], 2); }); },
       "teams[1].squad: a squad has one keeper (role 3), found 2"},
      {"no keeper", "teams.json",
       [](const ScratchContent& s) { EditTeams(s, [](Json& t) { SetKeepers(t[1]["squad"], 0); }); },
       "teams[1].squad: a squad has one keeper (role 3), found 0"},
      {"batsman among the bowlers", "teams.json",
       [](const ScratchContent& s) {
         // Position 8 held a bowler or an allrounder, so the squad still has its one keeper and
         // only the position rule is broken.
         EditTeams(s, [](Json& t) { t[2]["squad"][8]["role"] = kRoleBatsmen; });
       },
       "teams[2].squad[8].role: entries 7 to 10 are the bowlers: 1 (Bowler) or 2 (Allrounder), found 0"},
      {"role out of range", "teams.json",
       [](const ScratchContent& s) { EditTeams(s, [](Json& t) { t[0]["squad"][0]["role"] = 4; }); },
       "teams[0].squad[0].role: must be 0 (Batsmen), 1 (Bowler), 2 (Allrounder) or 3 (Keeper), found 4"},
      {"role as text", "teams.json",
       [](const ScratchContent& s) { EditTeams(s, [](Json& t) { t[0]["squad"][0]["role"] = "1"; }); },
       "teams[0].squad[0].role: expected an integer, found string"},
      {"player name too long", "teams.json",
       [](const ScratchContent& s) {
         // The name has 18 characters, 11 + 1 + 6, against a limit of 16.
         EditTeams(s, [](Json& t) { t[4]["squad"][2]["name"] = "Bartholomew Quince"; });
       },
       "teams[4].squad[2].name: \"Bartholomew Quince\" is longer than 16 characters"},
      {"duplicate team name", "teams.json",
       [](const ScratchContent& s) { EditTeams(s, [](Json& t) { t[5]["name"] = t[2]["name"]; }); },
       "teams[5].name: \"Saltmarsh Owls\" is already the name of teams[2]"},
      {"team names differing in case", "teams.json",
       [](const ScratchContent& s) { EditTeams(s, [](Json& t) { t[5]["name"] = "SALTMARSH OWLS"; }); },
       "teams[5].name: \"SALTMARSH OWLS\" is already the name of teams[2]"},
      {"bad colour", "teams.json",
       [](const ScratchContent& s) { EditTeams(s, [](Json& t) { t[0]["kit"]["primary"] = "#12345G"; }); },
       "teams[0].kit.primary: expected a colour \"#RRGGBB\", found \"#12345G\""},
      {"unknown pattern", "teams.json",
       [](const ScratchContent& s) { EditTeams(s, [](Json& t) { t[0]["kit"]["pattern"] = "zigzag"; }); },
       "teams[0].kit.pattern: unknown pattern \"zigzag\" (one of plain, stripes, hoops, sash, halves)"},
      {"misspelt member", "teams.json",
       [](const ScratchContent& s) {
         // Renaming leaves two faults, a missing shortName and an unknown shortname. The expected
         // message shows that the missing member is reported first.
         EditTeams(s, [](Json& t) {
           t[1]["shortname"] = t[1]["shortName"];
           t[1].erase("shortName");
         });
       },
       "teams[1].shortName: missing"},
      {"unknown member", "teams.json",
       [](const ScratchContent& s) { EditTeams(s, [](Json& t) { t[1]["captain"] = "nobody"; }); },
       "teams[1].captain: unknown member"},
      {"unknown team in a table", "modes.json",
       [](const ScratchContent& s) {
         s.Edit("modes.json", [](Json& d) { d["Ipl"]["Pointtable_Teams"][4] = "Foo"; });
       },
       "Ipl.Pointtable_Teams[4]: unknown team \"Foo\""},
      {"Ipl with 9 teams", "modes.json",
       [](const ScratchContent& s) { s.Edit("modes.json", [](Json& d) { DropLastTeam(d["Ipl"]); }); },
       "Ipl.Pointtable_Teams: the Ipl league has exactly 10 teams, found 9"},
      {"team twice in a table", "modes.json",
       [](const ScratchContent& s) {
         // Place 5 repeats place 0, and the error names the later of the two.
         s.Edit("modes.json",
                [](Json& d) { d["Psl"]["Pointtable_Teams"][5] = d["Psl"]["Pointtable_Teams"][0]; });
       },
       "Psl.Pointtable_Teams[5]: \"Harbour Gulls\" is listed twice"},
      {"short table row", "modes.json",
       [](const ScratchContent& s) {
         // One loss entry is removed from 6 while the names stay, which gives the 5 against 6 in
         // the message.
         s.Edit("modes.json", [](Json& d) { d["Psl"]["Pointtable_Loss"].erase(0); });
       },
       "Psl.Pointtable_Loss: 5 entries for 6 teams"},
      {"opponent outside the mode", "modes.json",
       [](const ScratchContent& s) {
         // This team exists in teams.json but plays elsewhere, so the message differs from the one
         // for an invented name such as "Foo".
         s.Edit("modes.json", [](Json& d) { d["Quickmode"]["vsteams"][0] = "Tinmoor Hawks"; });
       },
       "Quickmode.vsteams[0]: \"Tinmoor Hawks\" is not a team of this mode"},
      {"wrong mode number", "modes.json",
       [](const ScratchContent& s) { s.Edit("modes.json", [](Json& d) { d["Quickmode"]["GameMode"] = 1; }); },
       "Quickmode.GameMode: must be 3, found 1"},
      {"season already begun", "modes.json",
       [](const ScratchContent& s) {
         // Applies to authored content only: a stored season with wins in its table is valid, as
         // the mid-season record further down shows.
         s.Edit("modes.json", [](Json& d) { d["Psl"]["Pointtable_Won"][2] = 1; });
       },
       "Psl.Pointtable_Won[2]: a first-run table starts at 0, found 1"},
      {"no overs", "modes.json",
       [](const ScratchContent& s) { s.Edit("modes.json", [](Json& d) { d["Ipl"]["GameOvers"] = 0; }); },
       "Ipl.GameOvers: an innings needs at least one over, found 0"},
      {"missing mode", "modes.json",
       [](const ScratchContent& s) { s.Edit("modes.json", [](Json& d) { d.erase("Ipl"); }); },
       "Ipl: missing"},
      {"over-large number", "career.json",
       [](const ScratchContent& s) {
         // 4294967296 is 2^32, which would become 0 if cut to 32 bits. Since 0 is exactly what a
         // first-run record must hold, the fault would go unnoticed without a range check before
         // the conversion.
         s.Edit("career.json", [](Json& d) { d["Ipl"]["MostFours"] = 4294967296; });
       },
       "Ipl.MostFours: integer out of the 32-bit range"},
      {"career not at zero", "career.json",
       [](const ScratchContent& s) { s.Edit("career.json", [](Json& d) { d["Psl"]["HighestRuns"] = 12; }); },
       "Psl.HighestRuns: a first-run record starts at 0, found 12"},
      {"bad figure", "career.json",
       [](const ScratchContent& s) {
         s.Edit("career.json", [](Json& d) { d["Quickmode"]["BestFigure"] = "none"; });
       },
       "Quickmode.BestFigure: expected wickets/runs such as \"0/0\", found \"none\""},
      {"team without a trophy entry", "trophies.json",
       [](const ScratchContent& s) {
         // Removes the sixteenth entry. No remaining entry is wrong, so the error names the whole
         // list and the team that lacks one.
         s.Edit("trophies.json", [](Json& d) { d["trophiesdetails"].erase(15); });
       },
       "trophiesdetails: no entry for team \"Oakhaven Pilots\""},
      {"trophy entry of a league the team is not in", "trophies.json",
       [](const ScratchContent& s) {
         // "Ipl" is a known league, so what is refused is the pairing with this team, not the
         // text.
         s.Edit("trophies.json", [](Json& d) { d["trophiesdetails"][0]["CriketLeague"] = "Ipl"; });
       },
       "trophiesdetails[0].CriketLeague: \"Harbour Gulls\" does not play in \"Ipl\""},
      {"unknown team in trophies", "trophies.json",
       [](const ScratchContent& s) {
         s.Edit("trophies.json", [](Json& d) { d["trophiesdetails"][3]["TeamName"] = "Foo"; });
       },
       "trophiesdetails[3].TeamName: unknown team \"Foo\""},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.what);
    // A new copy for each case, deleted at the end of the pass.
    ScratchContent scratch;
    c.breakIt(scratch);
    const ContentResult result = LoadContent(scratch.Root());
    EXPECT_EQ(result.content, nullptr);
    // The whole text is compared, so a right message about the wrong file or field also fails.
    EXPECT_EQ(result.error, scratch.File(c.file).string() + ": " + c.message);
  }
}

// The control for the table above: copying alone does no harm, so the errors there come from the
// faults applied.
TEST(BrokenContent, TheUntouchedCopyLoads) {
  ScratchContent scratch;
  const ContentResult result = LoadContent(scratch.Root());
  EXPECT_NE(result.content, nullptr);
  EXPECT_EQ(result.error, "");
}

// ---------------------------------------------------------------------------------------------
// Stored season records

// A Psl season in its third match: the user's team and a re-sorted table.
GameData MidSeason(const GameContent& content) {
  // Starting from the authored record keeps the fields not set below, such as the overs and the
  // mode number, valid.
  GameData d = content.Mode(1);
  d.GameEdition = 1;
  // The same six teams in a new order. The arrays below are parallel to this one, so row 1 is
  // Harbour Gulls with 2 wins, 0 losses, 4 points and 2 matches.
  d.Pointtable_Teams = {"Tinmoor Hawks", "Harbour Gulls", "Copperfield Lynx",
                        "Quarry Foxes",  "Emberly Rams",  "Saltmarsh Owls"};
  d.Pointtable_Won = {2, 2, 1, 1, 0, 0};
  d.Pointtable_Loss = {0, 0, 1, 1, 2, 2};
  // Two points a win: rows with 2, 1 and 0 wins hold 4, 2 and 0.
  d.Pointtable_Points = {4, 4, 2, 2, 0, 0};
  d.Pointtable_Matches = {2, 2, 2, 2, 2, 2};
  d.MyTeam = "Harbour Gulls";
  // The five other teams in fixture order, which need not follow the table; the user's own team
  // must not appear.
  d.vsteams = {"Quarry Foxes", "Saltmarsh Owls", "Tinmoor Hawks", "Emberly Rams", "Copperfield Lynx"};
  // An index into vsteams, counted from 0, so 2 stands for the third opponent. It equals
  // matchplayed here because two matches are finished.
  d.vsiteration = 2;
  d.matchplayed = 2;
  d.Player_name = "Remy";
  return d;
}

TEST_F(RealContentTest, ValidSeasonRecordKeepsPlayableRecordsAndNamesTheFault) {
  struct Case {
    const char* what;
    // Changes a fresh mid-season record; an empty function leaves it valid.
    std::function<void(GameData&)> damage;
    // The mode the record is checked against, which need not be the one it was made for.
    int mode;
    std::string why;  // empty: the record is valid
  };
  // Six teams mean five opponents, so vsiteration, an index, may be 0 to 4, while matchplayed, a
  // count, may be 0 to 5. The cases sit on the last allowed value and one past it. A record
  // without a team of its own is still valid, as after a season reset.
  const std::vector<Case> cases = {
      {"mid-season", [](GameData&) {}, 1, ""},
      {"last league match played", [](GameData& d) { d.matchplayed = 5, d.vsiteration = 4; }, 1, ""},
      {"final reached", [](GameData& d) { d.matchplayed = 5, d.FinalMatch_Status = "Final"; }, 1, ""},
      {"after a season reset", [](GameData& d) { d.MyTeam = "", d.matchplayed = 0, d.vsiteration = 0; }, 1,
       ""},
      {"short array", [](GameData& d) { d.Pointtable_Points.pop_back(); }, 1,
       "Pointtable_Points: 5 entries for 6 teams"},
      {"long array", [](GameData& d) { d.Pointtable_Matches.push_back(2); }, 1,
       "Pointtable_Matches: 7 entries for 6 teams"},
      {"vsiteration past the last opponent", [](GameData& d) { d.vsiteration = 5; }, 1,
       "vsiteration: must lie in 0..4, found 5"},
      {"negative vsiteration", [](GameData& d) { d.vsiteration = -1; }, 1,
       "vsiteration: must lie in 0..4, found -1"},
      {"matchplayed past the league", [](GameData& d) { d.matchplayed = 6; }, 1,
       "matchplayed: must lie in 0..5, found 6"},
      {"unknown team", [](GameData& d) { d.vsteams[1] = "Foo"; }, 1, "vsteams[1]: unknown team \"Foo\""},
      {"team of another mode", [](GameData& d) { d.Pointtable_Teams[3] = "Oakhaven Pilots"; }, 1,
       "Pointtable_Teams[3]: \"Oakhaven Pilots\" is not a team of this mode"},
      {"table not a permutation", [](GameData& d) { d.Pointtable_Teams[3] = "Tinmoor Hawks"; }, 1,
       "Pointtable_Teams[3]: \"Tinmoor Hawks\" is listed twice"},
      {"own team among the opponents", [](GameData& d) { d.vsteams[0] = "Harbour Gulls"; }, 1,
       "MyTeam: \"Harbour Gulls\" is also one of vsteams"},
      {"too few opponents", [](GameData& d) { d.vsteams.pop_back(); }, 1,
       "vsteams: 4 opponents for 6 teams, expected 5"},
      {"no overs", [](GameData& d) { d.GameOvers = 0; }, 1,
       "GameOvers: an innings needs at least one over, found 0"},
      {"unknown final status", [](GameData& d) { d.FinalMatch_Status = "final"; }, 1,
       "FinalMatch_Status: unknown status \"final\""},
      {"Psl record checked as Ipl", [](GameData&) {}, 2,
       "Pointtable_Teams[0]: \"Tinmoor Hawks\" is not a team of this mode"},
      {"Psl record checked as an unknown mode, which is quick play", [](GameData&) {}, 9,
       "Pointtable_Teams[0]: \"Tinmoor Hawks\" is not a team of this mode"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameData record = MidSeason(Content());
    c.damage(record);
    std::string why;
    // The result must be true exactly when no reason is expected.
    EXPECT_EQ(ValidSeasonRecord(record, Content(), c.mode, &why), c.why.empty());
    // Also checks that a valid record leaves the reason empty.
    EXPECT_EQ(why, c.why);
  }
  // The reason is optional: with a null pointer the check must still refuse a default record.
  EXPECT_FALSE(ValidSeasonRecord(GameData{}, Content(), 1, nullptr));
}

}  // namespace
}  // namespace crease
