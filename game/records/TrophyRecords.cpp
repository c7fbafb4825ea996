#include "game/records/TrophyRecords.h"

#include "engine/Facades.h"
#include "engine/json/Record.h"
#include "game/hub/AuthoredContent.h"
#include "game/records/DamagedRecord.h"

namespace crease {

void TrophyRecords::Fetchdata() {
  const std::string text = PlayerPrefs::GetString(kKey);
  if (text.empty()) {
    teamsTrophies.reset();
    return;
  }
  std::string why;
  teamsTrophies = FromJson<TeamsTrophies>(text, &why);
  if (teamsTrophies) {
    return;
  }
  KeepDamagedText(kKey, text, why);
  if (const GameContent* content = AuthoredContent::content; content != nullptr) {
    teamsTrophies = content->trophies;
  }
}

}  // namespace crease
