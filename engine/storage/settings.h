#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"

namespace engine {

// The player's stored key-value settings. They live in memory and reach settings.db, all of them or
// none, with Flush(). Reading a key that is absent, or that holds another type, gives the fallback.
// The store opens on first use and closes, without a flush, with ResetGlobals(). Main thread.
class Settings {
 public:
  static int GetInt(std::string_view key, int fallback = 0);
  static std::optional<int> TryGetInt(std::string_view key);
  static float GetFloat(std::string_view key, float fallback = 0);
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  static bool GetBool(std::string_view key, bool fallback = false);  // The int 1 is true.

  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

  static bool Has(std::string_view key);
  static void Delete(std::string_view key);
  static void DeleteAll();

  // Logs a failure and gives false; the changes then stay in memory for the next flush.
  static bool Flush();
  // Raised with the reason at each flush that fails, for the game to tell the player.
  static Event<std::string>& SaveFailed();

  // Whether a file of the data folder is one that Flush() keeps up to date.
  static bool KeepsFile(std::string_view name);

  // For tools: every key in order, and a value of any type as text ("" if absent).
  static std::vector<std::string> Keys();
  static std::string GetAsText(std::string_view key);
};

}  // namespace engine
