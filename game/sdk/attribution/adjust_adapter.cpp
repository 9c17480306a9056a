/*
 * Starts the attribution SDK with its first session held back, then releases that session once,
 * either when the consent flow ends or when a fallback timer fires. Releasing it first sends the
 * sharing choices, then asks for the attribution and the device id. The attribution is asked for
 * in a loop with growing timeouts, stored, and only then announced to subscribers. Flags in one
 * global State keep the start and the release to a single run each. Failures are logged and
 * reported rather than thrown to the caller.
 */
#include "game/sdk/attribution/adjust_adapter.h"

#include "engine/async/after.h"
#include "engine/async/task_source.h"
#include "game/config/sdk/tarvo_firebase_service.h"
#include "game/sdk/consent/tarvo_consent_state.h"
#include "game/sdk/consent/tarvo_gdpr_manager.h"
#include "game/sdk/sdk_qa_log.h"
#include "game/sdk/startup/tarvo_config.h"

namespace pondero {
namespace {

constexpr double kFallbackDelay = 50;
constexpr double kChangeDelay = 10;
constexpr double kFirstRequestDelay = 1;
constexpr double kRetryDelay = 2;
// Multiplied by the attempt number: 30,000, 60,000 and 90,000 ms for the three attempts that have
// a timeout.
constexpr int kTimeoutStepMs = 30'000;

// Owner of the timers and subscriptions below as well as of the flags. isDelayEnded also decides
// whether a consent change is sent on at once.
struct State : Owner {
  bool wasInitCalled = false;
  bool isStarted = false;
  bool isDelayEnded = false;
};

platform::IAttributionSdk& Sdk() { return Seam<platform::IAttributionSdk>(); }

void LogInfo(std::string_view message) {
  TarvoLogger::Log(fmt::format("[TarvoSdkCheck] AdjustService --> {}", message));
}

void ReportFailure(const std::string& message) {
  SdkQaLog().LogSdkInitFailure("adjust", message);
  TarvoLogger::LogError("[TarvoSdkCheck] AdjustService --> " + message);
}

// On the next frame, by when every subscriber has heard of the consent that caused the event.
void LogFirebaseEvent(std::string name) {
  AfterRealtime(Global<State>(), 0, [name] {
    const auto send = [name] { TarvoFirebaseService::LogEvent(name); };
    // Events raised before Firebase is ready are not dropped: each waits for its initialization
    // and is sent then.
    if (TarvoFirebaseService::IsInitialized()) return send();
    Global<State>().On(TarvoFirebaseService::OnInitialized(), send);
  });
}

// The do-not-sell choice turns sharing as a whole off, while the three options go out as "1" or
// "0" in either case. For a player in the EEA who allowed only user data, the options are eea=1,
// ad_personalization=0, ad_user_data=1.
void TrackSharing(bool eea, bool adPersonalization, bool adUserData, std::string_view reason) {
  const bool doNotSell = TarvoGdprManager::IsDoNotSell();
  const auto option = [](const char* key, bool value) {
    return platform::DataSharing::Option{"google_dma", key, value ? "1" : "0"};
  };
  // An error stops here so that EndFirstSessionDelay() still goes on to release the session.
  try {
    Sdk().TrackDataSharing({!doNotSell,
                            {option("eea", eea), option("ad_personalization", adPersonalization),
                             option("ad_user_data", adUserData)}});
    TarvoLogger::Log(
        fmt::format("[TarvoSdkCheck] Adjust third-party sharing: enabled={} {}doNotSell={} eea={} "
                    "adPersonalization={} adUserData={}",
                    TrueOrFalse(!doNotSell), reason, TrueOrFalse(doNotSell), TrueOrFalse(eea),
                    TrueOrFalse(adPersonalization), TrueOrFalse(adUserData)));
  } catch (const std::exception& error) {
    TarvoLogger::LogError(
        fmt::format("[TarvoSdkCheck] Adjust third-party sharing: failed error={}", error.what()));
  }
}

// Without a known answer the player is treated as being in the EEA with both permissions refused,
// the strictest combination of the options.
void ApplyRestrictedDmaWhileUnknown(bool fromFallback) {
  TrackSharing(true, false, false,
               fmt::format("reason=consent_unknown fallback={} ", TrueOrFalse(fromFallback)));
}

void ApplyConsent(const ConsentSnapshot& consent) {
  // GdprApplies is optional and is dereferenced below, so an unknown region has to leave here.
  // Nothing is sent in that case.
  if (!consent.GdprApplies) {
    return TarvoLogger::Log(
        "[TarvoSdkCheck] Adjust third-party sharing: skipped reason=region_unknown");
  }
  TrackSharing(*consent.GdprApplies, consent.AdPersonalizationAllowed(),
               consent.AdUserDataAllowed(), "");
}

// The SDK's change callback is passed on after kChangeDelay, with a copy of the attribution, as
// the reference may not outlive the call. It neither stores anything nor raises
// AttributionInfoFetched.
void OnAttributionChangedDelegate(const Attribution& attribution) {
  AfterRealtime(Global<State>(), kChangeDelay,
                [attribution] { AdjustAdapter::AdjustAttributionChangedDelegate(attribution); });
}

// The first attempts wait longer and longer; the last one waits for ever.
Task<std::optional<Attribution>> RequestAttribution(int attempt) {
  const bool withTimeout = attempt <= AdjustAdapter::ATTRIBUTION_RETRY_LIMIT;
  const TaskSource<std::optional<Attribution>> answer;
  try {
    Sdk().GetAttribution(withTimeout ? std::optional(kTimeoutStepMs * attempt) : std::nullopt,
                         [answer](auto attribution) { answer.TrySetResult(attribution); });
  } catch (const std::exception& error) {
    ReportFailure(fmt::format("Attribution request attempt {} threw: {}", attempt, error.what()));
    // A request that throws counts as one without an answer, so the loop in
    // FetchAttributionAsync() treats both alike. Without this result the awaiting loop would hang.
    answer.TrySetResult(std::nullopt);
  }
  return answer.GetTask();
}

std::string Describe(const Attribution& a) {
  return fmt::format(
      "TrackerToken: {}, TrackerName: {}, Network: {}, Campaign: {}, Adgroup: {}, Creative: {}, "
      "ClickLabel: {}, CostType: {}, CostAmount: {}, CostCurrency: {}, FbInstallReferrer: {}, "
      "JsonResponse: {}",
      a.trackerToken, a.trackerName, a.network, a.campaign, a.adgroup, a.creative, a.clickLabel,
      a.costType, a.costAmount ? fmt::to_string(*a.costAmount) : "", a.costCurrency,
      a.fbInstallReferrer, a.jsonResponse);
}

}  // namespace

bool AdjustAdapter::Init() {
  State& state = Global<State>();
  // Later calls only report how the first one ended; a failed start is not tried again in the same
  // run.
  if (std::exchange(state.wasInitCalled, true)) return state.isStarted;
  const TarvoConfig& config = TarvoConfig::Instance();
  if (config.AdjustAppToken.empty()) {
    TarvoLogger::LogError("AdjustController --> Init() --> config or AdjustAppToken is null!");
    SdkQaLog().LogSdkInitFailure("adjust", "config or AdjustAppToken is null");
    return false;
  }
  try {
    Sdk().Start({.appToken = config.AdjustAppToken,
                 .environment = config.AdjustEnvironment,
                 .allowSuppressLogLevel = true,
                 .logLevel = platform::AttributionOptions::LogLevel::Info,
                 .sendInBackground = true,
                 .trackPreinstall = true,
                 .delayFirstSession = true,
                 .onAttributionChanged = &OnAttributionChangedDelegate});
    // Because delayFirstSession is set above, the SDK waits for a release. This timer gives it one
    // even if the consent flow never ends.
    AfterRealtime(state, kFallbackDelay, [] { EndFirstSessionDelay(true); });
    state.On(TarvoConsentState::OnConsentKnown, [](const ConsentSnapshot& consent) {
      // Consent that arrives before the release is not sent from here, since
      // EndFirstSessionDelay() reads the current state itself. Later changes are sent as they
      // come.
      if (Global<State>().isDelayEnded) ApplyConsent(consent);
    });
    OnInitialized();
    state.isStarted = true;
  } catch (const std::exception& error) {
    SdkQaLog().LogSdkInitFailure("adjust", error.what());
  }
  return state.isStarted;
}

Task<> AdjustAdapter::EndFirstSessionDelay(bool isCalledFromFallback) {
  // The consent flow and the fallback timer can both get here; the first one wins and the other
  // does nothing.
  if (std::exchange(Global<State>().isDelayEnded, true)) co_return;
  LogFirebaseEvent(isCalledFromFallback ? EndFirstSessionDelayCalledFallback
                                        : EndFirstSessionDelayCalledCmp);
  // The sharing choice has to reach the SDK before the session is released, or the first session
  // would go out without it.
  if (TarvoConsentState::IsKnown()) {
    ApplyConsent(TarvoConsentState::Current());
  } else {
    ApplyRestrictedDmaWhileUnknown(isCalledFromFallback);
  }
  Sdk().EndFirstSessionDelay();

  co_await DelayRealtime(kFirstRequestDelay);
  // Neither this task nor the device id request is awaited, so a slow attribution does not hold up
  // the id.
  FetchAttributionAsync();
  LogInfo("EndFirstSessionDelay() --> GetAttribution invoked");
  GetCachedOrFetchAdjustIdAsync();
  LogInfo("EndFirstSessionDelay() invoked");
}

Task<> AdjustAdapter::FetchAttributionAsync() {
  // With a limit of 3 there are at most four attempts: three with a timeout and a fourth without.
  // The loop ends at the first attribution or after the fourth attempt fails.
  for (int attempt = 1;; ++attempt) {
    const std::optional<Attribution> attribution = co_await RequestAttribution(attempt);
    LogInfo(fmt::format("LogAttribution() trying to Log Attribution attribution is {} null",
                        attribution ? "not" : ""));
    if (attribution) {
      LogInfo("Attribution received | " + Describe(*attribution));
      // The attempt number becomes part of the event name, so an answer to the second request is
      // logged as "c_adj_attribution_received_2".
      LogFirebaseEvent(AttributionReceivedEvent + std::to_string(attempt));
      try {
        // Stored before it is announced, because subscribers such as AcquisitionOfferIds read the
        // stored offer id when they hear of it.
        CacheAttributionInfos(*attribution);
        AttributionInfoFetched(*attribution);
      } catch (const std::exception& error) {
        SdkQaLog().LogSdkInitFailure("adjust", error.what());
        TarvoLogger::LogError(fmt::format(
            "[TarvoSdkCheck] AdjustController --> LogAttribution() --> {}", error.what()));
      }
      // Ends the loop even if storing or a subscriber threw: the attribution did arrive, and
      // asking again is only for missing answers.
      co_return;
    }
    if (attempt > ATTRIBUTION_RETRY_LIMIT) {
      LogFirebaseEvent(AttributionReceivedNullEvent);
      co_return ReportFailure("GetAttribution without timeout returned null or threw");
    }
    // Reported once, after the third attempt, and the loop still goes on to the request without a
    // timeout.
    if (attempt == ATTRIBUTION_RETRY_LIMIT) {
      LogFirebaseEvent(AttributionTimeoutEvent);
      ReportFailure(
          fmt::format("Attribution is null after {} GetAttributionWithTimeout attempts, waiting "
                      "without timeout",
                      attempt));
    }
    co_await DelayRealtime(kRetryDelay);
  }
}

}  // namespace pondero
