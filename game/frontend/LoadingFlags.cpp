/*
 * Fills the loading panel's two flags and two names from the current game data whenever the
 * component is enabled, matching each flag sprite to a team by its name.
 */
#include "game/frontend/LoadingFlags.h"

#include <string>

namespace crease {

void LoadingFlags::OnEnable() {
  if (currentModeData == nullptr) {
    return;
  }
  const GameData& data = currentModeData->gameData;
  // An opponent index outside the list shows no opponent rather than reading past it.
  const bool hasOpponent =
      data.vsiteration >= 0 && static_cast<std::size_t>(data.vsiteration) < data.vsteams.size();
  const std::string opponent = hasOpponent ? data.vsteams[static_cast<std::size_t>(data.vsiteration)] : "";
  if (teamFlags != nullptr) {
    for (const Sprite* flag : teamFlags->FlagSprite) {
      if (flag == nullptr) {
        continue;
      }
      if (MyTeam != nullptr && flag->name == data.MyTeam) {
        MyTeam->sprite = flag;
      }
      // With no matching sprite the image keeps its earlier flag, while a missing opponent still
      // clears the name below.
      if (VsTeam != nullptr && hasOpponent && flag->name == opponent) {
        VsTeam->sprite = flag;
      }
    }
  }
  if (MyTeamName != nullptr) {
    MyTeamName->text = data.MyTeam;
  }
  if (VsTeamName != nullptr) {
    VsTeamName->text = opponent;
  }
}

}  // namespace crease
