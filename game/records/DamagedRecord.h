// Stored record texts that no longer read back are kept, never destroyed: the text is copied to
// "<key>.damaged" (or "<key>.damaged-2", -3, ... beside an earlier copy of a different text), the
// copy is logged once, and the player is told which record was replaced, so the game can go on
// from that record's default.
#pragma once

#include <string>
#include <string_view>

namespace crease {

struct DamagedRecordNote {
  // The record as the player knows it ("the SHIRE LEAGUE season record"); empty: no notice.
  std::string playerName;
  // What the game uses instead, for the log ("the first-run record").
  std::string_view usedInstead = "its default";
  // Written under the key in place of the damaged text, so later reads find a sound record; null
  // leaves the key to the caller.
  const std::string* replacement = nullptr;
};

// Copies `text` aside from `key`, logs why and posts the player's notice (once: with the
// replacement stored, later reads find a sound record); returns the key it was copied to. The same text kept
// twice lands on the same copy.
std::string KeepDamagedText(std::string_view key, const std::string& text, std::string_view why,
                            const DamagedRecordNote& note);
std::string KeepDamagedText(std::string_view key, const std::string& text, std::string_view why);

}  // namespace crease
