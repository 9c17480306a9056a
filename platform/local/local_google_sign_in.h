#pragma once

#include "engine/base/owner.h"
#include "platform/google_sign_in.h"

namespace platform {

// Google's sign-in as a card of the accounts on this machine; a chosen one answers with a token
// that the local backend trusts. `googleSignIn` in the settings makes it cancel, fail or wait.
class LocalGoogleSignIn final : public IGoogleSignIn, public engine::Owner {
 public:
  void Launch(const std::string& webClientId, std::function<void(std::string)> onIdToken,
              std::function<void(std::string)> onFailure) override;
};

}  // namespace platform
