/*
 * Builds the parts of the arena on first use, keeps them in one global Composition and hands them
 * out. EnsureComposed makes the local parts when storage is missing and the server clients when
 * the tournament client is missing, so the clients can be replaced alone. Service() joins the
 * parts into a service on demand. A change of user drops the service and the clients and raises
 * serviceReplaced; the next Service() call builds them anew.
 */
#include "game/arena/runtime/arena_runtime.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "game/arena/backend/profile_directory.h"
#include "game/arena/backend/tournament_client.h"
#include "game/config/remote/frc_controller.h"
#include "game/level/level_manager.h"

namespace pondero {

ServiceZibboArenaMaintenanceTarget::ServiceZibboArenaMaintenanceTarget(ZibboArenaServicePtr service)
    : _service(std::move(service)) {
  if (!_service) throw ArgumentError("service is required.");
}

Task<> ServiceZibboArenaMaintenanceTarget::RunSubmitPassAsync(CancellationToken token) {
  co_await _service->Submitter().RunPassAsync(token);
}

// Loads the board in one case: an open record with an adopted score and no known rank. Unsent
// points must go first, since the server would rank the player by an older score.
Task<> ServiceZibboArenaMaintenanceTarget::LoadAdoptedRankAsync(CancellationToken token) {
  if (_service->Submitter().HasUnsent()) co_return;
  const ZibboArenaSnapshot snapshot = _service->GetSnapshot();
  if (!snapshot.OpenRecord || snapshot.OpenRecord->JoinKind != ZibboArenaJoinKind::AdoptedScore ||
      snapshot.OpenRecord->LastKnownRank) {
    co_return;
  }
  co_await _service->LoadBoardAsync(token);
}

// Reports a change only if another user was known before. Starting empty, ready calls with A, A
// and B give false, false and true. A user seen while not ready is not remembered, so a later call
// can still report the change.
bool ZibboArenaAccountWatcher::HasChanged(bool isReady, Guid user) {
  if (!isReady || user.IsEmpty() || UserId == user) return false;
  const bool hadOne = UserId.has_value();
  UserId = user;
  return hadOne;
}

// Passes functions instead of values, so that level progress and the remote setting are read when
// asked for.
LevelManagerZibboArenaProgressInfo::LevelManagerZibboArenaProgressInfo()
    : LevelManagerZibboArenaProgressInfo(
          [] { return true; }, [] { return LevelManager::ReachedLevelNo(LevelType::Main); },
          [] { return LevelManager::IsAllLevelsCompleted(LevelType::Main); },
          [] { return FRCController::FailSystemStartLevel.Value(); }) {}

LevelManagerZibboArenaProgressInfo::LevelManagerZibboArenaProgressInfo(
    std::function<bool()> hasLevelManager, std::function<int()> reachedMainLevelNo,
    std::function<bool()> allMainLevelsCompleted, std::function<int()> failSystemStartLevel)
    : _hasLevelManager(std::move(hasLevelManager)),
      _reached(std::move(reachedMainLevelNo)),
      _allCompleted(std::move(allMainLevelsCompleted)),
      _failSystemStart(std::move(failSystemStartLevel)) {
  if (!_hasLevelManager) throw ArgumentError("hasLevelManager is required.");
  if (!_reached) throw ArgumentError("reachedMainLevelNo is required.");
  if (!_allCompleted) throw ArgumentError("allMainLevelsCompleted is required.");
  if (!_failSystemStart) throw ArgumentError("failSystemStartLevel is required.");
}

namespace {

struct Composition {
  // This object stays for the life of the Composition and just its Target changes, so a service
  // built with it needs no new observer.
  std::shared_ptr<ForwardingZibboArenaEventObserver> observer =
      std::make_shared<ForwardingZibboArenaEventObserver>();
  ZibboArenaAccountWatcher watcher;
  ZibboArenaBackend backend = ZibboArenaBackend::Real;
  std::shared_ptr<ServerOffsetZibboArenaStorage> storage;
  std::shared_ptr<IZibboArenaClock> clock;
  std::shared_ptr<IZibboArenaConfigProvider> config;
  std::shared_ptr<IZibboArenaRemoteConfigReadiness> readiness;
  std::shared_ptr<LevelManagerZibboArenaProgressInfo> progress;
  std::shared_ptr<IZibboArenaUserIdentity> identity;
  std::shared_ptr<IZibboArenaRewardGrants> grants;
  std::shared_ptr<IZibboArenaTournamentClient> tournament;
  std::shared_ptr<IZibboArenaProfileDirectory> profiles;
  ZibboArenaServicePtr service;
  ZibboArenaHandlers serviceReplaced, serviceDropped;
};

Composition& State() { return Global<Composition>(); }

void ComposeParts() {
  Composition& c = State();
  // Held in a local until the end: if a step below throws, c.storage stays empty and the next
  // EnsureComposed starts over.
  auto storage = std::make_shared<ServerOffsetZibboArenaStorage>(
      std::make_shared<PlayerPrefsZibboArenaStorage>());
  c.clock = ZibboArenaClockFactory::CreateProduction(storage);
  c.config = ZibboArenaConfigProviderFactory::Create();
  c.readiness = std::make_shared<FirebaseZibboArenaRemoteConfigReadiness>();
  c.progress = std::make_shared<LevelManagerZibboArenaProgressInfo>();
  c.identity = std::make_shared<TarvoZibboArenaUserIdentity>();
  c.grants = std::make_shared<EventRewardZibboArenaRewardGrants>();
  c.storage = std::move(storage);  // last: a storage marks the parts as made
  const bool ready = c.identity->IsReady();
  // Notes a user who is ready at the start, so that EnsureCurrentUser does not take the same one
  // for a change. The result is not needed.
  c.watcher.HasChanged(ready, ready ? c.identity->UserId() : Guid{});
}

// Kept apart from ComposeParts because a change of user replaces these two clients and leaves the
// rest. The tournament client comes last, since EnsureComposed tests it for both.
void ComposeClients() {
  Composition& c = State();
  const auto runner = std::make_shared<TarvoZibboArenaCallRunner>();
  c.profiles =
      std::make_shared<TarvoZibboArenaProfileDirectory>(MakeTarvoZibboArenaProfileApi(), runner);
  c.tournament =
      std::make_shared<TarvoZibboArenaTournamentClient>(MakeTarvoZibboArenaTournamentApi(), runner);
}

void EnsureComposed() {
  if (!State().storage) ComposeParts();
  if (!State().tournament) ComposeClients();
}

// Retired before it is let go, since others may still hold the service. The cast passes over a
// service of another type, and the handlers run with c.service already empty.
void DropService() {
  Composition& c = State();
  if (const auto service = std::dynamic_pointer_cast<ZibboArenaService>(c.service))
    service->Retire();
  c.service.reset();
  c.serviceDropped();
}

}  // namespace

namespace ZibboArenaRuntime {

ZibboArenaServicePtr Service() {
  Composition& c = State();
  if (!c.service) {
    EnsureComposed();
    c.service = ZibboArenaService::Create({.Config = c.config,
                                           .IsTestBuild = IS_TEST_BUILD,
                                           .RemoteConfig = c.readiness,
                                           .Progress = c.progress,
                                           .Identity = c.identity,
                                           .Tournament = c.tournament,
                                           .Profiles = c.profiles,
                                           .Clock = c.clock,
                                           .Storage = c.storage,
                                           .Grants = c.grants,
                                           .Observer = c.observer});
  }
  return c.service;
}

std::shared_ptr<IZibboArenaClock> Clock() {
  EnsureComposed();
  return State().clock;
}
std::shared_ptr<IZibboArenaConfigProvider> Config() {
  EnsureComposed();
  return State().config;
}
std::shared_ptr<IZibboArenaRemoteConfigReadiness> RemoteConfigReadiness() {
  EnsureComposed();
  return State().readiness;
}
std::shared_ptr<IZibboArenaUserIdentity> Identity() {
  EnsureComposed();
  return State().identity;
}
std::shared_ptr<IZibboArenaStorage> Storage() {
  EnsureComposed();
  return State().storage;
}
std::shared_ptr<IZibboArenaRewardGrants> Grants() {
  EnsureComposed();
  return State().grants;
}
std::shared_ptr<IZibboArenaTournamentClient> Tournament() {
  EnsureComposed();
  return State().tournament;
}
std::shared_ptr<LevelManagerZibboArenaProgressInfo> Progress() {
  EnsureComposed();
  return State().progress;
}
ZibboArenaBackend Backend() { return State().backend; }
std::shared_ptr<IZibboArenaEventObserver> Observer() { return State().observer; }
// Takes effect for a service already built too, as that one holds the forwarding observer.
void SetObserver(std::shared_ptr<IZibboArenaEventObserver> observer) {
  State().observer->Target = std::move(observer);
}
ZibboArenaHandlers& ServiceReplaced() { return State().serviceReplaced; }
ZibboArenaHandlers& ServiceDropped() { return State().serviceDropped; }

void EnsureCurrentUser() {
  Composition& c = State();
  // Without an identity nothing has been composed yet, so there is no former user to replace.
  if (c.backend != ZibboArenaBackend::Real || !c.identity) return;
  // Every frame asks: the stored user is read once, and readiness only for a user not yet seen.
  const Guid user = c.identity->UserId();
  if (user.IsEmpty() || c.watcher.UserId == user) return;
  // While the new user is not ready the watcher keeps the old one, and the next call asks again.
  if (!c.watcher.HasChanged(c.identity->IsReady(), user)) return;
  DropService();
  // The clients go before serviceReplaced is raised, because a handler that calls Service() would
  // otherwise get a service with the former user's clients.
  c.tournament.reset();
  c.profiles.reset();
  c.serviceReplaced();
  Log::Info("{}", ACCOUNT_CHANGED_MESSAGE);
}

void UseBackend(ZibboArenaBackend backend) {
  Log::Error("[ZibboArena] {}({}) is not available in release builds; the Real backend stays.",
             "UseBackend", EnumName(backend));
}

void OverrideForTesting(ZibboArenaServicePtr service) {
  if (!service) throw ArgumentError("service is required.");
  Composition& c = State();
  // The service in use must not be retired by setting it again, and no handler runs.
  if (service == c.service) return;
  DropService();
  c.service = std::move(service);
  c.serviceReplaced();
}

void Reset() {
  Composition& c = State();
  DropService();
  // With storage and tournament empty, the next accessor that composes makes both groups again.
  // The handler lists are kept, so subscribers stay connected.
  c.storage.reset();
  c.clock.reset();
  c.config.reset();
  c.readiness.reset();
  c.progress.reset();
  c.identity.reset();
  c.grants.reset();
  c.tournament.reset();
  c.profiles.reset();
  c.watcher.Forget();
  c.backend = ZibboArenaBackend::Real;
  c.observer->Target.reset();
  // Comes last: a handler that calls Service() starts a new composition at once, and resets after
  // it would take that apart.
  c.serviceReplaced();
}

}  // namespace ZibboArenaRuntime

}  // namespace pondero
