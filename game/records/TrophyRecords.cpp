#include "game/records/TrophyRecords.h"

#include "engine/Facades.h"
#include "engine/json/Record.h"

namespace crease {

void TrophyRecords::Fetchdata() {
  teamsTrophies = FromJson<TeamsTrophies>(PlayerPrefs::GetString(kKey));
}

}  // namespace crease
