#include "game/records/DamagedRecord.h"

#include "engine/Facades.h"
#include "engine/Log.h"

namespace crease {

std::string KeepDamagedText(std::string_view key, const std::string& text, std::string_view why) {
  std::string aside = std::string(key) + ".damaged";
  for (int n = 2; PlayerPrefs::HasKey(aside) && PlayerPrefs::GetString(aside) != text; ++n) {
    aside = std::string(key) + ".damaged-" + std::to_string(n);
  }
  PlayerPrefs::SetString(aside, text);
  // The reason names the fault, never the text itself.
  Log("records: the text stored under '", key, "' does not read back (", why, "); a copy is kept under '",
      aside, "' and the authored record is used");
  return aside;
}

}  // namespace crease
