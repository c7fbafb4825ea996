/*
 * Start raises an event for each alert key already stored, so listeners must be attached before
 * then. The save methods store a counter and show it, and an alert stays waiting across starts
 * until DeleteData removes its key.
 */
#include "game/records/AlertFlags.h"

#include "engine/Facades.h"
#include "game/hub/PrefKeys.h"

namespace crease {

AlertFlags::~AlertFlags() {
  if (Instance == this) {
    Instance = nullptr;
  }
}

void AlertFlags::Start() {
  LoadData();
}

void AlertFlags::LoadData() {
  if (PlayerPrefs::HasKey(prefkeys::kTrophyAlert)) {
    TrophyEvent.Invoke();
  }
  if (PlayerPrefs::HasKey(prefkeys::kRecordAlert)) {
    RecordEvent.Invoke();
  }
}

void AlertFlags::SaveDataTrophy() {
  // Storing a count of 0 still creates the key, and LoadData would then raise the event.
  PlayerPrefs::SetInt(prefkeys::kTrophyAlert, TrophyAlert);
  if (trophyText != nullptr) {
    trophyText->text = std::to_string(TrophyAlert);
  }
}

void AlertFlags::SaveDataRecord() {
  PlayerPrefs::SetInt(prefkeys::kRecordAlert, RecordAlert);
  if (recordText != nullptr) {
    recordText->text = std::to_string(RecordAlert);
  }
}

void AlertFlags::DeleteData(const std::string& key) {
  if (PlayerPrefs::HasKey(key)) {
    PlayerPrefs::DeleteKey(key);
  }
}

}  // namespace crease
