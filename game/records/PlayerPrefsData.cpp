/*
 * Turns the hub's four wallet events into read-change-write steps on two stored integers. Enabling
 * connects the handlers and disabling removes them; the handlers only choose the key, while Add
 * and Deduct do the arithmetic. Mission and prize payments test whether the store slots are empty
 * before raising, so these subscriptions also decide whether a reward can be claimed.
 */
#include "game/records/PlayerPrefsData.h"

#include <limits>

#include "engine/Facades.h"
#include "game/hub/Arithmetic.h"
#include "game/hub/EventSystem.h"
#include "game/hub/PrefKeys.h"

namespace crease {

namespace {
void Add(const char* key, std::int32_t amount) {
  PlayerPrefs::SetInt(key, SaturatingAdd(PlayerPrefs::GetInt(key), amount));
}

// With a balance of 100, deducting 30 stores 70, while deducting 130 writes the 100 back
// unchanged.
void Deduct(const char* key, std::int32_t amount) {
  std::int32_t balance = PlayerPrefs::GetInt(key);
  if (balance >= amount) {
    // Negating the smallest int32 would overflow, since it has no positive counterpart, so the
    // largest value is added in its place.
    balance = SaturatingAdd(balance, amount == std::numeric_limits<std::int32_t>::min()
                                         ? std::numeric_limits<std::int32_t>::max()
                                         : -amount);
  }
  PlayerPrefs::SetInt(key, balance);
}
}  // namespace

void PlayerPrefsData::OnEnable() {
  EventSystem::StoreCoins.Subscribe(this, &PlayerPrefsData::SaveCoins);
  EventSystem::StoreGems.Subscribe(this, &PlayerPrefsData::SaveGems);
  EventSystem::DeductCoins.Subscribe(this, &PlayerPrefsData::DeductCoins);
  EventSystem::DeductGems.Subscribe(this, &PlayerPrefsData::DeductGems);
}

// Each pair must match one made in OnEnable; a handler subscribed there needs its own line here.
void PlayerPrefsData::OnDisable() {
  EventSystem::StoreCoins.Unsubscribe(this, &PlayerPrefsData::SaveCoins);
  EventSystem::StoreGems.Unsubscribe(this, &PlayerPrefsData::SaveGems);
  EventSystem::DeductCoins.Unsubscribe(this, &PlayerPrefsData::DeductCoins);
  EventSystem::DeductGems.Unsubscribe(this, &PlayerPrefsData::DeductGems);
}

void PlayerPrefsData::SaveCoins(std::int32_t coins) {
  Add(prefkeys::kCoins, coins);
}
void PlayerPrefsData::SaveGems(std::int32_t gems) {
  Add(prefkeys::kGems, gems);
}
void PlayerPrefsData::DeductCoins(std::int32_t value) {
  Deduct(prefkeys::kCoins, value);
}
void PlayerPrefsData::DeductGems(std::int32_t value) {
  Deduct(prefkeys::kGems, value);
}

}  // namespace crease
