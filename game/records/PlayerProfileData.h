// Keeps the user's career record of the mode being played up to date. When the gameplay scene
// shows its summary panel the innings' figures it hands over are searched for the user's name and
// the team total is checked; when it shows the points table the user's wins are checked. Every update
// is saved at once and the records reloaded.
//
// The player bowls with their die whenever their team is in the field, so the card of an innings
// the user's team bowled is the user's own bowling: every row of it counts, whatever the bowler's
// name. (Matching names alone would never find the user there: the user's name is only ever on
// the batting card.)
//
// The records are first loaded from the store when the scene starts (the first of: an enable with
// the references set, Start, or the first slot raise), so an update never starts from the authored
// defaults while a record is stored.
#pragma once

#include "engine/Component.h"
#include "engine/ui/Graphic.h"
#include "game/hub/InningsSummary.h"
#include "game/records/CurrentModeData.h"
#include "game/records/PlayerRecords.h"
#include "game/records/TrophyRecords.h"

namespace crease {

class PlayerProfileData : public Component {
 public:
  PlayerRecords* playerRecords = nullptr;      // the career records asset
  CurrentModeData* currentModeData = nullptr;  // the season records asset: its table gives the wins
  // Loaded with the career records at the scene's start, so a won final adds its trophy to the
  // stored counts rather than to the authored ones.
  TrophyRecords* trophyRecords = nullptr;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  // The summary panel is shown: batting rows, then per row the bowling rows, team total and save.
  void SavePlayerSummaryData(const InningsSummary& innings);
  void SaveBowlerData(const InningsSummary& innings);
  // The summary of an innings the user's team bowled: every bowling row counts, then C and D.
  void SaveUsersBowling(const InningsSummary& innings);
  void SavePlayerTotalData(const InningsSummary& innings);
  // Writes the record under the current mode's key and reloads the records.
  void SavePlayerRecordsData();
  // The points table is shown: the most wins of the user's team.
  void SavePlayerMatchesData();

 private:
  void LoadOnce();
  PlayerStats* Record() const;
  // One bowling row's figures into the record.
  void CountSpell(PlayerStats& stats, const InningsSummary::Bowler& spell);

  bool loaded_ = false;
};

}  // namespace crease
