/*
 * Creates the ad layer's objects in code and fills in their components' fields by hand.
 * BuildAdObjects makes the debugger with its three hidden cards, the adapter and the message box,
 * then ends with BuildMonetizationManager, which can also be called alone.
 */
#include "ads/AdObjects.h"

#include "ads/AdTips.h"
#include "ads/AdUi.h"
#include "ads/AdsCalls.h"
#include "ads/MonetizationManager.h"
#include "ads/PlatformAdDebugger.h"
#include "ads/PlatformAdapter.h"
#include "engine/GameObject.h"

namespace crease {

namespace {
GameObject* HiddenMock(Engine& engine, GameObject* parent, const char* name) {
  GameObject* o = adui::MakeImage(engine, parent, name, {0, 0}, {600, 340}, adui::kCard)->gameObject();
  o->SetActive(false);
  return o;
}
}  // namespace

void BuildAdObjects(Engine& engine) {
  GameObject* debuggerObject = adui::FullScreen(engine, nullptr, "VelqorAdDebugger");
  auto* debugger = debuggerObject->AddComponent<PlatformAdDebugger>();
  debugger->mRewardAdObject = HiddenMock(engine, debuggerObject, "RewardAdObject");
  debugger->mInterAdObject = HiddenMock(engine, debuggerObject, "InterAdObject");
  debugger->mBannerAdObject = HiddenMock(engine, debuggerObject, "BannerAdObject");

  engine.CreateObject("PlatformAdapter")->AddComponent<PlatformAdapter>();

  // The box outlives every scene, so a message can be shown on any screen.
  GameObject* tipsRoot = adui::FullScreen(engine, nullptr, "AdTips");
  engine.DontDestroyOnLoad(tipsRoot);
  auto* tips = tipsRoot->AddComponent<AdTips>();
  Image* box = adui::MakeImage(engine, tipsRoot, "tipsNode", {0, -380}, {1000, 120}, adui::kCard);
  box->cornerRadius = 24;
  tips->tipsNode = box->gameObject();
  tips->txtMessage = adui::MakeText(engine, tips->tipsNode, "txtMessage", {0, 0}, {960, 100}, "", 42);
  // AdTips sits on the root and not on the box, so hiding the box leaves the component that must
  // show it again active.
  tips->tipsNode->SetActive(false);

  BuildMonetizationManager(engine);
}

MonetizationManager* BuildMonetizationManager(Engine& engine) {
  GameObject* object = engine.CreateObject("MonetizationManager");
  auto* manager = object->AddComponent<MonetizationManager>();
  // Relies on AddComponent having settled `instance` before it returns: any other value there
  // means an earlier manager holds the role.
  if (MonetizationManager::instance != manager) {
    return nullptr;  // its object goes at the end of the frame; no second AdsCalls meanwhile
  }
  // Added only past the check: a second enabled AdsCalls would also subscribe to the static
  // Interstitial slot, and one request would reach the manager twice.
  object->AddComponent<AdsCalls>();
  return manager;
}

}  // namespace crease
