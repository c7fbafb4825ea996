/*
 * Copies each team's name and squad from the content into a new PlayersData, keeping their order.
 */
#include "game/season/PlayersData.h"

namespace crease {

PlayersData MakePlayersData(const GameContent& content) {
  PlayersData data;
  data.playerTeams.reserve(content.teams.size());
  for (const TeamContent& team : content.teams) {
    PlayersTeams& entry = data.playerTeams.emplace_back();
    entry.TeamNames = team.name;
    for (const PlayerContent& player : team.squad) {
      // The role number is cast as it stands, so content must use PlayerInfo's values: 1 becomes
      // Bowler.
      entry.teamPlayers.push_back({player.name, static_cast<PlayerInfo>(player.role)});
    }
  }
  return data;
}

}  // namespace crease
