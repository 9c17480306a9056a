/*
 * Declares the functions that derive a snapshot, with BuildSnapshot as the entry point for a
 * stored document and the other two builders for when there is no run to show. The current instant
 * is passed in, so one call uses the same time throughout.
 */
#pragma once

#include "game/quest/model/quest_config.h"
#include "game/quest/model/save_data.h"
#include "game/quest/model/weekly_schedule.h"

// How a snapshot is read from the stored document, the configuration and the current instant.
// Pure: nothing here changes or stores anything.
namespace pondero::ZibboQuestSnapshotBuilder {

// Throws InvalidOperationError if two participants share an id.
ZibboQuestSnapshotPtr BuildSnapshot(const ZibboQuestEventSaveData& document,
                                    const ZibboQuestEventConfig& config, DateTime now);
// Returns an unavailable snapshot instead if the quest is disabled or closed at now.
ZibboQuestSnapshotPtr BuildAvailableSnapshot(const ZibboQuestEventConfig& config, DateTime now,
                                             std::optional<DateTime> nextEligible = {});
ZibboQuestSnapshotPtr BuildUnavailableSnapshot(const ZibboQuestEventConfig& config, DateTime now,
                                               std::optional<DateTime> nextOpening);
ZibboQuestEntryState ResolveEntryState(const ZibboQuestEventSaveData& document, DateTime now);
// Expects the entry state that ResolveEntryState gave for the same document.
ZibboQuestEventState ResolveSnapshotState(const ZibboQuestEventSaveData& document,
                                          ZibboQuestEntryState entryState);
std::optional<DateTime> ResolveNextEligibleRunAtUtc(const ZibboQuestEventSaveData& document,
                                                    ZibboQuestEntryState entryState);
// True for the states in which the player must wait for a time limit; RewardReady is not one of
// them.
bool IsWaitingEntry(ZibboQuestEntryState entryState);
bool CanOfferNewRunsAt(const ZibboQuestEventConfig& config,
                       const ZibboQuestWeeklySchedule& schedule, DateTime at);
std::optional<DateTime> ResolveNextOpeningAtUtc(const ZibboQuestEventConfig& config,
                                                const ZibboQuestWeeklySchedule& schedule,
                                                DateTime at);
// Null gives an empty transition.
ZibboQuestTransition BuildTransition(const ZibboQuestTransitionSaveData* saved);
int ResolveSelectedWinnerCount(const ZibboQuestEventSaveData& document,
                               const ZibboQuestEventConfig& config);
int ResolvePoolBulbs(const ZibboQuestEventSaveData* document, const ZibboQuestEventConfig& config);

}  // namespace pondero::ZibboQuestSnapshotBuilder
