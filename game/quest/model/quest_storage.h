#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string_view>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/base/error.h"
#include "game/quest/model/save_data.h"

namespace pondero {

// A stored quest document of one kind. Every operation hands out and keeps copies only.
template <class Record>
class IZibboQuestStorage {
 public:
  virtual ~IZibboQuestStorage() = default;
  // What it last loaded or saved.
  virtual std::optional<Record> Current() = 0;
  virtual Task<> InitAsync(CancellationToken token) = 0;
  virtual Task<std::optional<Record>> LoadAsync(CancellationToken token) = 0;
  // Nothing removes it.
  virtual Task<> SaveAsync(std::optional<Record> saveData, CancellationToken token) = 0;
  virtual Task<> ClearAsync(CancellationToken token) = 0;
};

using IZibboQuestEventStorage = IZibboQuestStorage<ZibboQuestEventSaveData>;
using IZibboQuestAnalyticsStateStorage = IZibboQuestStorage<ZibboQuestAnalyticsSaveData>;

// Loads, changes and writes back the whole settings value under one lock, so that each of the two
// documents in it is replaced only by its own storage.
namespace PlayerPrefsZibboQuestStorageRoot {
inline constexpr std::string_view PlayerPrefsKey = "com.tarvo.zibboQuest.data";
std::mutex& SyncRoot();
PlayerPrefsZibboQuestStorageContainer Load();
void Update(const std::function<void(PlayerPrefsZibboQuestStorageContainer&)>& update);
}  // namespace PlayerPrefsZibboQuestStorageRoot

// One of the two members of the settings value. Each call reads and writes the value at once.
template <class Record, std::optional<Record> PlayerPrefsZibboQuestStorageContainer::* Member>
class PlayerPrefsZibboQuestStorage final : public IZibboQuestStorage<Record> {
 public:
  static constexpr std::string_view PlayerPrefsKey =
      PlayerPrefsZibboQuestStorageRoot::PlayerPrefsKey;

  std::optional<Record> Current() override { return _copy; }
  Task<> InitAsync(CancellationToken token) override {
    token.ThrowIfCancelled();
    _copy = PlayerPrefsZibboQuestStorageRoot::Load().*Member;
    return {};
  }
  Task<std::optional<Record>> LoadAsync(CancellationToken token) override {
    token.ThrowIfCancelled();
    _copy = PlayerPrefsZibboQuestStorageRoot::Load().*Member;
    return CompletedTask(_copy);
  }
  Task<> SaveAsync(std::optional<Record> saveData, CancellationToken token) override {
    token.ThrowIfCancelled();
    _copy = std::move(saveData);
    PlayerPrefsZibboQuestStorageRoot::Update(
        [&](PlayerPrefsZibboQuestStorageContainer& root) { root.*Member = _copy; });
    return {};
  }
  Task<> ClearAsync(CancellationToken token) override { return SaveAsync(std::nullopt, token); }

 private:
  std::optional<Record> _copy;
};

using PlayerPrefsZibboQuestEventStorage =
    PlayerPrefsZibboQuestStorage<ZibboQuestEventSaveData,
                                 &PlayerPrefsZibboQuestStorageContainer::EventData>;
using PlayerPrefsZibboQuestAnalyticsStateStorage =
    PlayerPrefsZibboQuestStorage<ZibboQuestAnalyticsSaveData,
                                 &PlayerPrefsZibboQuestStorageContainer::AnalyticsData>;

// Keeps the document in memory only; it can be told to fail, to show what its callers do then.
template <class Record>
class InMemoryZibboQuestStorage final : public IZibboQuestStorage<Record> {
 public:
  bool ThrowOnLoad = false, ThrowOnSave = false;

  std::optional<Record> Current() override { return _held; }
  Task<> InitAsync(CancellationToken token) override {
    token.ThrowIfCancelled();
    return {};
  }
  Task<std::optional<Record>> LoadAsync(CancellationToken token) override {
    token.ThrowIfCancelled();
    if (ThrowOnLoad)
      throw InvalidOperationError("Configured in-memory Zibbo Quest storage load failure.");
    return CompletedTask(_held);
  }
  Task<> SaveAsync(std::optional<Record> saveData, CancellationToken token) override {
    token.ThrowIfCancelled();
    if (ThrowOnSave)
      throw InvalidOperationError("Configured in-memory Zibbo Quest storage save failure.");
    _held = std::move(saveData);
    return {};
  }
  Task<> ClearAsync(CancellationToken token) override {
    token.ThrowIfCancelled();
    _held.reset();
    return {};
  }

 private:
  std::optional<Record> _held;
};

using InMemoryZibboQuestEventStorage = InMemoryZibboQuestStorage<ZibboQuestEventSaveData>;
using InMemoryZibboQuestAnalyticsStateStorage =
    InMemoryZibboQuestStorage<ZibboQuestAnalyticsSaveData>;

}  // namespace pondero
