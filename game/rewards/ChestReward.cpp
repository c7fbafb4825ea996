/*
 * Carries a prize from the wheel to the wallet through a single stored wedge number. Award writes
 * it, enabling the panel shows it, and Collect pays it and deletes the key, after which a second
 * Collect finds nothing to pay.
 */
#include "game/rewards/ChestReward.h"

#include <string>

#include "engine/Facades.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/hub/EventSystem.h"

namespace crease {

// There is one slot, so a new award replaces a prize still waiting.
void ChestReward::Award(int segment) {
  PlayerPrefs::SetInt(kPrizeKey, segment);
}

bool ChestReward::Pending() {
  // Tests for the key, not its value, because 0 is a valid wedge.
  return PlayerPrefs::HasKey(kPrizeKey);
}

std::optional<SpinPrize> ChestReward::Waiting() const {
  if (!Pending()) {
    return std::nullopt;
  }
  const int segment = PlayerPrefs::GetInt(kPrizeKey);
  // With 8 prizes the numbers 0 to 7 are valid; an 8 is moved to the ".damaged" key, so that this
  // const method can change the store.
  if (segment < 0 || static_cast<std::size_t>(segment) >= prizes.size()) {
    const std::string aside = std::string(kPrizeKey) + ".damaged";
    PlayerPrefs::SetInt(aside, segment);
    PlayerPrefs::DeleteKey(kPrizeKey);
    Log("ChestReward: the waiting prize ", segment, " names no wedge; kept under ", aside);
    return std::nullopt;
  }
  return prizes[static_cast<std::size_t>(segment)];
}

void ChestReward::OnEnable() {
  const std::optional<SpinPrize> prize = Waiting();
  if (PrizeText != nullptr) {
    PrizeText->text = prize ? "You won " + prize->label : "Spin the wheel to win a prize";
  }
  if (CollectButton != nullptr) {
    CollectButton->interactable = prize.has_value();
  }
}

void ChestReward::Collect() {
  const std::optional<SpinPrize> prize = Waiting();
  if (prize) {
    // Without a wallet in the scene the raise would be skipped and the prize lost: keep it.
    if ((prize->coins != 0 && EventSystem::StoreCoins.empty()) ||
        (prize->gems != 0 && EventSystem::StoreGems.empty())) {
      Log("ChestReward: no wallet is listening; the prize waits");
      return;
    }
    // Both slots were checked before the first raise, so a prize of coins and gems is paid whole
    // or left waiting.
    if (prize->coins != 0) {
      EventSystem::StoreCoins.Raise(prize->coins);
    }
    if (prize->gems != 0) {
      EventSystem::StoreGems.Raise(prize->gems);
    }
    PlayerPrefs::DeleteKey(kPrizeKey);
  }
  (panel != nullptr ? panel : gameObject())->SetActive(false);
}

}  // namespace crease
