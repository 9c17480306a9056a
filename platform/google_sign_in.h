#pragma once

#include <functional>
#include <string>

namespace platform {

// The device's Google sign-in: the player picks an account, and the answer comes once, on a later
// frame, on the main thread: an ID token (a JSON Web Token, which may carry "email"), or a text
// that says what went wrong, cancelling included.
class IGoogleSignIn {
 public:
  virtual ~IGoogleSignIn() = default;

  virtual void Launch(const std::string& webClientId, std::function<void(std::string)> onIdToken,
                      std::function<void(std::string)> onFailure) {
    onFailure("Google Sign-In is not available on this device.");
  }
};

}  // namespace platform
