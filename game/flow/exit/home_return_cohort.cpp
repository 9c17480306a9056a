/*
 * Sorts the player once into the "existing" or "new" cohort, stores that and reports it as a user
 * property, and sends one eligibility event at a main level end past the threshold. The remote
 * config's readiness or a main level end, whichever comes first, freezes the cohort; later calls
 * reuse the stored value. The tracker works only through the store, config and senders it is
 * given, and GameCohort binds it to the game's own events.
 */
#include "game/flow/exit/home_return_cohort.h"

#include "engine/base/required.h"
#include "engine/storage/settings.h"
#include "game/config/analytics/event_values.h"
#include "game/config/remote/firebase_remote_config_manager.h"
#include "game/config/sdk/tarvo_firebase_service.h"
#include "game/flow/exit/level_flow_route.h"
#include "game/level/level_manager.h"

namespace pondero {

// An empty string counts as no cohort yet.
std::optional<std::string> PlayerPrefsHomeReturnCohortStore::ReadCohort() {
  const std::string cohort = Settings::GetString(COHORT_KEY);
  return cohort.empty() ? std::nullopt : std::optional(cohort);
}

// Flushed at once: if the choice were lost, a later launch could freeze the same player, by then
// further on, into the other cohort.
void PlayerPrefsHomeReturnCohortStore::WriteCohort(std::string_view cohort) {
  Settings::SetString(COHORT_KEY, cohort);
  Settings::Flush();
}

bool PlayerPrefsHomeReturnCohortStore::ReadEligibleSent() {
  return Settings::GetBool(ELIGIBLE_SENT_KEY);
}

void PlayerPrefsHomeReturnCohortStore::WriteEligibleSent() {
  Settings::SetBool(ELIGIBLE_SENT_KEY, true);
  Settings::Flush();
}

HomeReturnCohortTracker::HomeReturnCohortTracker(std::shared_ptr<IHomeReturnCohortStore> store,
                                                 std::function<LevelFlowConfig()> config,
                                                 SetUserProperty setUserProperty,
                                                 SendEvent sendEvent)
    : _store(Required(std::move(store), "store")),
      _config(Required(std::move(config), "config")),
      _setUserProperty(Required(std::move(setUserProperty), "setUserProperty")),
      _sendEvent(Required(std::move(sendEvent), "sendEvent")) {}

void HomeReturnCohortTracker::OnRemoteConfigReady(int reached) {
  const auto stored = Cohort();
  _setUserProperty(USER_PROPERTY_NAME, stored ? *stored : Freeze(_config(), reached));
}

// The cohort is judged by the level reached before this end, the event by the level reached after
// it. With a start level of 3 and a player going from 2 to 3, the cohort freezes as "new" (2 < 3)
// and the event goes out in the same call (3 >= 3).
void HomeReturnCohortTracker::OnMainLevelEnded(int reachedBefore, int reachedAfter, int levelNo) {
  const LevelFlowConfig config = _config();
  if (!Cohort()) _setUserProperty(USER_PROPERTY_NAME, Freeze(config, reachedBefore));
  if (_store->ReadEligibleSent() || !LevelFlowRoute::IsPastThreshold(config, reachedAfter)) return;
  _sendEvent(ELIGIBLE_EVENT_NAME, {{"level_no", EventValues::Level(levelNo)},
                                   {"reached_level_no", EventValues::Level(reachedAfter)},
                                   {"cohort", Cohort().value_or("unknown")},
                                   {"enabled", config.enabled}});
  // Marked only after sending, so if the sender throws, the next main level end tries again.
  _store->WriteEligibleSent();
}

// Repeats the property because the setter that GameCohort passes in drops it until Firebase is
// initialized. Nothing is frozen here.
void HomeReturnCohortTracker::OnFirebaseReady() {
  if (const auto cohort = Cohort()) _setUserProperty(USER_PROPERTY_NAME, *cohort);
}

// The threshold test ignores the enabled flag, so the cohort is settled even while the route is
// switched off.
std::string HomeReturnCohortTracker::Freeze(const LevelFlowConfig& config, int reached) {
  const auto cohort =
      LevelFlowRoute::IsPastThreshold(config, reached) ? COHORT_EXISTING : COHORT_NEW;
  _store->WriteCohort(cohort);
  return cohort;
}

namespace {

class GameCohort final : public Owner {
 public:
  GameCohort() {
    On(FirebaseRemoteConfigManager::OnInitialized(), [this] {
      Try("freeze the cohort at the Remote Config activation",
          [&] { _tracker.OnRemoteConfigReady(Reached()); });
    });
    // The finish status is not looked at, so a main level counts however it ended.
    On(LevelManager::OnLevelFinished, [this](int levelNo, LevelFinishStatus) {
      if (LevelManager::CurrentLevelType() != LevelType::Main) return;
      Try("record the main level end",
          [&] { _tracker.OnMainLevelEnded(levelNo, Reached(), levelNo); });
    });
    On(FirebaseRemoteConfigManager::OnFirebaseInitialized(),
       [this] { Try("write the cohort user property", [&] { _tracker.OnFirebaseReady(); }); });
  }

 private:
  static int Reached() { return LevelManager::ReachedLevelNo(LevelType::Main); }

  static void Try(std::string_view what, const std::function<void()>& action) {
    try {
      action();
    } catch (const std::exception& error) {
      Log::Error("HomeReturnCohort could not {}: {}", what, error.what());
    }
  }

  HomeReturnCohortTracker _tracker{std::make_shared<PlayerPrefsHomeReturnCohortStore>(),
                                   &LevelFlowConfigs::Config,
                                   [](const std::string& name, const std::string& value) {
                                     if (FirebaseRemoteConfigManager::IsFirebaseInitialized())
                                       TarvoFirebaseService::SetUserProperty(name, value);
                                   },
                                   [](std::string_view name, EventParameters parameters) {
                                     FirebaseEventManager::SendEvent(name, std::move(parameters));
                                   }};
};

}  // namespace

void HomeReturnCohort::Init() { Global<GameCohort>(); }

}  // namespace pondero
