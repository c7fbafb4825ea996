// The two alert flags that tell the menu something new is waiting: "TrophyAlert" (a final was
// won) and "RecordAlert". Only a key's presence matters; the stored counts are never read back,
// so the counters start from their authored values in every scene.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Slot.h"
#include "engine/ui/Graphic.h"

namespace crease {

class AlertFlags : public Component {
 public:
  // The last one created; cleared when that one goes.
  static inline AlertFlags* Instance = nullptr;

  int TrophyAlert = 0;
  int RecordAlert = 0;
  Event<> TrophyEvent;  // raised at start when a trophy alert is waiting
  Event<> RecordEvent;  // raised at start when a record alert is waiting
  Text* trophyText = nullptr;
  Text* recordText = nullptr;

  AlertFlags() { Instance = this; }
  ~AlertFlags() override;

  void Start() override;

  void LoadData();
  void SaveDataTrophy();
  void SaveDataRecord();
  void DeleteData(const std::string& key);
};

}  // namespace crease
