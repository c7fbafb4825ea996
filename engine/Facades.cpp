/*
 * Forwards each static call to the engine that Engine::Current() returns at that moment, so
 * nothing is cached here. Times leave the engine as integer microseconds, and deltaTime and time
 * convert them to seconds.
 */
#include "engine/Facades.h"

#include "engine/Engine.h"

namespace crease {
namespace {
// Dereferences Current() directly, so an engine must exist before any facade is called.
Engine& E() {
  return *Engine::Current();
}
}  // namespace

double Time::deltaTime() {
  // Casting before the division keeps the fraction: 16667 us gives 0.016667.
  return static_cast<double>(E().deltaUs()) / kMicrosPerSecond;
}
double Time::time() {
  return static_cast<double>(E().nowUs()) / kMicrosPerSecond;
}
std::int64_t Time::nowUs() {
  return E().nowUs();
}
std::uint64_t Time::frameCount() {
  return E().frameCount();
}

int PlayerPrefs::GetInt(std::string_view key) {
  return E().prefs().GetInt(key);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
  E().prefs().SetInt(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key) {
  return E().prefs().GetString(key);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  E().prefs().SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
  return E().prefs().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
  E().prefs().DeleteKey(key);
}

void SceneManager::LoadScene(int buildIndex) {
  E().LoadScene(buildIndex);
}
int SceneManager::ActiveSceneIndex() {
  return E().ActiveSceneIndex();
}

}  // namespace crease
