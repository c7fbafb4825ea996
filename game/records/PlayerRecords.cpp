#include "game/records/PlayerRecords.h"

#include "engine/Facades.h"
#include "engine/json/Record.h"
#include "game/frontend/menucontroller.h"

namespace crease {

namespace {
std::optional<PlayerStats> Parse(int mode) {
  return FromJson<PlayerStats>(PlayerPrefs::GetString(PlayerRecords::Key(mode)));
}
}  // namespace

void PlayerRecords::Fetchdata() {
  playeriplstat = Parse(2);
  playerpslstat = Parse(1);
  playerquickstar = Parse(3);
  playerstats = Parse(menucontroller::modevalue);
}

}  // namespace crease
