/*
 * Logs the session's events while the component is enabled, and runs a sample of calls to the
 * progress and tag services. OnEnable and OnDisable pair up, so enabling the component again does
 * not leave a second handler behind.
 */
#include "game/backend/session/api_demo.h"

#include "game/backend/session/logger_service.h"
#include "game/backend/session/profile_service.h"
#include "game/backend/session/progress_service.h"
#include "game/backend/session/tarvo_api.h"

namespace pondero {

REGISTER_COMPONENT(ApiDemo);

void ApiDemo::OnEnable() {
  On(TarvoApi::AuthenticationService().Authenticated, [] { Log::Info("Player authenticated!"); });
  On(TarvoApi::ProfileService().ProfileUpdated, [](const ProfileService::Profile& profile) {
    Log::Info("Profile updated: {0}", profile.ToString());
  });
}

void ApiDemo::OnDisable() {
  TarvoApi::AuthenticationService().Authenticated.Unsubscribe(*this);
  TarvoApi::ProfileService().ProfileUpdated.Unsubscribe(*this);
}

Task<> ApiDemo::RunSample() {
  co_await TarvoApi::ProgressService().SendLevelCompleteEventAsync(11);
  // The await above does not wait for the progress post to end; this one waits for the backend's
  // answer.
  const auto userTag = co_await TarvoApi::LoggerService().GetUserTag();
  Log::Info("User Tag is : {0}", userTag ? userTag->tag.value_or("") : "");
  TarvoApi::LoggerService().SetUserTag("sample", "");
}

}  // namespace pondero
