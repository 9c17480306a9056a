#pragma once

#include "engine/base/owner.h"
#include "game/extras/achievements/achievement_ids.h"
#include "platform/games_service.h"

namespace pondero {

class IAchievementService {
 public:
  virtual ~IAchievementService() = default;
  virtual bool IsAuthenticated() = 0;
  virtual void Init() = 0;
  virtual void SignIn() = 0;
  virtual void Unlock(AchievementType type) = 0;
  virtual void Increment(AchievementType type, int steps) = 0;
  virtual void ShowAchievementsUI() = 0;
};

// How a games service counts: in steps towards the target, or in percent of it.
enum class AchievementReporting { Steps, Percent };

// Keeps achievements on the device first and mirrors them to the games service: what cannot be
// sent now (signed out, no id, a failed call) waits, and goes with the next successful sign-in.
class AchievementService final : public IAchievementService, public Owner {
 public:
  explicit AchievementService(AchievementReporting reporting = AchievementReporting::Steps)
      : _reporting(reporting) {}

  bool IsAuthenticated() override;
  void Init() override;
  void SignIn() override;
  void Unlock(AchievementType type) override;
  void Increment(AchievementType type, int steps) override;
  void ShowAchievementsUI() override;

 private:
  std::optional<std::string> IdOf(AchievementType type) const;
  void SendUnlock(AchievementType type);
  void ReportAbsoluteProgress(AchievementType type, int progress);
  void FlushPending();

  AchievementReporting _reporting;
};

}  // namespace pondero
