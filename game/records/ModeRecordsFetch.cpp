#include "game/records/ModeRecordsFetch.h"

#include <string>

#include "engine/Facades.h"
#include "engine/json/Record.h"
#include "game/hub/AuthoredContent.h"
#include "game/hub/CurrentPlay.h"
#include "game/hub/PrefKeys.h"
#include "game/hub/Scenes.h"
#include "game/records/DamagedRecord.h"

namespace crease {

namespace {
// The stored record of `mode` into `into`. Nothing stored: the authored record. A record that does
// not read back, or that the season logic could not play safely (array lengths, counters, teams the
// content does not know), is kept aside and the authored record used.
void Fetch(int mode, GameData& into) {
  const GameContent* content = AuthoredContent::content;
  const std::string key = prefkeys::SeasonKey(mode);
  const std::string text = PlayerPrefs::GetString(key);
  if (text.empty()) {
    if (content != nullptr) {
      into = content->Mode(mode);
    }
    return;
  }
  std::string why;
  std::optional<GameData> record = FromJson<GameData>(text, &why);
  if (record && (content == nullptr || ValidSeasonRecord(*record, *content, mode, &why))) {
    into = std::move(*record);
    return;
  }
  if (content == nullptr) {
    KeepDamagedText(key, text, why);
    return;
  }
  into = content->Mode(mode);
  const std::string replacement = ToJson(into);
  KeepDamagedText(key, text, why,
                  {.playerName = std::string(ModeTitle(mode)) + " season record",
                   .usedInstead = "the first-run record",
                   .replacement = &replacement});
}
}  // namespace

void FetchCurrentData(CurrentModeData& data) {
  Fetch(CurrentPlay::mode, data.gameData);
}

void FetchAllModeData(CurrentModeData& data) {
  Fetch(1, data.Psl);
  Fetch(2, data.Ipl);
  Fetch(3, data.QuickMode);
}

void SaveCurrentData(CurrentModeData& data) {
  PlayerPrefs::SetString(prefkeys::SeasonKey(CurrentPlay::mode), ToJson(data.gameData));
  FetchAllModeData(data);
  FetchCurrentData(data);
}

}  // namespace crease
