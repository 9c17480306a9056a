/*
 * Starts the MAX SDK with the player's consent and then sets up the ads in steps. Init moves the
 * shared context from NotInitialized to Initializing, and the SDK's started event takes it to
 * Initialized in OnSdkReady. The consent methods are static and go straight to the SDK, called
 * first by Init and later by PrivacyRelay when an answer arrives. Revenue events of the banner and
 * both full-screen slots are gathered into AdRevenuePaid.
 */
#include "game/sdk/ads/adapters/max/max_ad_adapter.h"

#include "engine/async/after.h"
#include "engine/base/global.h"
#include "game/libs/logging/tarvo_logger.h"
#include "game/sdk/ads/service/ad_block_helper.h"
#include "game/sdk/attribution/adjust_adapter.h"
#include "game/sdk/consent/tarvo_consent_state.h"
#include "game/sdk/consent/tarvo_gdpr_manager.h"
#include "game/sdk/sdk_qa_log.h"
#include "game/sdk/social/facebook_service.h"

namespace pondero {
namespace {

constexpr float kInterstitialDelay = 3;
constexpr float kRewardedDelay = 2;

// One for the process, however many adapters there are.
struct PrivacyRelay : Owner {
  PrivacyRelay() {
    // ApplyUserConsentFlag is overloaded, so the lambda picks the version that takes the new
    // answer.
    On(TarvoConsentState::OnConsentKnown,
       [](const ConsentSnapshot& consent) { MaxAdAdapter::ApplyUserConsentFlag(consent); });
    On(TarvoGdprManager::DoNotSellChanged, &MaxAdAdapter::ApplyDoNotSell);
  }
};

}  // namespace

MaxAdAdapter::MaxAdAdapter(MaxAdAdapterOptions options)
    : _context(std::make_shared<MaxContext>(options)),
      _banner(_context),
      _interstitial(std::make_unique<MaxFullScreenSlot>(_context, AdFormat::Interstitial)),
      _rewarded(std::make_unique<MaxFullScreenSlot>(_context, AdFormat::Rewarded)) {}

void MaxAdAdapter::Init(MaxStartOptions start) {
  if (_context->state != InitState::NotInitialized ||
      AdBlockHelper::IsAdTypeBlocked(MaxContext::kBlockListNetwork, "all")) {
    return;
  }
  _context->state = InitState::Initializing;
  _context->start = std::move(start);
  // Subscribed before Start, so that the started event cannot be missed.
  ListenOnce();
  try {
    const std::vector<std::string> units = PrepareUnits();
    // Consent and do-not-sell are handed over before Start, so the SDK has them when it begins.
    ApplyUserConsentFlag();
    ApplyDoNotSell(_context->start.cmpDoNotSell);
    auto& sdk = MediationSdk();
    if (const std::string offerId = AdjustAdapter::OfferIdInfo(); !offerId.empty()) {
      sdk.SetParameter("offer_id", offerId);
    }
    sdk.SetCreativeDebuggerEnabled(false);
    sdk.Start(units);
  } catch (const std::exception& error) {
    SdkQaLog().LogSdkInitFailure("max", error.what());
    // Going back to NotInitialized lets Init be called again; ListenOnce keeps that second call
    // from subscribing twice.
    _context->state = InitState::NotInitialized;
  }
}

void MaxAdAdapter::ListenOnce() {
  if (std::exchange(_isListening, true)) return;
  On(MediationSdk().started, [this] { OnSdkReady(); });
  // Done from Init and not from the constructor, because a derived class may put its own slots in
  // place while it is constructed. A slot replaced after this point would not have its revenue
  // reported.
  for (auto* paid : {&_banner.revenuePaid, &_interstitial->revenuePaid, &_rewarded->revenuePaid}) {
    On(*paid, [this](const platform::MediatedAdInfo& info) {
      SdkQaLog().LogMaxAdRevenue(info, RevenueLogAdType(info.adUnitId));
      AdRevenuePaid(info);
    });
  }
}

void MaxAdAdapter::OnSdkReady() {
  // The state changes before Initialized fires, so a listener that reads InitializationState
  // already sees the new value.
  _context->state = InitState::Initialized;
  SdkQaLog().LogSdkInitSuccess("max");
  Initialized();
  _banner.InitializeBannerAds();
  AfterRealtime(*this, kInterstitialDelay, [this] { _interstitial->SetUp(); });
  // Counted from the started event, not from the interstitial's set-up: 3 + 2 = 5, which is 2
  // after the interstitial. Raising kInterstitialDelay therefore moves both.
  AfterRealtime(*this, kInterstitialDelay + kRewardedDelay, [this] { _rewarded->SetUp(); });
}

void MaxAdAdapter::ShowMediationDebugger() {
  if (_context->IsInitialized()) MediationSdk().ShowMediationDebugger();
}

void MaxAdAdapter::ShowInterstitial(AdShownCallback onComplete) {
  _interstitial->Show(ReportingShown(std::move(onComplete)));
}

void MaxAdAdapter::ApplyUserConsentFlag() {
  ApplyUserConsentFlag(TarvoConsentState::Current());
  Global<PrivacyRelay>();
}

void MaxAdAdapter::ApplyUserConsentFlag(const ConsentSnapshot& consent) {
  const std::optional<bool> hasConsent = consent.AppLovinHasUserConsent();
  // No answer leaves the SDK's flag untouched instead of counting as a refusal.
  if (!hasConsent) return;
  const bool insideGdpr = consent.GdprApplies == true;
  if (insideGdpr && consent.HasPurposeConsent(1) && consent.AdditionalConsent.empty()) {
    TarvoLogger::LogWarning(
        "[TarvoSdkCheck] MAX: purpose 1 consented but the Additional Consent string is empty. Is "
        "AppLovin in the AdMob console's ad partner list?");
  }
  MediationSdk().SetHasUserConsent(*hasConsent);
  TarvoLogger::Log(fmt::format("[TarvoSdkCheck] MAX SetHasUserConsent: value={}{}",
                               TrueOrFalse(*hasConsent), insideGdpr ? "" : " reason=outside_gdpr"));
}

void MaxAdAdapter::ApplyDoNotSell(bool doNotSell) {
  MediationSdk().SetDoNotSell(doNotSell);
  TarvoLogger::Log(
      fmt::format("[TarvoSdkCheck] MAX SetDoNotSell: value={}", TrueOrFalse(doNotSell)));
  FacebookService::RequestAudienceNetworkLimitedDataUse(doNotSell);
}

}  // namespace pondero
