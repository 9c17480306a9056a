/*
 * Answers a sign-in after the configured delay with a cancel, a failure or a token for the account
 * picked on a card.
 */
#include "platform/local/local_google_sign_in.h"

#include "engine/async/after.h"
#include "engine/base/app_config.h"
#include "platform/local/account_chooser.h"
#include "platform/local/social_answers.h"

namespace platform {

void LocalGoogleSignIn::Launch(const std::string& webClientId,
                               std::function<void(std::string)> onIdToken,
                               std::function<void(std::string)> onFailure) {
  // Copied, so that the delayed lambda keeps the settings as they were at launch.
  const GoogleSignInSettings settings = engine::Config<GoogleSignInSettings>();
  engine::AfterRealtime(*this, settings.delay, [=] {
    switch (settings.answer) {
      case SocialAnswer::Cancel:
        return onFailure("The player cancelled the sign-in.");
      case SocialAnswer::Fail:
        return onFailure("Google Sign-In failed: the service did not answer.");
      case SocialAnswer::Choose:
        AccountChooser::Choose("GOOGLE", [=](std::optional<services::ProviderAccount> account) {
          // Closing the chooser without an account gives the same message as a configured Cancel,
          // so callers handle both alike.
          if (!account) return onFailure("The player cancelled the sign-in.");
          onIdToken(services::IssueProviderToken("GOOGLE", *account));
        });
    }
  });
}

}  // namespace platform
