// The squads as authored: one entry per team, its eleven players in batting order, the last four
// its bowlers. A data asset, made from the content; the gameplay scene copies it into its own
// squads at start.
#pragma once

#include <string>
#include <vector>

#include "content/Content.h"
#include "game/season/PlayerInfo.h"

namespace crease {

struct TeamsPlayer {
  std::string playerName;
  PlayerInfo playerInfo = PlayerInfo::Batsmen;
};

struct PlayersTeams {
  std::string TeamNames;  // the team's exact name
  std::vector<TeamsPlayer> teamPlayers;
};

struct PlayersData {
  std::vector<PlayersTeams> playerTeams;
};

// Every team of the content with its squad, in content order.
PlayersData MakePlayersData(const GameContent& content);

}  // namespace crease
