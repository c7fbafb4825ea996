/*
 * Fills one GameContent from four JSON tables and checks season, trophy and career records handed
 * in later. LoadContent runs the readers in a fixed order, and the first fault ends the load with
 * a path and a reason instead of content. Season records, authored or stored, share the rules in
 * CheckSeason, which reports through a callback so that the same code can write to a ContentReader
 * or to a caller's string. The authored path then adds stricter rules, chiefly that nothing has
 * been played yet, while the Valid functions at the end accept a season in progress.
 */
#include "content/Content.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <functional>
#include <optional>

#include "content/ContentReader.h"

namespace crease {

namespace {

using Json = ContentReader::Json;
// Reports one fault at a path and answers false, so checks read `return fail(path, why)`.
using Fault = std::function<bool(std::string_view path, std::string message)>;

// The empty entry lets a record that has no final status pass CheckSeason; a first-run record must
// in fact have it empty.
constexpr std::array<std::string_view, 5> kFinalStatuses{"", kFinal, kNoFinal, kFinalWon, kFinalLoss};

// Works for the constant arrays of string_view as well as for vectors of string, as both compare
// with a string_view. The match is exact, including case.
template <class List>
bool Contains(const List& list, std::string_view item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Bytes outside A to Z come back unchanged, so the result does not depend on the locale and the
// bytes of a UTF-8 sequence are left alone.
char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The sizes are compared first because std::equal takes just the start of b and would read past
// the end of a shorter one. "INDIA" equals "India"; accented letters match only when their bytes
// are identical.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// ---------------------------------------------------------------------------------------------
// teams.json

bool ReadKit(ContentReader& r, const Json& value, const std::string& path, KitContent& kit) {
  // The || chain stops at the first failure, so no member is looked up before Members has accepted
  // the object. The reader already holds the fault at that point, which is why a bare false is
  // enough.
  if (!r.Members(value, path, {"primary", "secondary", "pattern"}) ||
      !r.Colour(value["primary"], MemberPath(path, "primary"), kit.primary) ||
      !r.Colour(value["secondary"], MemberPath(path, "secondary"), kit.secondary) ||
      !r.String(value["pattern"], MemberPath(path, "pattern"), kit.pattern)) {
    return false;
  }
  if (!Contains(kKitPatterns, kit.pattern)) {
    return r.Fail(MemberPath(path, "pattern"),
                  "unknown pattern " + Quoted(kit.pattern) + " (" + OneOf(kKitPatterns) + ")");
  }
  // Refused whatever the pattern is, since both colours are needed to draw one.
  if (kit.primary == kit.secondary) {
    return r.Fail(MemberPath(path, "secondary"), "the same colour as primary, so the pattern would not show");
  }
  return true;
}

// Appends to squad, which must be empty on entry: the duplicate check below treats what it already
// holds as the earlier entries of this same list. On failure the entries read so far stay in it,
// and the caller drops the whole team.
bool ReadSquad(ContentReader& r, const Json& value, const std::string& path,
               std::vector<PlayerContent>& squad) {
  if (!r.Array(value, path)) {
    return false;
  }
  if (value.size() != kSquadSize) {
    return r.Fail(path, "a squad has " + std::to_string(kSquadSize) + " players, found " +
                            std::to_string(value.size()));
  }
  // Counted along the way and judged after the loop, because none and two or more are both faults.
  int keepers = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const std::string at = IndexPath(path, i);
    PlayerContent player;
    if (!r.Members(value[i], at, {"name", "role"}) ||
        !r.String(value[i]["name"], MemberPath(at, "name"), player.name) ||
        !r.Int(value[i]["role"], MemberPath(at, "role"), player.role)) {
      return false;
    }
    if (auto fault = NameFault(player.name, kMaxPlayerNameLength)) {
      return r.Fail(MemberPath(at, "name"), *fault);
    }
    // Compares with the players accepted before this one, so each pair is tested once and the
    // message names the earlier entry. The match is exact, unlike the one for team names.
    for (std::size_t j = 0; j < squad.size(); ++j) {
      if (squad[j].name == player.name) {
        return r.Fail(MemberPath(at, "name"),
                      Quoted(player.name) + " is already the name of " + IndexPath("squad", j));
      }
    }
    if (player.role < 0 || player.role >= kRoleCount) {
      return r.Fail(MemberPath(at, "role"),
                    "must be 0 (Batsmen), 1 (Bowler), 2 (Allrounder) or 3 (Keeper), found " +
                        std::to_string(player.role));
    }
    // The position in the list carries meaning: from kFirstBowler on, an entry must be able to
    // bowl. A keeper is refused here too, so the squad's one keeper has to stand before
    // kFirstBowler.
    if (static_cast<int>(i) >= kFirstBowler && player.role != kRoleBowler && player.role != kRoleAllrounder) {
      return r.Fail(MemberPath(at, "role"),
                    "entries 7 to 10 are the bowlers: 1 (Bowler) or 2 (Allrounder), found " +
                        std::to_string(player.role));
    }
    keepers += player.role == kRoleKeeper ? 1 : 0;
    squad.push_back(std::move(player));
  }
  if (keepers != 1) {
    return r.Fail(path, "a squad has one keeper (role 3), found " + std::to_string(keepers));
  }
  return true;
}

// Each team is built in a local and appended after it has passed its own checks and the comparison
// with the teams before it. Whatever is in teams is therefore valid and free of duplicates, even
// when a later entry fails.
bool ReadTeams(ContentReader& r, const Json& doc, std::vector<TeamContent>& teams) {
  if (!r.Members(doc, "", {"teams"}) || !r.Array(doc["teams"], "teams")) {
    return false;
  }
  const Json& list = doc["teams"];
  if (list.empty()) {
    return r.Fail("teams", "no teams");
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string at = IndexPath("teams", i);
    TeamContent team;
    if (!r.Members(list[i], at, {"name", "shortName", "kit", "squad"}) ||
        !r.String(list[i]["name"], MemberPath(at, "name"), team.name) ||
        !r.String(list[i]["shortName"], MemberPath(at, "shortName"), team.shortName)) {
      return false;
    }
    if (auto fault = NameFault(team.name, kMaxTeamNameLength)) {
      return r.Fail(MemberPath(at, "name"), *fault);
    }
    // Sprites are looked up as "Flags/<team>"; a slash would split the name.
    if (team.name.find('/') != std::string::npos) {
      return r.Fail(MemberPath(at, "name"),
                    Quoted(team.name) + " holds '/', which cannot stand in a sprite name");
    }
    // The length is tested first, and the letters must be plain ASCII capitals: "IND" passes,
    // "Ind" and "IN" do not. As case is fixed here, the duplicate check on short names further
    // down can compare exactly.
    const bool shortOk =
        team.shortName.size() == 3 && std::all_of(team.shortName.begin(), team.shortName.end(),
                                                  [](char c) { return c >= 'A' && c <= 'Z'; });
    if (!shortOk) {
      return r.Fail(MemberPath(at, "shortName"),
                    "expected three capital letters, found " + Quoted(team.shortName));
    }
    if (!ReadKit(r, list[i]["kit"], MemberPath(at, "kit"), team.kit) ||
        !ReadSquad(r, list[i]["squad"], MemberPath(at, "squad"), team.squad)) {
      return false;
    }
    // The new team is not in the list yet, so it cannot clash with itself.
    for (std::size_t j = 0; j < teams.size(); ++j) {
      const TeamContent& other = teams[j];
      const std::string otherAt = IndexPath("teams", j);
      // Names differing only in case would look the same on a button and compare different.
      if (SameIgnoringCase(other.name, team.name)) {
        return r.Fail(MemberPath(at, "name"), Quoted(team.name) + " is already the name of " + otherAt);
      }
      if (other.shortName == team.shortName) {
        return r.Fail(MemberPath(at, "shortName"),
                      Quoted(team.shortName) + " is already the short name of " + otherAt);
      }
      if (other.kit == team.kit) {
        return r.Fail(MemberPath(at, "kit"),
                      "the same kit as " + otherAt + ", so the sides could not be told apart");
      }
    }
    teams.push_back(std::move(team));
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Season records, authored or stored.

// The rules every season record of a mode keeps, whatever its progress. `modeTeams` are the teams
// of the mode as authored; `known` tells whether a name is a team at all.
bool CheckSeason(const GameData& d, const std::vector<std::string>& modeTeams,
                 const std::function<bool(std::string_view)>& known, std::string_view prefix,
                 const Fault& fail) {
  // Builds the path of a member below the record, so the same rules can report a fault inside a
  // mode's record or, with an empty prefix, in a record that stands alone.
  const auto at = [&](std::string_view member) { return MemberPath(prefix, member); };
  // The size of the mode, not of the record, is the yardstick for the lengths and ranges below.
  const std::size_t n = modeTeams.size();
  if (d.GameOvers <= 0) {
    return fail(at("GameOvers"), "an innings needs at least one over, found " + std::to_string(d.GameOvers));
  }
  // A name of this mode, listed once in `list` up to entry i.
  const auto checkName = [&](const std::vector<std::string>& list, std::size_t i, const std::string& path) {
    const std::string& name = list[i];
    if (!known(name)) {
      return fail(path, "unknown team " + Quoted(name));
    }
    if (!Contains(modeTeams, name)) {
      return fail(path, Quoted(name) + " is not a team of this mode");
    }
    // Searches the entries before i, so the second occurrence is the one reported. For the list A,
    // B, A at i = 2 the range holds A, B and the search stops at 0, which is not the end of the
    // range, so it fails. At i = 0 the range is empty and the test passes.
    if (std::find(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(i), name) !=
        list.begin() + static_cast<std::ptrdiff_t>(i)) {
      return fail(path, Quoted(name) + " is listed twice");
    }
    return true;
  };
  // The names are checked before the lengths, so an unknown or repeated name is reported as such
  // and not as a wrong count.
  for (std::size_t i = 0; i < d.Pointtable_Teams.size(); ++i) {
    if (!checkName(d.Pointtable_Teams, i, IndexPath(at("Pointtable_Teams"), i))) {
      return false;
    }
  }
  // The table is kept as parallel lists, one row per team across them, so they must agree in
  // length. With n distinct names that all belong to the mode, Pointtable_Teams holds exactly the
  // mode's teams, in whatever order.
  const std::pair<std::string_view, std::size_t> rows[] = {
      {"Pointtable_Won", d.Pointtable_Won.size()},       {"Pointtable_Loss", d.Pointtable_Loss.size()},
      {"Pointtable_Points", d.Pointtable_Points.size()}, {"Pointtable_Matches", d.Pointtable_Matches.size()},
      {"Pointtable_Teams", d.Pointtable_Teams.size()},
  };
  for (const auto& [member, size] : rows) {
    if (size != n) {
      return fail(at(member), std::to_string(size) + " entries for " + std::to_string(n) + " teams");
    }
  }
  // The opponents are the mode's teams less the player's own, so a mode of 8 teams needs 7 of
  // them.
  if (d.vsteams.size() + 1 != n) {
    return fail(at("vsteams"), std::to_string(d.vsteams.size()) + " opponents for " + std::to_string(n) +
                                   " teams, expected " + std::to_string(n - 1));
  }
  for (std::size_t i = 0; i < d.vsteams.size(); ++i) {
    if (!checkName(d.vsteams, i, IndexPath(at("vsteams"), i))) {
      return false;
    }
  }
  // An empty MyTeam means that no team is chosen and is accepted. A chosen one must be missing
  // from vsteams; as that list holds n - 1 distinct teams of the mode, MyTeam is then the one left
  // over.
  if (!d.MyTeam.empty()) {
    if (!known(d.MyTeam)) {
      return fail(at("MyTeam"), "unknown team " + Quoted(d.MyTeam));
    }
    if (!Contains(modeTeams, d.MyTeam)) {
      return fail(at("MyTeam"), Quoted(d.MyTeam) + " is not a team of this mode");
    }
    if (Contains(d.vsteams, d.MyTeam)) {
      return fail(at("MyTeam"), Quoted(d.MyTeam) + " is also one of vsteams");
    }
  }
  // With 8 teams last is 7, so vsiteration may run from 0 to 6 and matchplayed from 0 to 7. The
  // upper bound of vsiteration is one lower because vsteams has 7 entries, which makes an accepted
  // value a valid index into it. matchplayed is a count and may reach the number of opponents.
  const int last = static_cast<int>(n) - 1;
  if (d.vsiteration < 0 || d.vsiteration > last - 1) {
    return fail(at("vsiteration"),
                "must lie in 0.." + std::to_string(last - 1) + ", found " + std::to_string(d.vsiteration));
  }
  if (d.matchplayed < 0 || d.matchplayed > last) {
    return fail(at("matchplayed"),
                "must lie in 0.." + std::to_string(last) + ", found " + std::to_string(d.matchplayed));
  }
  if (!Contains(kFinalStatuses, d.FinalMatch_Status)) {
    return fail(at("FinalMatch_Status"), "unknown status " + Quoted(d.FinalMatch_Status));
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// modes.json

bool CheckFirstRunSeason(ContentReader& r, const GameData& d, int mode, const std::string& prefix,
                         const std::vector<TeamContent>& teams) {
  const auto at = [&](std::string_view member) { return MemberPath(prefix, member); };
  // Taken from the record itself, as an authored record is what defines how many teams its mode
  // has.
  const std::size_t n = d.Pointtable_Teams.size();
  if (mode == 2 && n != kIplTeams) {
    return r.Fail(at("Pointtable_Teams"), "the Ipl league has exactly " + std::to_string(kIplTeams) +
                                              " teams, found " + std::to_string(n));
  }
  // Must come before CheckSeason: with a single team the range allowed for vsiteration would be 0
  // to -1, and the author of the file would get a misleading message.
  if (n < 2) {
    return r.Fail(at("Pointtable_Teams"), "a league needs at least 2 teams, found " + std::to_string(n));
  }
  // Searches the teams just read, as the finished GameContent does not exist yet at this stage.
  const auto known = [&](std::string_view name) {
    return std::any_of(teams.begin(), teams.end(), [&](const TeamContent& t) { return t.name == name; });
  };
  const Fault fail = [&](std::string_view path, std::string message) { return r.Fail(path, message); };
  // The authored table defines the mode's teams; the shared rules then hold it to itself.
  if (!CheckSeason(d, d.Pointtable_Teams, known, prefix, fail)) {
    return false;
  }
  // mode counts from 1 here, and the record has to name the mode under whose key it is stored.
  if (d.GameMode != mode) {
    return r.Fail(at("GameMode"),
                  "must be " + std::to_string(mode) + ", found " + std::to_string(d.GameMode));
  }
  // A first-run record is a season not yet begun.
  const std::pair<std::string_view, int> counters[] = {
      {"GameEdition", d.GameEdition}, {"Completed_edition", d.Completed_edition},
      {"Trophies", d.Trophies},       {"vsiteration", d.vsiteration},
      {"matchplayed", d.matchplayed},
  };
  for (const auto& [member, value] : counters) {
    if (value != 0) {
      return r.Fail(at(member), "a first-run record starts at 0, found " + std::to_string(value));
    }
  }
  // Pointers keep the four lists from being copied. Their lengths were matched to the number of
  // teams by CheckSeason, so here the values alone are left to check.
  const std::pair<std::string_view, const std::vector<int>*> table[] = {
      {"Pointtable_Won", &d.Pointtable_Won},
      {"Pointtable_Loss", &d.Pointtable_Loss},
      {"Pointtable_Points", &d.Pointtable_Points},
      {"Pointtable_Matches", &d.Pointtable_Matches},
  };
  for (const auto& [member, values] : table) {
    for (std::size_t i = 0; i < values->size(); ++i) {
      if ((*values)[i] != 0) {
        return r.Fail(IndexPath(at(member), i),
                      "a first-run table starts at 0, found " + std::to_string((*values)[i]));
      }
    }
  }
  const std::pair<std::string_view, const std::string*> texts[] = {
      {"Player_name", &d.Player_name}, {"FinalMatch_Status", &d.FinalMatch_Status}, {"MyTeam", &d.MyTeam}};
  for (const auto& [member, text] : texts) {
    if (!text->empty()) {
      return r.Fail(at(member), "a first-run record leaves it empty, found " + Quoted(*text));
    }
  }
  return true;
}

// Needs the teams to be read already. Slots count from 0 and modes from 1, so slot 1 is checked as
// mode 2. Each record is read straight into its slot, so after a failure modes may be partly
// filled and must not be used.
bool ReadModes(ContentReader& r, const Json& doc, const std::vector<TeamContent>& teams,
               std::array<GameData, kModeCount>& modes) {
  if (!r.Members(doc, "", {kModeKeys[0], kModeKeys[1], kModeKeys[2]})) {
    return false;
  }
  for (int slot = 0; slot < kModeCount; ++slot) {
    const std::string key(kModeKeys[slot]);
    if (!r.Record(doc[key], key, modes[slot]) || !CheckFirstRunSeason(r, modes[slot], slot + 1, key, teams)) {
      return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// career.json

bool IsFigure(std::string_view text) {
  const auto slash = text.find('/');
  const auto digits = [](std::string_view part) {
    return !part.empty() && part.size() <= 9 &&
           std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  return slash != std::string_view::npos && digits(text.substr(0, slash)) && digits(text.substr(slash + 1));
}

bool ReadCareer(ContentReader& r, const Json& doc, std::array<PlayerStats, kModeCount>& career) {
  if (!r.Members(doc, "", {kModeKeys[0], kModeKeys[1], kModeKeys[2]})) {
    return false;
  }
  for (int slot = 0; slot < kModeCount; ++slot) {
    const std::string key(kModeKeys[slot]);
    PlayerStats& stats = career[slot];
    if (!r.Record(doc[key], key, stats)) {
      return false;
    }
    // Walks the record's own field list, so an int member added to CreaseFields is held to zero
    // without a change here. Members of other types pass, BestFigure among them, which gets its
    // own check below. The fold over && stops at the first field that is not zero, so one fault is
    // reported.
    const bool zeros = std::apply(
        [&](const auto&... field) {
          auto zero = [&](const auto& f) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(stats.*f.member)>, int>) {
              if (stats.*f.member != 0) {
                return r.Fail(MemberPath(key, f.name),
                              "a first-run record starts at 0, found " + std::to_string(stats.*f.member));
              }
            }
            return true;
          };
          return (zero(field) && ...);
        },
        PlayerStats::CreaseFields());
    if (!zeros) {
      return false;
    }
    if (!IsFigure(stats.BestFigure)) {
      return r.Fail(MemberPath(key, "BestFigure"),
                    "expected wickets/runs such as \"0/0\", found " + Quoted(stats.BestFigure));
    }
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// trophies.json

bool ReadTrophies(ContentReader& r, const Json& doc, const GameContent& content, TeamsTrophies& trophies) {
  if (!r.Record(doc, "", trophies)) {
    return false;
  }
  const auto& entries = trophies.trophiesdetails;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const TrophiesDetails& e = entries[i];
    const std::string at = IndexPath("trophiesdetails", i);
    if (content.FindTeam(e.TeamName) == nullptr) {
      return r.Fail(MemberPath(at, "TeamName"), "unknown team " + Quoted(e.TeamName));
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (entries[j].TeamName == e.TeamName) {
        return r.Fail(MemberPath(at, "TeamName"),
                      Quoted(e.TeamName) + " already has " + IndexPath("trophiesdetails", j));
      }
    }
    if (e.Trophies != 0) {
      return r.Fail(MemberPath(at, "Trophies"),
                    "a first-run record starts at 0, found " + std::to_string(e.Trophies));
    }
    // The position in kModeKeys gives the mode: the key at index 1 is mode 2. The league must be
    // resolved before membership can be tested, as ModeTeams takes that number.
    const auto league = std::find(kModeKeys.begin(), kModeKeys.end(), e.CriketLeague);
    if (league == kModeKeys.end()) {
      return r.Fail(MemberPath(at, "CriketLeague"),
                    "unknown league " + Quoted(e.CriketLeague) + " (" + OneOf(kModeKeys) + ")");
    }
    const int mode = static_cast<int>(league - kModeKeys.begin()) + 1;
    if (!Contains(content.ModeTeams(mode), e.TeamName)) {
      return r.Fail(MemberPath(at, "CriketLeague"),
                    Quoted(e.TeamName) + " does not play in " + Quoted(e.CriketLeague));
    }
  }
  // The loop above rules out unknown and repeated teams and this one rules out omissions, so
  // together they leave exactly one entry per team.
  for (const TeamContent& team : content.teams) {
    const bool listed = std::any_of(entries.begin(), entries.end(),
                                    [&](const TrophiesDetails& e) { return e.TeamName == team.name; });
    if (!listed) {
      return r.Fail("trophiesdetails", "no entry for team " + Quoted(team.name));
    }
  }
  return true;
}

// read is not called when the file does not load, so the readers never see a document left over
// from the previous file.
bool LoadFile(ContentReader& r, Json& doc, const std::function<bool(const Json&)>& read) {
  return r.Load(doc) && read(doc);
}

}  // namespace

// A number outside the roles gives an empty view instead of reading past the table. The names
// stand in the order of the role numbers.
std::string_view RoleName(int role) {
  static constexpr std::array<std::string_view, kRoleCount> kNames{"Batsmen", "Bowler", "Allrounder",
                                                                   "Keeper"};
  return role >= 0 && role < kRoleCount ? kNames[role] : std::string_view{};
}

// Modes 1 and 2 take slots 0 and 1, and whatever else is passed falls to slot 2. The result is
// therefore a valid index for the arrays of modes and careers, even for 0 or a negative mode.
int ModeSlot(int mode) {
  return mode == 1 ? 0 : mode == 2 ? 1 : 2;
}

// The pointer refers to an element of teams and holds as long as that vector is neither changed
// nor destroyed. An unknown name gives null, which callers test for.
const TeamContent* GameContent::FindTeam(std::string_view name) const {
  for (const TeamContent& team : teams) {
    if (team.name == name) {
      return &team;
    }
  }
  return nullptr;
}

const GameData& GameContent::Mode(int mode) const {
  return modes[ModeSlot(mode)];
}

const PlayerStats& GameContent::Career(int mode) const {
  return career[ModeSlot(mode)];
}

// Content is filled in a local object and handed over once the four files have passed, so a result
// carries either complete content or an error. Exceptions end as an error too.
ContentResult LoadContent(const std::filesystem::path& dir) {
  ContentResult result;
  try {
    auto content = std::make_unique<GameContent>();
    const std::filesystem::path data = dir / "data";
    // In dependency order: modes name teams, trophies name teams and modes.
    ContentReader teams(data / "teams.json");
    ContentReader modes(data / "modes.json");
    ContentReader career(data / "career.json");
    ContentReader trophies(data / "trophies.json");
    Json doc;
    // && keeps this order and stops at the first file that fails, so later readers are not loaded.
    // doc is shared between the steps, as each reader copies what it needs into content before the
    // next file replaces it.
    const bool ok =
        LoadFile(teams, doc, [&](const Json& d) { return ReadTeams(teams, d, content->teams); }) &&
        LoadFile(modes, doc,
                 [&](const Json& d) { return ReadModes(modes, d, content->teams, content->modes); }) &&
        LoadFile(career, doc, [&](const Json& d) { return ReadCareer(career, d, content->career); }) &&
        LoadFile(trophies, doc,
                 [&](const Json& d) { return ReadTrophies(trophies, d, *content, content->trophies); });
    if (!ok) {
      // Goes through the readers in load order and takes the error of the first one that failed.
      for (const ContentReader* r : {&teams, &modes, &career, &trophies}) {
        if (!r->Ok()) {
          result.error = r->Error();
          break;
        }
      }
      return result;
    }
    result.content = std::move(content);
  } catch (const std::exception& e) {
    // Drops the content explicitly, so that an error is never returned together with it.
    result.content.reset();
    result.error = dir.string() + ": content could not be loaded: " + e.what();
  } catch (...) {
    result.content.reset();
    result.error = dir.string() + ": content could not be loaded";
  }
  return result;
}

// A variable that is set but empty counts as unset; otherwise the result would be an empty path
// and the files would be sought relative to the working directory.
std::filesystem::path DefaultContentDir() {
  if (const char* env = std::getenv("CREASE_CONTENT"); env != nullptr && *env != '\0') {
    return env;
  }
  return CREASE_CONTENT_DIR;
}

// Applies the shared season rules without the first-run ones, so progress within its ranges is
// accepted. why may be null when the reason is not wanted, and it is left untouched when the
// record is valid.
bool ValidSeasonRecord(const GameData& record, const GameContent& content, int mode, std::string* why) {
  const auto known = [&](std::string_view name) { return content.FindTeam(name) != nullptr; };
  const Fault fail = [&](std::string_view path, std::string message) {
    if (why != nullptr) {
      *why = std::string(path) + ": " + message;
    }
    return false;
  };
  return CheckSeason(record, content.ModeTeams(mode), known, "", fail);
}

// Differs from ReadTrophies in that trophies may have been won, so a count need only not be
// negative. It still demands one entry for each team and none for others. why may be null.
bool ValidTrophyRecord(const TeamsTrophies& record, const GameContent& content, std::string* why) {
  const auto fail = [&](std::string message) {
    if (why != nullptr) {
      *why = std::move(message);
    }
    return false;
  };
  const auto& entries = record.trophiesdetails;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const TrophiesDetails& e = entries[i];
    if (content.FindTeam(e.TeamName) == nullptr) {
      return fail(IndexPath("trophiesdetails", i) + ": unknown team " + Quoted(e.TeamName));
    }
    if (e.Trophies < 0) {
      return fail(IndexPath("trophiesdetails", i) + ": a negative count");
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (entries[j].TeamName == e.TeamName) {
        return fail(IndexPath("trophiesdetails", i) + ": " + Quoted(e.TeamName) + " listed twice");
      }
    }
  }
  for (const TeamContent& team : content.teams) {
    if (std::none_of(entries.begin(), entries.end(),
                     [&](const TrophiesDetails& e) { return e.TeamName == team.name; })) {
      return fail("trophiesdetails: no entry for team " + Quoted(team.name));
    }
  }
  return true;
}

// Needs no content, as nothing in the record is looked up elsewhere. The first fault found is the
// one written to why, if that is given.
bool ValidCareerRecord(const PlayerStats& record, std::string* why) {
  const std::pair<const char*, int> counts[] = {
      {"Runsinseason", record.Runsinseason},
      {"HighestRuns", record.HighestRuns},
      {"TeamHighscore", record.TeamHighscore},
      {"TeamLowestScore", record.TeamLowestScore},
      {"WicketsinSeason", record.WicketsinSeason},
      {"Mostwicketstemp", record.Mostwicketstemp},
      {"MostSixes", record.MostSixes},
      {"MostFours", record.MostFours},
      {"MostWins", record.MostWins},
      {"Player_SeasonRunstemp", record.Player_SeasonRunstemp},
      {"Player_SeasonWicketstemp", record.Player_SeasonWicketstemp},
  };
  for (const auto& [name, value] : counts) {
    if (value < 0) {
      if (why != nullptr) {
        *why = std::string(name) + ": a negative count";
      }
      return false;
    }
  }
  // "3/12": digits, a slash, digits; short enough for its label.
  const std::string& figure = record.BestFigure;
  const std::size_t slash = figure.find('/');
  const auto digits = [](std::string_view text) {
    return !text.empty() && text.size() <= 6 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // The missing slash is tested first, because the substr calls rely on a real position. "3/12"
  // splits at 1 into "3" and "12" and passes; "3/1234567" fails, as its second part has seven
  // digits and six are allowed.
  if (slash == std::string::npos || !digits(std::string_view(figure).substr(0, slash)) ||
      !digits(std::string_view(figure).substr(slash + 1))) {
    if (why != nullptr) {
      *why = "BestFigure: not wickets/runs";
    }
    return false;
  }
  return true;
}

}  // namespace crease
