/*
 * Keeps the trophy and record alerts in PlayerPrefs: a save writes the count and shows it in its
 * label, and at start a stored key raises the matching event.
 */
#include "game/records/Alarts_Notification.h"

#include "engine/Facades.h"
#include "game/hub/PrefKeys.h"

namespace crease {

Alarts_Notification::~Alarts_Notification() {
  if (Instance == this) {
    Instance = nullptr;
  }
}

void Alarts_Notification::Start() {
  LoadData();
}

void Alarts_Notification::LoadData() {
  // Presence alone decides, so a stored 0 still raises the event; DeleteData is what silences an
  // alert.
  if (PlayerPrefs::HasKey(prefkeys::kTrophyAlert)) {
    Trophyevent.Invoke();
  }
  if (PlayerPrefs::HasKey(prefkeys::kRecordAlert)) {
    recordevent.Invoke();
  }
}

void Alarts_Notification::SaveDataTrophy() {
  PlayerPrefs::SetInt(prefkeys::kTrophyAlert, TrophyAlert);
  if (trophytext != nullptr) {
    trophytext->text = std::to_string(TrophyAlert);
  }
}

void Alarts_Notification::SaveDataRecord() {
  PlayerPrefs::SetInt(prefkeys::kRecordAlert, RecordAlert);
  if (recordtext != nullptr) {
    recordtext->text = std::to_string(RecordAlert);
  }
}

void Alarts_Notification::DeleteData(const std::string& key) {
  if (PlayerPrefs::HasKey(key)) {
    PlayerPrefs::DeleteKey(key);
  }
}

}  // namespace crease
