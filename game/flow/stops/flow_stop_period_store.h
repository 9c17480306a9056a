#pragma once

#include <string_view>

namespace pondero {

// Remembers the period, such as the day, in which each step was last shown.
class IFlowStopPeriodStore {
 public:
  virtual ~IFlowStopPeriodStore() = default;
  virtual bool WasShownIn(std::string_view stepId, std::string_view periodKey) = 0;
  virtual void MarkShown(std::string_view stepId, std::string_view periodKey) = 0;
};

class PlayerPrefsFlowStopPeriodStore final : public IFlowStopPeriodStore {
 public:
  static constexpr std::string_view PLAYER_PREFS_KEY = "tarvo.pondero.homeStopPeriods";

  bool WasShownIn(std::string_view stepId, std::string_view periodKey) override;
  void MarkShown(std::string_view stepId, std::string_view periodKey) override;
};

}  // namespace pondero
