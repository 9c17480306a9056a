/*
 * Holds the one backend session and brings it up in a fixed order. Init checks its arguments and
 * starts InitAsync, which sets up ApiUtil, authenticates the device, gives the services their
 * clients, and raises ServicesCreated and then OnInitialized. The accessors reach into the same
 * Session object, and CanRun reads its authentication state for services that must not call out
 * too early.
 */
#include "game/backend/session/tarvo_api.h"

#include "engine/base/paths.h"
#include "engine/base/seam.h"
#include "engine/base/strings.h"
#include "game/backend/api_util.h"
#include "game/backend/auth/logger.h"
#include "game/backend/session/logger_service.h"
#include "game/backend/session/profile_service.h"
#include "game/backend/session/progress_service.h"
#include "game/backend/session/reward_app_offer_service.h"
#include "game/backend/session/session_host.h"
#include "game/backend/session/user_tag_service.h"
#include "game/libs/logging/tarvo_logger.h"

namespace pondero {
namespace {

struct Session : Owner {
  Task<> InitAsync(std::string gameId) {
    try {
      ApiUtil::Init(gameId, DataRoot(), std::make_shared<backend::TarvoLoggerForApi>());
      co_await auth.AuthenticateAsync();
      if (auth.IsAuthenticated())
        TarvoLogger::Log("[TarvoSdkCheck] TarvoApi: User authenticated successfully.");
      InitServicesAfterAuthentication();
      isInitialized = true;
      TarvoApi::OnInitialized();
    } catch (const std::exception& error) {
      // Init does not await this task, so errors are logged here. One thrown by AuthenticateAsync
      // leaves both flags false and the services without clients.
      Log::Exception(error);
    }
  }

  void InitServicesAfterAuthentication() {
    progress.Init();
    logger.Init();
    // This Init and the tag service's also start a fetch that is not awaited, so ServicesCreated
    // can be raised before `profile` or `userTag` holds anything.
    profile.Init();
    userTag.Init();
    Seam<IQaSession>().Init();
    isServicesCreated = true;
    TarvoApi::ServicesCreated();
  }

  std::shared_ptr<IAttributionFetcher> attributionFetcher;
  AuthService auth;
  ProgressService progress;
  LoggerService logger;
  ProfileService profile;
  UserTagService userTag;
  RewardAppOfferService rewardAppOffer;
  bool isServicesCreated = false;
  bool isInitialized = false;
};

}  // namespace

void TarvoApi::Init(std::shared_ptr<IAttributionFetcher> attributionFetcher) {
  const std::optional<std::string> gameId = Seam<ISessionHost>().GameId();
  if (!gameId)
    throw InvalidOperationError(
        "TarvoConfig.Instance is null. Configure TarvoConfig before calling Init.");
  if (IsBlank(*gameId)) {
    Log::Error("GameId is required but was not set.");
    throw ArgumentError("GameId is required");
  }
  if (!attributionFetcher) throw ArgumentError("attributionFetcher cannot be null");

  Session& session = Global<Session>();
  // The stored fetcher marks that Init has run. The checks above come first, so a rejected call
  // stores nothing and can be followed by one with good arguments.
  if (session.attributionFetcher) return;
  session.attributionFetcher = std::move(attributionFetcher);
  session.InitAsync(*gameId);
}

bool TarvoApi::IsServicesCreated() { return Global<Session>().isServicesCreated; }
bool TarvoApi::IsInitialized() { return Global<Session>().isInitialized; }

AuthService& TarvoApi::AuthenticationService() { return Global<Session>().auth; }
ProgressService& TarvoApi::ProgressService() { return Global<Session>().progress; }
LoggerService& TarvoApi::LoggerService() { return Global<Session>().logger; }
ProfileService& TarvoApi::ProfileService() { return Global<Session>().profile; }
UserTagService& TarvoApi::UserTagService() { return Global<Session>().userTag; }
RewardAppOfferService& TarvoApi::RewardAppOfferService() {
  return Global<Session>().rewardAppOffer;
}

std::shared_ptr<IAttributionFetcher> TarvoApi::AttributionFetcher() {
  return Global<Session>().attributionFetcher;
}

bool TarvoApi::CanRun(std::string_view operation) {
  // True does not mean that the clients exist: authentication ends before
  // InitServicesAfterAuthentication runs, and a client used in between throws.
  if (AuthenticationService().IsAuthenticated()) return true;
  Log::Warning("Cannot run {}. Authentication is not completed.", operation);
  return false;
}

}  // namespace pondero
