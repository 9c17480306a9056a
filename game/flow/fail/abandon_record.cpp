/*
 * Keeps at most one open fail-flow record, as JSON text under a single settings key. Write
 * replaces it, Read rebuilds it or drops text that does not parse, and Clear removes it.
 */
#include "game/flow/fail/abandon_record.h"

#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/storage/settings.h"

namespace pondero {
namespace {

struct StoredRecord : LevelLoss {
  std::string sessionId;
  Json capturedStates = Json::Object();  // Not a map, which would lose the order.
  JSON_PASCAL_FIELDS(sessionId, levelNo, levelId, stageNo, mistakeCount, source, capturedStates)
};

// Turns a failed flush into an exception, so Write and Clear can throw, and so can Read when it
// drops a bad record.
void Save() {
  if (!Settings::Flush()) throw IoError("The settings could not be saved.");
}

}  // namespace

std::optional<FailFlowAbandonRecord> PlayerPrefsFailFlowAbandonRecordStore::Read() {
  const std::string text = Settings::GetString(PlayerPrefsKey);
  if (IsBlank(text)) return std::nullopt;
  try {
    // A JSON null gives an empty optional and counts as no record.
    const auto stored = ParseJson<std::optional<StoredRecord>>(text);
    if (!stored) return std::nullopt;
    FailFlowAbandonRecord record{stored->sessionId, static_cast<const LevelLoss&>(*stored), {}};
    for (const JsonMember& state : stored->capturedStates.Members())
      record.capturedStates.emplace_back(state.name, FromJson<std::string>(state.value));
    return record;
  } catch (const JsonError& error) {
    Log::Warning("Failed to parse the open fail-flow record; dropping it. {}", error.what());
    Clear();
    return std::nullopt;
  }
}

void PlayerPrefsFailFlowAbandonRecordStore::Write(const FailFlowAbandonRecord& record) {
  // The base class comes first in aggregate initialization, hence the loss before the session id.
  StoredRecord stored{record.loss, record.sessionId};
  for (const auto& [handlerId, state] : record.capturedStates)
    stored.capturedStates.Set(handlerId, state);
  Settings::SetString(PlayerPrefsKey, ToJsonText(stored));
  Save();
}

void PlayerPrefsFailFlowAbandonRecordStore::Clear() {
  // With nothing stored there is no flush, and so no IoError.
  if (!Settings::Has(PlayerPrefsKey)) return;
  Settings::Delete(PlayerPrefsKey);
  Save();
}

}  // namespace pondero
