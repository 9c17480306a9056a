#include "engine/base/global.h"
#include "engine/storage/settings.h"
#include "game/social/signin/social_login_service.h"

namespace pondero {
namespace {

// For this run only.
struct RunState {
  bool isBusy = false, reopenPanelAfterRestore = false;
};

}  // namespace

bool SocialLoginService::IsBusy() { return Global<RunState>().isBusy; }

void SocialLoginService::SetBusy(bool isBusy) { Global<RunState>().isBusy = isBusy; }

bool& SocialLoginService::ReopenPanelAfterRestore() {
  return Global<RunState>().reopenPanelAfterRestore;
}

std::string SocialLoginService::LinkedProvider() { return Settings::GetString(ProviderPrefsKey); }

std::string SocialLoginService::SavedEmail() { return Settings::GetString(EmailPrefsKey); }

void SocialLoginService::ClearLinkState() {
  Settings::Delete(EmailPrefsKey);
  Settings::Delete(ProviderPrefsKey);
  Settings::Flush();
  LinkStateChanged();
}

void SocialLoginService::RecordLink(std::string_view provider, std::string_view email) {
  Settings::SetString(EmailPrefsKey, email);
  Settings::SetString(ProviderPrefsKey, provider);
  Settings::Flush();
  LinkStateChanged();
}

}  // namespace pondero
