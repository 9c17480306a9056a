#pragma once

#include "game/level/loading/level_load_run.h"

namespace pondero {

// Leaves a load's trail with the crash-report service, and logs its failures.
class CrashlyticsLevelLoadReporter final : public ILevelLoadReporter {
 public:
  static constexpr auto STEP_KEY = "level_load_step";
  static constexpr auto LEVEL_ID_KEY = "level_load_id";

  void Breadcrumb(const std::string& message) override;
  void Report(const LevelLoadException& error) override;
};

}  // namespace pondero
