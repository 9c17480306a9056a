#pragma once

#include <memory>

#include "engine/base/event.h"
#include "game/backend/session/attribution_fetcher.h"
#include "game/backend/session/auth_service.h"

namespace pondero {

class LoggerService;
class ProfileService;
class ProgressService;
class RewardAppOfferService;
class UserTagService;

// The backend session: authenticates the device once a run, then sets up the session's services.
// It gets that far even if registering fails, so ask AuthenticationService before calling out.
class TarvoApi {
 public:
  // Returns at once. Throws without a game id (see ISessionHost) or a fetcher; a second call
  // changes nothing.
  static void Init(std::shared_ptr<IAttributionFetcher> attributionFetcher);

  // Each flag is set before its event is raised. Neither event is repeated for a late subscriber.
  static bool IsServicesCreated();
  static bool IsInitialized();
  static inline Event<> ServicesCreated, OnInitialized;

  // The services exist before Init, but have no clients until ServicesCreated.
  static AuthService& AuthenticationService();
  static pondero::ProgressService& ProgressService();
  static pondero::LoggerService& LoggerService();
  static pondero::ProfileService& ProfileService();
  static pondero::UserTagService& UserTagService();
  static pondero::RewardAppOfferService& RewardAppOfferService();
  // Null before Init.
  static std::shared_ptr<IAttributionFetcher> AttributionFetcher();

  // Whether the device is authenticated. If not, warns that the operation cannot run.
  static bool CanRun(std::string_view operation);
};

}  // namespace pondero
