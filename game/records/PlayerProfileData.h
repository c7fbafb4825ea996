// Keeps the user's career record of the mode being played up to date. When the gameplay scene
// shows its summary panel the batting and bowling cards are searched for the user's name and the
// team total is checked; when it shows the points table the user's wins are checked. Every update
// is saved at once and the records reloaded.
//
// The records are first loaded from the store when the scene starts (the first of: an enable with
// the references set, Start, or the first slot raise), so an update never starts from the authored
// defaults while a record is stored.
#pragma once

#include "engine/Component.h"
#include "game/records/PlayerRecords.h"
#include "game/records/TrophyRecords.h"
#include "game/season/CurrentModeData.h"

namespace crease {

class PlayerProfileData : public Component {
 public:
  PlayerRecords* playerrecords = nullptr;      // the career records asset
  CurrentModeData* currentModeData = nullptr;  // the season records asset: its table gives the wins
  // Loaded with the career records at the scene's start, so a won final adds its trophy to the
  // stored counts rather than to the authored ones.
  TrophyRecords* trophyrecords = nullptr;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  // The summary panel is shown: batting rows, then per row the bowling rows, team total and save.
  void SavedPlayerSummaryData();
  void SaveBowlerData();
  void SavePlayerTotalData();
  // Writes the record under the current mode's key and reloads the records.
  void SavePlayerRecordsData();
  // The points table is shown: the most wins of the user's team.
  void SavePlayerMatchesData();

 private:
  void LoadOnce();
  PlayerStats* Record() const;

  bool loaded_ = false;
};

}  // namespace crease
