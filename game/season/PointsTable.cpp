/*
 * Keeps and draws the league table, whose columns are parallel vectors in GameData: index i in
 * each belongs to the same team. Show also fills otherTeams, which RecordMatchday reads, so Show
 * must have run for the current matchday first. RecordMatchday finds the opponent through
 * vsiteration, so it has to come before MoveOn advances that index.
 */
#include "game/season/PointsTable.h"

#include <algorithm>
#include <utility>

#include "game/hub/Arithmetic.h"

namespace crease {

namespace {

constexpr Color kUserRowTint{0, 0, 1, 1};
constexpr Color kRowTint{1, 1, 1, 1};

// Gives null past the end, so a label list may be shorter than the table; the helpers below skip a
// null label.
template <class T>
T* Entry(const std::vector<T*>& list, std::size_t i) {
  return i < list.size() ? list[i] : nullptr;
}

// PointsTable's own Show hides this name, so its members call it as ::crease::Show.
void Show(Text* label, std::string text) {
  if (label != nullptr) {
    label->text = std::move(text);
  }
}

// Entry i of a table column of the record; a column shorter than the table shows nothing.
void ShowEntry(Text* label, const std::vector<int>& column, std::size_t i) {
  if (i < column.size()) {
    Show(label, std::to_string(column[i]));
  }
}

}  // namespace

std::string PointsTable::Opponent(const GameData& d) {
  if (d.vsiteration < 0 || d.vsiteration >= static_cast<int>(d.vsteams.size())) {
    return {};
  }
  return d.vsteams[static_cast<std::size_t>(d.vsiteration)];
}

void PointsTable::Show(GameData& d, std::size_t rows, const TeamFlags* flags, const std::string& userTeam) {
  otherTeamCount = 0;
  for (std::size_t i = 0; i < rows; ++i) {
    ShowEntry(Entry(labels.pointText, i), d.Pointtable_Points, i);
    ShowEntry(Entry(labels.lossText, i), d.Pointtable_Loss, i);
    ShowEntry(Entry(labels.wonText, i), d.Pointtable_Won, i);
    if (i < d.Pointtable_Teams.size()) {
      ::crease::Show(Entry(labels.teamText, i), d.Pointtable_Teams[i]);
    }
    if (i < d.Pointtable_Matches.size()) {
      d.Pointtable_Matches[i] = d.matchplayed;
      ::crease::Show(Entry(labels.matchText, i), std::to_string(d.matchplayed));
    }
  }

  // This matchday's other teams: every opponent but the current one, none once the league is over.
  const std::size_t opponents = d.vsteams.size();
  // Slots left unfilled stay empty, and AddResult ignores an empty name. With vsteams A, B, C, D
  // and vsiteration 1, the list becomes A, C, D.
  otherTeams.assign(opponents > 0 ? opponents - 1 : 0, std::string());
  for (std::size_t j = 0; j < opponents; ++j) {
    if (static_cast<int>(j) != d.vsiteration && d.matchplayed != static_cast<int>(opponents) &&
        otherTeamCount < static_cast<int>(otherTeams.size())) {
      otherTeams[static_cast<std::size_t>(otherTeamCount)] = d.vsteams[j];
      ++otherTeamCount;
    }
  }
  // An even number of matches played reverses the list, which changes the teams in
  // RecordMatchday's first half: A, C, D becomes D, C, A.
  if (d.matchplayed % 2 == 0) {
    std::reverse(otherTeams.begin(), otherTeams.end());
  }

  if (flags != nullptr) {
    for (std::size_t j = 0; j < d.Pointtable_Teams.size(); ++j) {
      flags->ShowFlag(Entry(labels.Flag, j), d.Pointtable_Teams[j]);
    }
  }
  ::crease::Show(labels.editionText, std::to_string(d.GameEdition));
  ::crease::Show(labels.myTeamText, userTeam);
  HighlightTeam(&d, userTeam);
}

void PointsTable::HighlightTeam(const GameData* d, const std::string& userTeam) {
  const auto& rows = labels.highlightedRow;
  // Each row with an Image is tinted again, so an earlier highlight is cleared; a null record
  // turns them all plain.
  for (std::size_t r = 0; r < rows.size(); ++r) {
    Image* tint = rows[r] != nullptr ? rows[r]->GetComponent<Image>() : nullptr;
    if (tint == nullptr) {
      continue;
    }
    const bool users = d != nullptr && r < d->Pointtable_Teams.size() && d->Pointtable_Teams[r] == userTeam;
    tint->color = users ? kUserRowTint : kRowTint;
  }
}

// Table numbers come from the store, so they are held to 32 bits rather than overflowing.
void PointsTable::AddResult(GameData& d, const std::string& team, bool won) {
  if (team.empty()) {
    return;
  }
  const std::size_t rows = std::min({d.Pointtable_Teams.size(), d.Pointtable_Won.size(),
                                     d.Pointtable_Loss.size(), d.Pointtable_Points.size()});
  for (std::size_t j = 0; j < rows; ++j) {
    if (d.Pointtable_Teams[j] != team) {
      continue;
    }
    if (won) {
      d.Pointtable_Won[j] = SaturatingAdd(d.Pointtable_Won[j], 1);
      d.Pointtable_Points[j] = SaturatingAdd(d.Pointtable_Points[j], 2);
    } else {
      d.Pointtable_Loss[j] = SaturatingAdd(d.Pointtable_Loss[j], 1);
    }
  }
}

void PointsTable::RecordMatchday(GameData& d, bool chaseReached, BattingSide chasing,
                                 const std::string& userTeam) {
  const std::size_t n = otherTeams.size();
  // Seven other teams give h = 3: a reached target means three wins and four losses, a missed one
  // three losses and four wins.
  const std::size_t h = n / 2;
  for (std::size_t i = 0; i < n; ++i) {
    AddResult(d, otherTeams[i], (i < h) == chaseReached);
  }
  if (chasing != BattingSide::User && chasing != BattingSide::Opponent) {
    return;
  }
  // The user also wins by defending: when the opponent chases and falls short, false == false
  // gives true.
  const bool userWon = (chasing == BattingSide::User) == chaseReached;
  AddResult(d, userWon ? userTeam : Opponent(d), true);
  AddResult(d, userWon ? Opponent(d) : userTeam, false);
}

// Tied rows keep whatever order these exchanges leave them in.
void PointsTable::Sort(GameData& d, std::size_t rows) {
  rows = std::min({rows, d.Pointtable_Teams.size(), d.Pointtable_Won.size(), d.Pointtable_Loss.size(),
                   d.Pointtable_Points.size()});
  for (std::size_t j = 0; j < rows; ++j) {
    // After pass j, row j holds the highest points left: 2, 4, 6 becomes 6, 2, 4 and then 6, 4, 2.
    // Match counts need no exchange, as Show gives every row the same one.
    for (std::size_t m = j + 1; m < rows; ++m) {
      if (d.Pointtable_Points[j] < d.Pointtable_Points[m]) {
        std::swap(d.Pointtable_Points[j], d.Pointtable_Points[m]);
        std::swap(d.Pointtable_Won[j], d.Pointtable_Won[m]);
        std::swap(d.Pointtable_Loss[j], d.Pointtable_Loss[m]);
        std::swap(d.Pointtable_Teams[j], d.Pointtable_Teams[m]);
      }
    }
  }
}

// With seven opponents, the call at matchplayed 6 raises it to 7 and returns true, while
// vsiteration is held at 6, the last valid index. Once the status is kFinal, nothing changes.
bool PointsTable::MoveOn(GameData& d) {
  if (d.FinalMatch_Status == kFinal) {
    return false;
  }
  const int matchdays = static_cast<int>(d.vsteams.size());
  if (d.matchplayed < matchdays) {
    ++d.matchplayed;
  }
  if (d.vsiteration < matchdays - 1) {
    ++d.vsiteration;
  }
  return d.matchplayed == matchdays;
}

}  // namespace crease
