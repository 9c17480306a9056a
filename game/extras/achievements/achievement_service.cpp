/*
 * Sends unlocks and step counts to the games service and records the outcome in
 * AchievementLocalState. An achievement counts as unlocked once a call for it has succeeded; until
 * then it stays on the waiting list or as a saved count. Both sign-in paths end in FlushPending,
 * which sends what is left over. Later calls for an unlocked achievement stop at the local flag.
 */
#include "game/extras/achievements/achievement_service.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/seam.h"
#include "game/extras/achievements/achievement_local_state.h"

namespace pondero {
namespace {

using platform::GamesSignInStatus;
using platform::IGamesService;

IGamesService& Games() { return Seam<IGamesService>(); }

}  // namespace

std::optional<std::string> AchievementService::IdOf(AchievementType type) const {
  return _reporting == AchievementReporting::Steps ? AchievementIds::GetAndroidId(type)
                                                   : AchievementIds::GetIosId(type);
}

bool AchievementService::IsAuthenticated() { return Games().IsSignedIn(); }

void AchievementService::Init() {
  Games().Activate();
  Games().SignInSilently([this](GamesSignInStatus status) {
    if (status == GamesSignInStatus::Success) {
      Log::Info("Play Games: sign-in successful.");
      FlushPending();
    } else {
      Log::Warning("Play Games: silent sign-in failed ({0}), achievements are kept locally.",
                   status);
    }
  });
}

void AchievementService::SignIn() {
  if (IsAuthenticated()) return;
  Games().SignIn([this](GamesSignInStatus status) {
    if (status == GamesSignInStatus::Success) FlushPending();
  });
}

void AchievementService::ShowAchievementsUI() {
  if (IsAuthenticated()) return Games().ShowAchievements();
  SignIn();
}

void AchievementService::Unlock(AchievementType type) {
  if (AchievementLocalState::IsUnlocked(type)) return;
  if (IsAuthenticated()) return SendUnlock(type);
  AchievementLocalState::AddPendingUnlock(type);
}

void AchievementService::SendUnlock(AchievementType type) {
  // Checked again because FlushPending comes here without passing through Unlock.
  if (AchievementLocalState::IsUnlocked(type)) return;
  const std::optional<std::string> id = IdOf(type);
  if (!id) return AchievementLocalState::AddPendingUnlock(type);
  // The type is captured by value, since the answer may come after this method has returned.
  const auto onDone = [type](bool success) {
    if (success) return AchievementLocalState::MarkUnlocked(type);
    // Another call for the same type may have succeeded in the meantime; adding it then would put
    // an unlocked achievement back on the waiting list.
    if (!AchievementLocalState::IsUnlocked(type)) AchievementLocalState::AddPendingUnlock(type);
  };
  // In percent reporting, an unlock is simply 100 percent.
  if (_reporting == AchievementReporting::Percent) return Games().SetStepsAtLeast(*id, 100, onDone);
  Games().Unlock(*id, onDone);
}

void AchievementService::Increment(AchievementType type, int steps) {
  if (steps < 1 || AchievementLocalState::IsUnlocked(type)) return;
  // A target of 0 means there is nothing to count, so the first step unlocks it.
  if (AchievementIds::GetTarget(type) == 0) return Unlock(type);
  const int progress = AchievementLocalState::GetProgress(type) + steps;
  // Saved before the report, so a failed or skipped call loses no steps. The saved count is not
  // capped: 9 + 3 is kept as 12 even when the target is 10.
  AchievementLocalState::SetProgress(type, progress);
  if (IsAuthenticated()) ReportAbsoluteProgress(type, progress);
}

void AchievementService::ReportAbsoluteProgress(AchievementType type, int progress) {
  const std::optional<std::string> id = IdOf(type);
  if (!id) return;
  const int target = AchievementIds::GetTarget(type);
  int value = target > 0 ? std::min(progress, target) : progress;
  // Multiplied first because integer division drops the fraction: 7 of 30 gives 700 / 30 = 23,
  // whereas 7 / 30 would already be 0.
  if (_reporting == AchievementReporting::Percent && target > 0) value = value * 100 / target;
  Games().SetStepsAtLeast(*id, value, [type, progress, target](bool success) {
    if (success && target > 0 && progress >= target) AchievementLocalState::MarkUnlocked(type);
  });
}

void AchievementService::FlushPending() {
  // The loop runs over its own parsed copy, so SendUnlock may change the stored list meanwhile.
  for (const AchievementType type : AchievementLocalState::GetPendingUnlocks()) SendUnlock(type);
  for (int i = 0; i < kAchievementCount; ++i) {
    const AchievementType type = AchievementAt(i);
    const int progress = AchievementLocalState::GetProgress(type);
    if (progress > 0 && AchievementIds::GetTarget(type) > 0 &&
        !AchievementLocalState::IsUnlocked(type))
      ReportAbsoluteProgress(type, progress);
  }
}

}  // namespace pondero
