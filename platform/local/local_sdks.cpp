/*
 * Binds eight platform interfaces to their local implementations through engine::Wire, all in one
 * call.
 */
#include "platform/local/local_sdks.h"

#include "engine/base/seam.h"
#include "platform/local/ads/local_ad_network.h"
#include "platform/local/ads/local_insights_sdk.h"
#include "platform/local/ads/local_mediation_sdk.h"
#include "platform/local/local_attribution_sdk.h"
#include "platform/local/local_consent_sdk.h"
#include "platform/local/local_games_service.h"
#include "platform/local/local_google_sign_in.h"
#include "platform/local/local_social_sdk.h"

namespace platform {

// An interface that is not listed here keeps whatever it had, so a new local SDK needs a line of
// its own. The store and the rewards link are not among these.
void WireLocalSdks() {
  engine::Wire<IMediationSdk, LocalMediationSdk>();
  engine::Wire<IInsightsSdk, LocalInsightsSdk>();
  engine::Wire<IAdNetwork, LocalAdNetwork>();
  engine::Wire<IConsentSdk, LocalConsentSdk>();
  engine::Wire<IAttributionSdk, LocalAttributionSdk>();
  engine::Wire<ISocialSdk, LocalSocialSdk>();
  engine::Wire<IGoogleSignIn, LocalGoogleSignIn>();
  engine::Wire<IGamesService, LocalGamesService>();
}

}  // namespace platform
