#include "game/records/DamagedRecord.h"

#include "engine/Facades.h"
#include "engine/Log.h"
#include "engine/Notices.h"

namespace crease {

std::string KeepDamagedText(std::string_view key, const std::string& text, std::string_view why,
                            const DamagedRecordNote& note) {
  std::string aside = std::string(key) + ".damaged";
  for (int n = 2; PlayerPrefs::HasKey(aside) && PlayerPrefs::GetString(aside) != text; ++n) {
    aside = std::string(key) + ".damaged-" + std::to_string(n);
  }
  PlayerPrefs::SetString(aside, text);
  if (note.replacement != nullptr) {
    PlayerPrefs::SetString(key, *note.replacement);
  }
  // With the replacement stored, the screens that read the record after this one find it sound, so
  // the fault is logged and told once.
  // The reason names the fault, never the text itself.
  Log("records: the text stored under '", key, "' does not read back (", why, "); a copy is kept under '",
      aside, "' and ", note.usedInstead, " is used");
  if (!note.playerName.empty()) {
    PostNotice("record-replaced-" + std::string(key) + "-" + aside,
               "Your " + note.playerName +
                   " could not be read and was replaced by a fresh one. The old one is kept as " + aside +
                   ".");
  }
  return aside;
}

std::string KeepDamagedText(std::string_view key, const std::string& text, std::string_view why) {
  return KeepDamagedText(key, text, why, DamagedRecordNote{});
}

}  // namespace crease
