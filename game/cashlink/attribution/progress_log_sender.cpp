/*
 * Reports a won level to the backend in the background. SendLevelCompleteAsync checks the sign-in,
 * starts SendAsync and returns a finished task, so its caller does not learn the outcome.
 * SendAsync collects the ids, the attribution texts and the entry offer id, waits for a fresh
 * token and submits the post. Its handlers turn failures into log lines, since nothing awaits the
 * task.
 */
#include "game/cashlink/attribution/progress_log_sender.h"

#include "game/backend/api_util.h"
#include "game/backend/session/progress_post.h"
#include "game/backend/session/tarvo_api.h"
#include "game/cashlink/attribution/coinvale_attribution.h"
#include "game/libs/logging/tarvo_logger.h"
#include "game/sdk/attribution/tarvo_adjust_service.h"
#include "game/social/sync/fresh_token.h"

namespace pondero {
namespace {

std::string_view AdIdsWord(bool adIdsAllowed) { return adIdsAllowed ? "included" : "excluded"; }

}  // namespace

Task<> ProgressLogSender::SendLevelCompleteAsync(int level) {
  if (TarvoApi::IsServicesCreated() && TarvoApi::AuthenticationService().IsAuthenticated()) {
    SendAsync(level);
  } else {
    Log::Warning("Cannot run SendLevelCompleteAsync. Authentication is not completed.");
  }
  return CompletedTask();
}

// An all-zero id stands for each way of having none: no core attached, no offer found, the bound
// passed, or an exception.
Task<Guid> ProgressLogSender::ResolveEntryOfferIdAsync() {
  try {
    co_return (co_await CoinvaleAttribution::GetProgressOfferIdAsync()).value_or(Guid());
  } catch (const std::exception&) {
    co_return Guid();
  }
}

// With true the line ends in "adIds=included", with false in "adIds=excluded".
std::string ProgressLogSender::BackendRequestLine(bool adIdsAllowed) {
  return fmt::format("[TarvoSdkCheck] Backend request: name=progress adIds={}",
                     AdIdsWord(adIdsAllowed));
}

// An all-zero id is written as "none", as in "[CashLink] progress offerId=none level=12
// adIds=excluded".
std::string ProgressLogSender::ProgressDiagnostic(const Guid& offerId, int level,
                                                  bool adIdsAllowed) {
  return fmt::format("[CashLink] progress offerId={} level={} adIds={}",
                     offerId.IsEmpty() ? "none" : offerId.ToString(), level,
                     AdIdsWord(adIdsAllowed));
}

// Both ids first, one after the other, then the attribution texts, and the offer id last, so the
// post waits at most the attribution's bound for it on top of the id lookups.
Task<> ProgressLogSender::SendAsync(int level) {
  try {
    const std::optional<std::string> deviceId = co_await TarvoAdjustService::GetAdjustIdAsync();
    const std::optional<std::string> vendorAdId = co_await TarvoAdjustService::GetVendorIdAsync();
    ProgressPost post{.value = level,
                      .levelType = ProgressPost::LevelType::TYPE1,
                      .network = TarvoAdjustService::GetNetworkInfo(),
                      .campaign = TarvoAdjustService::GetCampaignInfo(),
                      .channel = TarvoAdjustService::GetTrackerNameInfo(),
                      .deviceId = deviceId};
    // An empty vendor id counts as none. The same flag decides the field in the post and the word
    // in the log, so the two agree.
    const bool adIdsAllowed = vendorAdId && !vendorAdId->empty();
    post.offerId = co_await ResolveEntryOfferIdAsync();
    if (adIdsAllowed) post.vendorAdId = vendorAdId;
    // Logged before the token wait and the submit, so the line also appears for a post that then
    // fails.
    TarvoLogger::Log(BackendRequestLine(adIdsAllowed));
    // The client takes the access token of the moment, which must not have run out.
    co_await FreshAccessTokenAsync();
    co_await SubmitProgressAsync(ApiUtil::ProgressLogApi(), std::move(post));
  } catch (const backend::ApiException& error) {
    Log::Error("[TarvoAPI] ProgressLogException (value={}): {} - {}", level, error.errorCode,
               error.errorContent.value_or(""));
  } catch (const std::exception& error) {
    // Failures of the id lookups and of the token refresh end here too, before anything was
    // submitted.
    Log::Error("[TarvoAPI] ProgressLog send failed (value={}): {}", level, error.what());
  }
}

}  // namespace pondero
