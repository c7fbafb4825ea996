// Stored record texts that no longer read back are kept, never destroyed: the text is copied to
// "<key>.damaged" (or "<key>.damaged-2", -3, ... beside an earlier copy of a different text) and
// the copy is logged, so the game can go on from the authored record.
#pragma once

#include <string>
#include <string_view>

namespace crease {

// Copies `text` aside from `key` and logs why; returns the key it was copied to. The same text
// kept twice lands on the same copy.
std::string KeepDamagedText(std::string_view key, const std::string& text, std::string_view why);

}  // namespace crease
