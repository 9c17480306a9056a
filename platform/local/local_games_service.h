#pragma once

#include <functional>

#include "engine/base/enum_names.h"
#include "engine/base/json_fields.h"
#include "engine/base/owner.h"
#include "platform/games_service.h"

namespace platform {

// How the games service's stand-in answers: a sign-in with its card, as cancelled or as failed;
// unlocks and steps as sent or as failed; each after `delay` seconds.
enum class GamesAnswer { Ask, Cancel, Fail };
ENUM_NAMES(GamesAnswer, Ask, Cancel, Fail)

struct GamesServiceSettings {
  static constexpr std::string_view kSection = "gamesService";
  GamesAnswer signIn = GamesAnswer::Ask;
  bool reportsFail = false;
  double delay = 0;
  JSON_FIELDS(signIn, reportsFail, delay)
};

// The games service as a card that signs the player in on this computer. Who signed in, and the
// service's own record of unlocks and steps, live in games_service.json in the data folder, so
// that a later start signs in silently, as a phone does. The service's achievement screen is the
// one that `SetScreen` names, for the stand-in has none of its own.
class LocalGamesService final : public IGamesService, public engine::Owner {
 public:
  static void SetScreen(std::function<void()> open);

  void SignInSilently(std::function<void(GamesSignInStatus)> onDone) override;
  void SignIn(std::function<void(GamesSignInStatus)> onDone) override;
  bool IsSignedIn() override { return _signedIn; }
  void Unlock(const std::string& id, std::function<void(bool)> onDone) override;
  void SetStepsAtLeast(const std::string& id, int steps, std::function<void(bool)> onDone) override;
  void ShowAchievements() override;

 private:
  void Answer(std::function<void()> action);
  void Report(const std::string& id, int steps, bool unlock, std::function<void(bool)> onDone);

  bool _signedIn = false;
  bool _asking = false;
};

}  // namespace platform
