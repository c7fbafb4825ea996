// The end of a season: who plays the final, the final's result and its trophy, and the reset of
// the season record for the next season with the career record saved.
#pragma once

#include <string>

#include "content/records/GameData.h"
#include "engine/ui/Graphic.h"
#include "game/records/PlayerRecords.h"
#include "game/records/TrophyRecords.h"

namespace crease {

class SeasonEnd {
 public:
  TrophyRecords* trophyRecords = nullptr;
  PlayerRecords* playerRecords = nullptr;
  Text* finalStatusText = nullptr;  // the table's line: "Final" or "Not qualify!"

  // The league is over (or a stored final is met again): the user's team plays the final when it
  // is in the top two rows, against the other of them. True when it does; the record then holds
  // the final's opponent at vsiteration and wants saving.
  bool CheckFinal(GameData& season, const std::string& userTeam);
  void NotQualified(GameData& season);
  // The user won the final: its status, the record's and the team's trophies, the alert.
  void WinFinal(GameData& season);
  void SaveTrophy(const std::string& team);
  // Back to no season in progress; the table keeps its final order. The caller saves the record.
  void Reset(GameData& season);
  // The career record of the current mode, written whole and reloaded.
  void SaveCareer();
};

}  // namespace crease
