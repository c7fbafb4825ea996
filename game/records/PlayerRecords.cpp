/*
 * Reads the career records from PlayerPrefs, checking each before use and falling back to the
 * authored one when it fails. The current mode is parsed a second time into its own object, so a
 * change to currentModeStats reaches the per-mode copy only after it is stored and fetched again.
 */
#include "game/records/PlayerRecords.h"

#include "engine/Facades.h"
#include "engine/json/Record.h"
#include "game/hub/AuthoredContent.h"
#include "game/hub/CurrentPlay.h"
#include "game/hub/Scenes.h"
#include "game/records/DamagedRecord.h"

namespace crease {

namespace {
std::optional<PlayerStats> Parse(int mode) {
  const std::string key = PlayerRecords::Key(mode);
  const std::string text = PlayerPrefs::GetString(key);
  if (text.empty()) {
    return std::nullopt;  // nothing stored yet: the menu's first start writes the defaults
  }
  std::string why;
  std::optional<PlayerStats> stats = FromJson<PlayerStats>(text, &why);
  // The parse result is tested first, so the validity check never sees an empty optional; either
  // step can supply the reason passed on below.
  if (stats && ValidCareerRecord(*stats, &why)) {
    return stats;
  }
  const GameContent* content = AuthoredContent::content;
  if (content == nullptr) {
    KeepDamagedText(key, text, why);
    return std::nullopt;
  }
  const std::string replacement = ToJson(content->Career(mode));
  KeepDamagedText(key, text, why,
                  {.playerName = std::string(ModeTitle(mode)) + " career record",
                   .usedInstead = "the first-run record",
                   .replacement = &replacement});
  return content->Career(mode);
}
}  // namespace

void PlayerRecords::FetchData() {
  iplStats = Parse(2);
  pslStats = Parse(1);
  quickPlayStats = Parse(3);
  currentModeStats = Parse(CurrentPlay::mode);
}

}  // namespace crease
