#pragma once

#include <functional>
#include <string>

#include "engine/base/enum_names.h"

namespace platform {

// SignInRequired: a silent sign-in found no player who had signed in before.
enum class GamesSignInStatus { Success, SignInRequired, Canceled, Failed, NotAvailable };
ENUM_NAMES(GamesSignInStatus, Success, SignInRequired, Canceled, Failed, NotAvailable)

// The phone's games service: its player, and the achievements it keeps for the game. Every answer
// comes once, on a later frame, on the main thread.
class IGamesService {
 public:
  virtual ~IGamesService() = default;

  virtual void Activate() {}
  // Without asking the player: succeeds for one who has signed in on this device before.
  virtual void SignInSilently(std::function<void(GamesSignInStatus)> onDone) {
    onDone(GamesSignInStatus::NotAvailable);
  }
  // Asks the player.
  virtual void SignIn(std::function<void(GamesSignInStatus)> onDone) {
    onDone(GamesSignInStatus::NotAvailable);
  }
  virtual bool IsSignedIn() { return false; }
  virtual void Unlock(const std::string& id, std::function<void(bool)> onDone) { onDone(false); }
  // The service's count only ever rises: a lower one changes nothing and still succeeds.
  virtual void SetStepsAtLeast(const std::string& id, int steps, std::function<void(bool)> onDone) {
    onDone(false);
  }
  virtual void ShowAchievements() {}
};

}  // namespace platform
