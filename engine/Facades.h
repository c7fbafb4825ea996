// Static facades over the running engine, in the form the game's components call them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace crease {

struct Time {
  static double deltaTime();  // seconds of the current frame's step
  static double time();       // seconds of game time since the engine started
  static std::int64_t nowUs();
  static std::uint64_t frameCount();
};

struct PlayerPrefs {
  static int GetInt(std::string_view key);
  static void SetInt(std::string_view key, int value);
  static std::string GetString(std::string_view key);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
};

struct SceneManager {
  static void LoadScene(int buildIndex);  // at the end of the frame
  static int ActiveSceneIndex();
};

}  // namespace crease
