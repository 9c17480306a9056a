/*
 * Keeps the live countdowns in one shared state and moves them between memory and storage, grouped
 * by category. Initialization loads the stored categories, tracks their records, starts them, and
 * then installs a component that ticks them and writes what is due. A countdown reports back
 * through its host: save requests go to the writer under its category, and its initialized notice
 * is raised by id. The writer gets its text from the live list, so a change must reach that list
 * before its category is written.
 */
#include "game/libs/countdown/tarvo_countdown_manager.h"

#include <set>

#include "game/libs/countdown/category_writer.h"
#include "game/libs/countdown/storage/player_prefs_countdown_storage.h"
#include "game/libs/countdown/time_provider.h"
#include "game/libs/tasks/persistent_component.h"

namespace pondero {
namespace {

using Manager = TarvoCountdownManager;
using InitializationStatus = Manager::InitializationStatus;
using Document = std::optional<List<std::optional<CountdownRecord>>>;

struct State {
  InitializationStatus status = InitializationStatus::NotInitialized;
  TaskSource<> initialized{Resume::Deferred};
  bool warnedEarlyRead = false;
  IsolatedEvent<CountdownPtr> onCountdownInitialized;
  std::shared_ptr<ICountdownStorage> storage;
  std::shared_ptr<ITimeProvider> timeProvider;
  std::optional<CategoryWriter> writer;
  List<CountdownPtr> countdowns;  // A handful, in the order in which they came.
};

State& Shared() { return Global<State>(); }

// Made when the countdowns are initialized.
CategoryWriter& Writer() {
  std::optional<CategoryWriter>& writer = Shared().writer;
  if (!writer) throw InvalidOperationError("The countdowns have not been initialized.");
  return *writer;
}

// At most one match exists: loading skips an id already held, and creating removes the old
// countdown before it tracks the new one.
CountdownPtr Find(const std::string& id) {
  for (const CountdownPtr& countdown : Shared().countdowns) {
    if (countdown->ID() == id) return countdown;
  }
  return nullptr;
}

// Over a copy, since listeners create and delete countdowns. A deleted one ignores every call.
void ForEach(const std::function<void(TarvoCountdown&)>& action) {
  for (const CountdownPtr& countdown : List<CountdownPtr>(Shared().countdowns)) {
    Guarded([&] { action(*countdown); });
  }
}

// Adds the countdown without starting it; the caller runs Init afterwards, since the notice that
// Init raises finds the countdown through this list. The host copies the id and category before
// the record is moved away.
CountdownPtr Track(CountdownRecord record) {
  TarvoCountdown::Host host{
      .time = Shared().timeProvider,
      .requestSave = [category =
                          record.category](auto urgency) { Writer().Request(category, urgency); },
      .raiseOnCountdownInitialized =
          [id = record.id] {
            // Looking up the id keeps the countdown from holding a pointer to itself, and nothing
            // is raised once the id has left the list.
            if (const CountdownPtr countdown = Find(id)) Shared().onCountdownInitialized(countdown);
          },
  };
  return Shared().countdowns.emplace_back(
      std::make_shared<TarvoCountdown>(std::move(record), std::move(host)));
}

// The argument must not refer to an element of the list, because Remove would erase it while in
// use; the callers pass a local copy.
void Untrack(const CountdownPtr& countdown) {
  countdown->Delete();
  Shared().countdowns.Remove(countdown);
}

std::optional<std::string> WriteDocument(const std::string& category) {
  List<CountdownRecord> records;
  for (const CountdownPtr& countdown : Shared().countdowns) {
    if (countdown->Category() == category) records.push_back(countdown->ToRecord());
  }
  // A category without countdowns gives nullopt, not the text of an empty list.
  if (records.empty()) return std::nullopt;
  return ToJsonText(records, {.omitNulls = true});
}

Document ReadDocument(const std::string& category, const std::string& text) {
  try {
    if (!text.empty()) return ParseJson<Document>(text);
  } catch (const JsonError& error) {
    Log::Error("Failed to deserialize countdowns for category '{}': {}", category, error.what());
  }
  // An empty or broken text becomes a present but empty list. A plain Document() would be nullopt,
  // which TrackDocument reports as a missing list.
  return Document(std::in_place);
}

// Gives whether the document held a duplicate, and so has to be written again.
bool TrackDocument(const std::string& category, const Document& document) {
  if (!document) {
    Log::Error(
        "TarvoCountdownManager --> The save of category '{}' holds no countdown list; skipped.",
        category);
    return false;
  }
  bool heldDuplicate = false;
  for (const std::optional<CountdownRecord>& record : *document) {
    if (!record || record->id.empty()) {
      Log::Error("TarvoCountdownManager --> Skipped a countdown without an ID in category '{}'.",
                 category);
    } else if (const CountdownPtr kept = Find(record->id)) {
      Log::Error(
          "TarvoCountdownManager --> Countdown '{}' is saved in categories '{}' and '{}'; "
          "kept the first.",
          record->id, kept->Category(), category);
      // With "a" saved in "x" and then in "y", the one from "x" stays and "y" is reported; writing
      // "y" again from the live list drops the extra record.
      heldDuplicate = true;
    } else {
      Track(*record);
    }
  }
  return heldDuplicate;
}

// A storage that fails is logged, and what it could not give counts as empty.
template <class T>
Task<T> OrNothing(std::function<Task<T>()> storageCall) {
  // The callable is a by-value parameter, so the coroutine keeps it across a suspension. What it
  // captures by reference must outlive the await, which holds because those callers await at once.
  try {
    co_return co_await storageCall();
  } catch (const std::exception& error) {
    Log::Exception(error);
  }
  co_return T();
}

Task<List<std::string>> StoredCategoriesAsync() {
  return OrNothing<List<std::string>>([] { return Shared().storage->GetAllCategoriesAsync(); });
}

// The default argument is evaluated at the call site, so a call from PauseAll logs "PauseAll".
bool CheckInitialized(std::string_view operation = __builtin_FUNCTION()) {
  if (Manager::IsInitialized()) return true;
  Log::Error(
      "TarvoCountdownManager.{} was called before InitAsync finished; ignored. "
      "Await WhenInitialized first.",
      operation);
  return false;
}

// Must be created after the writer, since Writer() throws without one.
class CountdownDriver : public Component {
 public:
  void Update() override { ForEach(&TarvoCountdown::Tick); }
  void LateUpdate() override { Writer().WriteDue(); }
  void OnQuit() override { Writer().Flush(); }
  void OnPause(bool paused) override {
    if (paused) Writer().Flush();
  }
};

}  // namespace

Task<> TarvoCountdownManager::InitAsync() {
  return InitAsync(std::make_shared<PlayerPrefsCountdownStorage>(),
                   std::make_shared<TarvoTimeProvider>());
}

Task<> TarvoCountdownManager::InitAsync(std::shared_ptr<ICountdownStorage> storage,
                                        std::shared_ptr<ITimeProvider> timeProvider) {
  if (!storage) throw ArgumentError("storage cannot be null.");
  if (!timeProvider) throw ArgumentError("timeProvider cannot be null.");
  // Also turns away a call made while the first is still loading. It returns without waiting for
  // that one; WhenInitialized is what waits.
  if (Status() != InitializationStatus::NotInitialized) {
    Log::Error("TarvoCountdownManager --> Already initialized!");
    co_return;
  }
  // Set before the first co_await, so that a second call during the suspension sees it.
  Shared().status = InitializationStatus::Initializing;
  Shared().storage = storage;
  Shared().timeProvider = timeProvider;
  Shared().writer.emplace(storage, WriteDocument);

  // A storage that fails here does not stop initialization; the loads below are still tried, and
  // each failure counts as empty.
  co_await OrNothing<void>([&] { return storage->InitAsync(); });
  List<std::string> categoriesToRewrite;
  for (const std::string& category : co_await StoredCategoriesAsync()) {
    const auto text = co_await OrNothing<std::string>([&] { return storage->LoadAsync(category); });
    if (TrackDocument(category, ReadDocument(category, text)))
      categoriesToRewrite.push_back(category);
  }

  // The status changes before any Init, so listeners of the initialized event can already get and
  // create countdowns. All records are tracked by now, so a listener for the first can find the
  // last.
  Shared().status = InitializationStatus::Initialized;
  ForEach([](TarvoCountdown& countdown) { countdown.Init(/*isNewCreated=*/false); });
  // Follows Init, so the text holds the restored state and not the records as loaded.
  for (const std::string& category : categoriesToRewrite) Writer().WriteNow(category);
  // Subscribed after the restore, since a countdown that has not started ignores trusted time.
  Persistent<CountdownDriver>("TarvoCountdownManager")->On(timeProvider->OnTimeTrusted(), [] {
    ForEach(&TarvoCountdown::OnTimeTrusted);
  });
  // Comes last, so whoever awaited it finds the countdowns restored and the driver in place.
  Shared().initialized.TrySetResult();
}

InitializationStatus TarvoCountdownManager::Status() { return Shared().status; }
Task<> TarvoCountdownManager::WhenInitialized() { return Shared().initialized.GetTask(); }

IsolatedEvent<CountdownPtr>& TarvoCountdownManager::OnCountdownInitialized() {
  return Shared().onCountdownInitialized;
}

CountdownPtr TarvoCountdownManager::GetCountdown(const std::string& id) {
  if (IsInitialized()) return Find(id);
  // The exchange sets the flag and tells whether it was set before, so the first early read alone
  // logs.
  if (!std::exchange(Shared().warnedEarlyRead, true)) {
    Log::Warning(
        "TarvoCountdownManager.GetCountdown was called before InitAsync finished; "
        "it returns null until then. Logged once per session.");
  }
  return nullptr;
}

CountdownPtr TarvoCountdownManager::CreateCountdown(const std::string& id,
                                                    const std::string& category,
                                                    TimeSpan initialDuration,
                                                    CountdownOptions options) {
  if (!CheckInitialized()) return nullptr;
  if (id.empty() || initialDuration <= TimeSpan::Zero()) {
    Log::Error("{}",
               id.empty() ? "id cannot be null or empty!" : "initialDuration must be positive!");
    return nullptr;
  }
  CountdownRecord record{.id = id,
                         .category = category.empty() ? DEFAULT_CATEGORY : category,
                         .initialDuration = initialDuration,
                         .runOnlyGameplay = options.runOnlyGameplay,
                         .useUnscaledTime = options.useUnscaledTime,
                         .fraudBehavior = options.fraudBehavior};
  if (const CountdownPtr old = Find(id)) {
    if (!options.overwriteIfExists) {
      Log::Error("The countdown already exists with ID: {}", id);
      return nullptr;
    }
    Log::Info("The countdown will be overwritten with ID: {}", id);
    Untrack(old);
    // The new category is written at the end, but the old one would still hold the id in storage.
    // Moving "a" from "x" to "y" without this would load "a" twice in the next run.
    if (old->Category() != record.category) Writer().WriteNow(old->Category());
  }

  CountdownPtr countdown = Track(std::move(record));
  // Raises the initialized event before the start, so subscriptions waiting for this id are
  // attached when the countdown starts. The write comes last and stores the state after both.
  countdown->Init(/*isNewCreated=*/true);
  if (options.start) countdown->StartCountdown();
  Writer().WriteNow(countdown->Category());
  return countdown;
}

bool TarvoCountdownManager::DeleteCountdown(const std::string& id) {
  const CountdownPtr countdown = CheckInitialized() ? Find(id) : nullptr;
  if (!countdown) return false;
  Untrack(countdown);
  // The local pointer keeps the countdown alive after it has left the list, so its category can
  // still be read.
  Writer().WriteNow(countdown->Category());
  return true;
}

Task<> TarvoCountdownManager::DeleteAllAsync() {
  if (!CheckInitialized()) co_return;
  // Stored and live categories are joined: a stored one may have no live countdown, and a live one
  // may not be stored yet.
  const List<std::string> stored = co_await StoredCategoriesAsync();
  std::set<std::string> categories(stored.begin(), stored.end());
  // The list is taken after the await, so countdowns created meanwhile are included. It is emptied
  // before any Delete runs, so code called from there finds no old countdowns.
  for (const CountdownPtr& countdown : std::exchange(Shared().countdowns, {})) {
    categories.insert(countdown->Category());
    countdown->Delete();
  }
  std::vector<Task<>> deletions;
  for (const std::string& category : categories) {
    // The deletions are all started before any is awaited.
    deletions.push_back(Writer().DeleteAsync(category));
  }
  co_await WhenAll(deletions);
}

void TarvoCountdownManager::PauseAll() {
  if (!CheckInitialized()) return;
  ForEach([](TarvoCountdown& countdown) {
    if (countdown.IsRunning()) countdown.PauseCountdown();
  });
}

void TarvoCountdownManager::ResumeAll() {
  if (!CheckInitialized()) return;
  ForEach([](TarvoCountdown& countdown) {
    // Takes in every paused countdown, including one that was paused on its own before PauseAll.
    if (countdown.Status() == TarvoCountdownStatus::Paused) countdown.ResumeCountdown();
  });
}

}  // namespace pondero
