/*
 * Holds the remote switches that the runner consults before it starts a tutorial.
 */
#pragma once

#include "engine/base/list.h"
#include "game/config/remote/remote_json_config.h"

namespace pondero {

// Lets tutorials be switched off remotely, all or one by one.
struct TutorialConfig {
  static constexpr bool DefaultEnabled = true;

  bool enabled = DefaultEnabled;
  List<std::string> disabledIds;

  bool IsDisabled(const std::string& tutorialId) const {
    // With `enabled` false every id counts as disabled, whatever the list holds.
    return !enabled || disabledIds.Contains(tutorialId);
  }

  static constexpr bool kNullMeansAbsent = true;
  JSON_SNAKE_FIELDS(enabled, disabledIds)

  void AfterRead() {
    // The list is taken out and refilled with trimmed ids, without blanks or repeats: " a", "a"
    // and "" leave just "a".
    for (const std::string& given : std::exchange(disabledIds, {})) {
      const std::string id(Trim(given));
      if (!id.empty() && !disabledIds.Contains(id)) disabledIds.push_back(id);
    }
  }
};

struct TutorialConfigs
    : RemoteRecord<TutorialConfigs, FRCController::TutorialConfigJson, TutorialConfig> {};

}  // namespace pondero
