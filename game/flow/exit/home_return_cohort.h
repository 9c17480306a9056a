#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/config/analytics/firebase_event_manager.h"
#include "game/flow/exit/level_flow_config.h"

namespace pondero {

class IHomeReturnCohortStore {
 public:
  virtual ~IHomeReturnCohortStore() = default;
  virtual std::optional<std::string> ReadCohort() = 0;
  virtual void WriteCohort(std::string_view cohort) = 0;
  virtual bool ReadEligibleSent() = 0;
  virtual void WriteEligibleSent() = 0;
};

class PlayerPrefsHomeReturnCohortStore final : public IHomeReturnCohortStore {
 public:
  static constexpr std::string_view COHORT_KEY = "tarvo.pondero.homeReturnCohort";
  static constexpr std::string_view ELIGIBLE_SENT_KEY = "tarvo.pondero.homeReturnEligibleSent";

  std::optional<std::string> ReadCohort() override;
  void WriteCohort(std::string_view cohort) override;
  bool ReadEligibleSent() override;
  void WriteEligibleSent() override;
};

// For analytics only: was the player already past the home-return level when they first met the
// feature? That is settled once, by the first remote fetch or the first level end.
class HomeReturnCohortTracker {
 public:
  static constexpr auto COHORT_EXISTING = "existing";
  static constexpr auto COHORT_NEW = "new";
  static constexpr auto USER_PROPERTY_NAME = "home_return_cohort";
  static constexpr auto ELIGIBLE_EVENT_NAME = "c_home_return_eligible";

  using SetUserProperty = std::function<void(const std::string& name, const std::string& value)>;
  using SendEvent = std::function<void(std::string_view name, EventParameters parameters)>;

  HomeReturnCohortTracker(std::shared_ptr<IHomeReturnCohortStore> store,
                          std::function<LevelFlowConfig()> config, SetUserProperty setUserProperty,
                          SendEvent sendEvent);

  std::optional<std::string> Cohort() const { return _store->ReadCohort(); }
  void OnRemoteConfigReady(int reached);
  void OnMainLevelEnded(int reachedBefore, int reachedAfter, int levelNo);
  void OnFirebaseReady();

 private:
  std::string Freeze(const LevelFlowConfig& config, int reached);

  std::shared_ptr<IHomeReturnCohortStore> _store;
  std::function<LevelFlowConfig()> _config;
  SetUserProperty _setUserProperty;
  SendEvent _sendEvent;
};

namespace HomeReturnCohort {
// Makes the game's tracker and has it listen. A second call does nothing.
void Init();
}  // namespace HomeReturnCohort

}  // namespace pondero
