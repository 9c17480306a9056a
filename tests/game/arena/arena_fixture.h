/*
 * Builds an arena service over in-memory parts, so that a test can play wins and submit passes
 * with no network. ArenaWorld makes the clock first, then the server that reads its time from that
 * clock, then the config, and Rebuild wires them into a service. The parts are members apart from
 * the service, so what storage and grants hold is there for the next one. The observer turns
 * events into lines of text that a test can compare in order.
 */
#pragma once

#include "game/arena/fake/fake_tournament_server.h"
#include "game/arena/model/arena_service.h"
#include "tests/support/engine_test.h"

namespace pondero {

// A progress that the test sets.
struct TestProgress final : IZibboArenaProgressInfo {
  int reached = 20;
  bool allCompleted = false;
  int ReachedMainLevelNo() override { return reached; }
  bool IsAllMainLevelsCompleted() override { return allCompleted; }
  int FailSystemStartLevel() override { return 11; }
};

// Records every report.
struct RecordingObserver final : IZibboArenaEventObserver {
  std::vector<std::string> reports;
  void OnJoined(const ZibboArenaRecordView&, int levelNo, int) override {
    reports.push_back(fmt::format("joined {}", levelNo));
  }
  void OnLevelRecorded(const ZibboArenaRecordView& view, const std::string& result, int before,
                       int64_t points, int, int, const std::optional<std::string>&) override {
    // A result of "win" with 2 before, 10 points and a score of 30 afterwards reads "win x2 +10 =
    // 30".
    reports.push_back(fmt::format("{} x{} +{} = {}", result, before, points, view.Score));
  }
  void OnSubmitRecovered(int attempts, TimeSpan) override {
    reports.push_back(fmt::format("recovered {}", attempts));
  }
  void OnSubmitDropped(ZibboArenaDropReason reason, int64_t points) override {
    reports.push_back(fmt::format("dropped {} {}", EnumName(reason), points));
  }
  void OnFinalRankResolved(const ZibboArenaRecordView& view, bool earned) override {
    // A record with no final rank yet reads as -1, which keeps it apart from a real rank.
    reports.push_back(fmt::format("rank {} {}", view.FinalRank.value_or(-1), earned));
  }
  void OnEntryBlocked(const std::string& reason) override {
    reports.push_back("blocked " + reason);
  }
};

// An arena service over the in-memory server, on a Friday of an open weekend.
template <class Base>
class ArenaWorld : public Base {
 protected:
  ArenaWorld() {
    // The same id goes to the server's settings and to the config below, so that the service and
    // the server mean the same event.
    settings.TournamentId = tournament;
    clock = std::make_shared<FakeZibboArenaClock>([] { return DateTime::UtcNow(); });
    clock->JumpTo(DateTime::Utc(2030, 1, 4, 9));  // a Friday, an hour into the event
    // Server and service share one clock object, so a jump moves the time for both. The user is
    // looked up through this at each call, so the server sees a later change of the member.
    server = std::make_shared<FakeZibboArenaTournamentServer>(
        settings, [c = clock] { return c->UtcNow(); }, [this] { return user; });
    auto config = std::make_shared<ZibboArenaConfig>();
    config->Enabled = true;
    config->TournamentId = tournament;
    configs = std::make_shared<StaticZibboArenaConfigProvider>(config);
    Rebuild();
  }

  // Works like a restart of the game: the old service retires before its successor starts over the
  // same storage, grants and server. The constructor's call finds no service yet, hence the null
  // check. That call can already use readiness, progress and the other parts, as their member
  // initializers run before the constructor's body.
  void Rebuild() {
    if (service) service->Retire();
    service =
        ZibboArenaService::Create({.Config = configs,
                                   .RemoteConfig = readiness,
                                   .Progress = progress,
                                   .Identity = std::make_shared<FixedZibboArenaUserIdentity>(user),
                                   .Tournament = server,
                                   .Profiles = profiles,
                                   .Clock = clock,
                                   .Storage = storage,
                                   .Grants = grants,
                                   .Observer = observer});
  }

  ZibboArenaWinOutcome Win(int level = 20) {
    // Await belongs to a base that depends on the template parameter, so without this-> the
    // compiler would not look for it there.
    return this->Await(service->RecordWinAsync({level, "main_20", 0}));
  }
  ZibboArenaSubmitPassResult Pass() { return this->Await(service->Submitter().RunPassAsync()); }

  Guid tournament = *Guid::Parse("aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee");
  Guid user = *Guid::Parse("11111111-2222-4333-8444-555555555555");
  FakeZibboArenaServerSettings settings;
  std::shared_ptr<FakeZibboArenaClock> clock;
  std::shared_ptr<FakeZibboArenaTournamentServer> server;
  std::shared_ptr<StaticZibboArenaConfigProvider> configs;
  std::shared_ptr<StaticZibboArenaRemoteConfigReadiness> readiness =
      std::make_shared<StaticZibboArenaRemoteConfigReadiness>(true);
  std::shared_ptr<TestProgress> progress = std::make_shared<TestProgress>();
  std::shared_ptr<FakeZibboArenaProfileDirectory> profiles =
      std::make_shared<FakeZibboArenaProfileDirectory>();
  std::shared_ptr<InMemoryZibboArenaStorage> storage =
      std::make_shared<InMemoryZibboArenaStorage>();
  std::shared_ptr<InMemoryZibboArenaRewardGrants> grants =
      std::make_shared<InMemoryZibboArenaRewardGrants>();
  std::shared_ptr<RecordingObserver> observer = std::make_shared<RecordingObserver>();
  std::shared_ptr<ZibboArenaService> service;
};

using ArenaTest = ArenaWorld<EngineTest>;

}  // namespace pondero
