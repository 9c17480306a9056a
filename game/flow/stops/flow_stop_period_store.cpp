/*
 * Keeps one period per step as a JSON map in a single settings entry, read afresh for each
 * question and written back whole.
 */
#include "game/flow/stops/flow_stop_period_store.h"

#include <map>

#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/storage/settings.h"
#include "game/libs/prelude.h"

namespace pondero {
namespace {

using Periods = std::map<std::string, std::string>;

// Blank or unreadable text gives an empty map, so every step then counts as not yet shown.
Periods ReadPeriods() {
  const std::string text = Settings::GetString(PlayerPrefsFlowStopPeriodStore::PLAYER_PREFS_KEY);
  try {
    if (!IsBlank(text)) return ParseJson<Periods>(text);
  } catch (const JsonError& error) {
    Log::Warning(
        "PlayerPrefsFlowStopPeriodStore could not read its records, so they count as empty. {}",
        error.what());
  }
  return {};
}

}  // namespace

bool PlayerPrefsFlowStopPeriodStore::WasShownIn(std::string_view stepId,
                                                std::string_view periodKey) {
  if (stepId.empty() || periodKey.empty()) return false;
  // An unknown step yields an empty text, which cannot equal the non-empty key.
  return ReadPeriods()[std::string(stepId)] == periodKey;
}

void PlayerPrefsFlowStopPeriodStore::MarkShown(std::string_view stepId,
                                               std::string_view periodKey) {
  if (stepId.empty() || periodKey.empty()) return;
  Periods periods = ReadPeriods();
  // Replaces the step's earlier period: after "A" and then "B", WasShownIn is false for "A".
  periods[std::string(stepId)] = periodKey;
  Settings::SetString(PLAYER_PREFS_KEY, ToJsonText(periods));
  Settings::Flush();
}

}  // namespace pondero
