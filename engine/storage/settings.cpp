#include "engine/storage/settings.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/storage/settings_file.h"

namespace engine {
namespace {

constexpr auto kFileName = "settings.db";

struct Store {
  SettingsFile file{DataPath(kFileName)};
  SettingsFile::Values values = file.Load();
  // What each key changed since the last flush held on disk then (nothing if it was absent): a
  // key set back to it before the flush is left out, and a flush of only such writes nothing.
  std::map<std::string, std::optional<Database::Value>, std::less<>> changed;
  // Why the last flush failed; a flush that fails again for the same reason is only a warning, so
  // that a folder that cannot be written is one error in the log, not one a flush.
  std::string failure;
};

struct SaveFailures {
  Event<std::string> event;
};

std::optional<Database::Value> Held(const Store& store, std::string_view key) {
  const auto found = store.values.find(key);
  return found == store.values.end() ? std::nullopt : std::optional(found->second);
}

// Notes what `key` holds before it changes, if this is its first change since the last flush.
void Changing(Store& store, std::string_view key) {
  if (!store.changed.contains(key)) store.changed.emplace(key, Held(store, key));
}

template <class T>
const T* Find(std::string_view key) {
  const auto& values = Global<Store>().values;
  const auto found = values.find(key);
  return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

void Put(std::string_view key, Database::Value value) {
  Store& store = Global<Store>();
  const auto found = store.values.find(key);
  if (found != store.values.end() && found->second == value) return;
  Changing(store, key);
  store.values[std::string(key)] = std::move(value);
}

}  // namespace

int Settings::GetInt(std::string_view key, int fallback) {
  return TryGetInt(key).value_or(fallback);
}

std::optional<int> Settings::TryGetInt(std::string_view key) {
  const auto* value = Find<int64_t>(key);
  return value ? std::optional(static_cast<int>(*value)) : std::nullopt;
}

float Settings::GetFloat(std::string_view key, float fallback) {
  const auto* value = Find<double>(key);
  return value ? static_cast<float>(*value) : fallback;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) {
  const auto* value = Find<std::string>(key);
  return value ? *value : std::string(fallback);
}

bool Settings::GetBool(std::string_view key, bool fallback) {
  return GetInt(key, fallback ? 1 : 0) == 1;
}

void Settings::SetInt(std::string_view key, int value) { Put(key, int64_t{value}); }
void Settings::SetFloat(std::string_view key, float value) { Put(key, double{value}); }
void Settings::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

bool Settings::Has(std::string_view key) { return Global<Store>().values.contains(key); }

void Settings::Delete(std::string_view key) {
  Store& store = Global<Store>();
  const auto found = store.values.find(key);
  if (found == store.values.end()) return;
  Changing(store, key);
  store.values.erase(found);
}

void Settings::DeleteAll() {
  for (const std::string& key : Keys()) Delete(key);
}

bool Settings::Flush() {
  Store& store = Global<Store>();
  std::set<std::string> keys;
  for (const auto& [key, before] : store.changed) {
    if (Held(store, key) != before) keys.insert(key);
  }
  if (!keys.empty()) {
    try {
      store.file.Save(store.values, keys);
      store.failure.clear();
    } catch (const Error& error) {
      if (store.failure == error.what()) {
        Log::Warning("The settings were still not saved: {}", error.what());
      } else {
        Log::Error("The settings were not saved: {}", error.what());
        store.failure = error.what();
      }
      SaveFailed()(error.what());
      return false;
    }
  }
  store.changed.clear();
  return true;
}

Event<std::string>& Settings::SaveFailed() { return Global<SaveFailures>().event; }

bool Settings::KeepsFile(std::string_view name) {
  return name == kFileName || name == std::string(kFileName) + SettingsFile::kGoodCopy ||
         name == std::string(kFileName) + SettingsFile::kJournal;
}

std::vector<std::string> Settings::Keys() {
  std::vector<std::string> keys;
  for (const auto& [key, value] : Global<Store>().values) keys.push_back(key);
  return keys;
}

std::string Settings::GetAsText(std::string_view key) {
  if (Find<int64_t>(key)) return std::to_string(GetInt(key));
  if (Find<double>(key)) return fmt::format("{}", GetFloat(key));
  return GetString(key);
}

}  // namespace engine
