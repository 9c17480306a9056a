#pragma once

#include <string>

#include "engine/base/event.h"
#include "game/libs/prelude.h"

namespace pondero {

// Social sign-in: whether the player's account is linked to a provider, and the sign-in itself.
class SocialLoginService {
 public:
  static constexpr const char* ProviderPrefsKey = "social_login_provider";
  static constexpr const char* EmailPrefsKey = "social_login_email";

  // "GOOGLE", "FACEBOOK" or "APPLE"; empty while nothing is linked.
  static std::string LinkedProvider();
  static bool IsLinked() { return !LinkedProvider().empty(); }
  static std::string SavedEmail();
  // A sign-in is under way.
  static bool IsBusy();
  // The sign-in popup was open when a restore began, and opens again after the reload.
  static bool& ReopenPanelAfterRestore();

  // After a link is recorded, and after it is cleared.
  static inline Event<> LinkStateChanged;

  // Forgets the link on this device, and says so even when there was none.
  static void ClearLinkState();
  // Stores the linked provider's name and the token's e-mail claim, and says so.
  static void RecordLink(std::string_view provider, std::string_view email);
  // For the sign-in alone, which runs one attempt at a time.
  static void SetBusy(bool isBusy);
};

}  // namespace pondero
