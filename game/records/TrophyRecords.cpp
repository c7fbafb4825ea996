/*
 * Loads the trophies per team from one stored text into an optional, falling back to the authored
 * record when the text cannot be read or does not fit the content.
 */
#include "game/records/TrophyRecords.h"

#include "engine/Facades.h"
#include "engine/json/Record.h"
#include "game/hub/AuthoredContent.h"
#include "game/records/DamagedRecord.h"

namespace crease {

void TrophyRecords::FetchData() {
  const std::string text = PlayerPrefs::GetString(kKey);
  if (text.empty()) {
    // Clears what an earlier fetch left, so memory does not show trophies the store no longer has.
    teamsTrophies.reset();
    return;
  }
  std::string why;
  teamsTrophies = FromJson<TeamsTrophies>(text, &why);
  const GameContent* content = AuthoredContent::content;
  if (teamsTrophies && (content == nullptr || ValidTrophyRecord(*teamsTrophies, *content, &why))) {
    return;
  }
  // Only a failed parse gets here without content, so teamsTrophies is already empty.
  if (content == nullptr) {
    KeepDamagedText(kKey, text, why);
    return;
  }
  teamsTrophies = content->trophies;
  const std::string replacement = ToJson(content->trophies);
  KeepDamagedText(
      kKey, text, why,
      {.playerName = "trophy record", .usedInstead = "the first-run record", .replacement = &replacement});
}

}  // namespace crease
