/*
 * Provides the fixture on which the quest's service and flow tests are built: a local service
 * joined to a clock, a roster, a config and a storage that tests can reach and change. The helpers
 * wait for the service's tasks and return plain values, so a test reads as a sequence of steps.
 * Time stands still unless a test assigns `now`.
 */
#pragma once

#include <gtest/gtest.h>

#include "game/quest/service/event_service.h"
#include "tests/support/engine_test.h"

namespace pondero {

// A clock that the test sets, trusted unless told otherwise.
class FixedQuestClock final : public IZibboQuestTimeProvider {
 public:
  DateTime now = DateTime::Utc(2025, 6, 2, 12, 0);  // A Monday.
  bool trusted = true;
  DateTime UtcNow() override { return now; }
  bool IsTrusted() override { return trusted; }
};

// The player "Sam" and as many opponents as asked for, or `opponents` when set.
class FixedRoster final : public IZibboQuestParticipantProfileProvider {
 public:
  std::optional<int> opponents;
  Task<ZibboQuestParticipantRoster> GetProfilesAsync(ZibboQuestParticipantProfileRequest request,
                                                     CancellationToken) override {
    ZibboQuestParticipantRoster roster{{"local-player", "Sam", 2}, {}};
    // Ids count from 1 with three digits, as in "opponent-010", and 100 participants ask for 99
    // opponents, leaving one place for the local player. A set `opponents` overrides the request,
    // to give too few or too many.
    for (int i = 1; i <= opponents.value_or(request.TotalParticipants - 1); ++i)
      roster.OpponentProfiles.push_back({fmt::format("opponent-{:03}", i), "Rival", i % 6});
    co_return roster;
  }
};

// The service over a document in memory, the default rules and a clock of the test's.
class QuestServiceTest : public EngineTest {
 protected:
  std::shared_ptr<StaticZibboQuestEventConfigProvider> config =
      std::make_shared<StaticZibboQuestEventConfigProvider>();
  std::shared_ptr<FixedRoster> roster = std::make_shared<FixedRoster>();
  std::shared_ptr<InMemoryZibboQuestEventStorage> storage =
      std::make_shared<InMemoryZibboQuestEventStorage>();
  std::shared_ptr<FixedQuestClock> clock = std::make_shared<FixedQuestClock>();
  // Declared after its collaborators because it is built from them. They are shared, so a change
  // made by a test shows at the next call.
  LocalZibboQuestEventService service{
      config, roster, std::make_shared<DeterministicZibboQuestOpponentSimulationStrategy>(),
      storage, clock};

  ZibboQuestSnapshotPtr Start() { return Await(service.StartOrResumeRunAsync({})); }
  ZibboQuestSnapshotPtr Pass() {
    return Await(service.SubmitLevelResultAsync(ZibboQuestLevelResultType::Passed, false, {}));
  }
  ZibboQuestSnapshotPtr Fail(bool usedContinue = false) {
    return Await(
        service.SubmitLevelResultAsync(ZibboQuestLevelResultType::Failed, usedContinue, {}));
  }
  ZibboQuestSnapshotPtr Snapshot() { return Await(service.GetSnapshotAsync({})); }
  // Returns a copy, so edits count only once saved; with nothing stored, value() throws.
  ZibboQuestEventSaveData Stored() { return storage->Current().value(); }
  // The result points into `document`. With a temporary, as in Local(Stored()), it must be used
  // within the same expression.
  const ZibboQuestParticipantSaveData& Local(const ZibboQuestEventSaveData& document) {
    for (const auto& participant : document.Participants)
      if (participant.IsLocalPlayer) return participant;
    throw std::runtime_error("no local participant");
  }
};

}  // namespace pondero
