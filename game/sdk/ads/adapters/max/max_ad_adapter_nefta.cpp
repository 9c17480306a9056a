/*
 * Puts the Nefta insights SDK between the MAX adapter and its full-screen ads. Init works out
 * which formats have both units, sets the wrapper up, tells MAX which units not to preload, and
 * only then runs the base Init. From there on InsightsSlot sends loads and shows to the wrapper,
 * while readiness needs a yes from MAX as well. Whether a format is optimised is asked of the
 * wrapper when needed, not stored here.
 */
#include "game/sdk/ads/adapters/max/max_ad_adapter_nefta.h"

#include <fmt/ranges.h>

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "game/libs/logging/tarvo_logger.h"
#include "game/sdk/ads/adapters/max/max_adapter_factory.h"
#include "game/sdk/ads/service/tarvo_ad_settings.h"
#include "game/sdk/consent/tarvo_consent_state.h"
#include "game/sdk/sdk_qa_log.h"
#include "platform/ads/insights_sdk.h"
#include "platform/device.h"

namespace pondero {
namespace {

platform::IInsightsSdk& Insights() { return Seam<platform::IInsightsSdk>(); }

struct UnitPair {
  std::string a;
  std::string b;

  bool IsComplete() const { return !a.empty() && !b.empty(); }
};

UnitPair UnitsOf(AdFormat format) {
  const TarvoAdSettings& settings = TarvoAdSettings::Active();
  if (format == AdFormat::Rewarded) {
    return {settings.MaxRewardedAdUnitId(), settings.MaxRewardedAdUnitIdB()};
  }
  return {settings.MaxInterstitialAdUnitId(), settings.MaxInterstitialAdUnitIdB()};
}

std::string DescribeOptimized(bool interstitial, bool rewarded) {
  return fmt::format("Interstitial optimized: {}, Rewarded optimized: {}",
                     TrueOrFalse(interstitial), TrueOrFalse(rewarded));
}

// The wrapper is set up once for the process.
struct InsightsSetup : Owner {
  bool isDone = false;

  void RunOnce(bool optimizeInterstitial, bool optimizeRewarded) {
    // The first adapter's choice holds for the process. Flags from a later one are ignored, so
    // IsOptimized can differ from what that adapter asked for.
    if (std::exchange(isDone, true)) return;
    Insights().SetLoggingEnabled(Seam<platform::IDevice>().IsDevelopmentBuild());
    // Current consent is passed on before Start, and the subscription below then carries later
    // answers.
    MaxAdAdapterNefta::ApplyNeftaUserConsent(TarvoConsentState::Current());
    On(TarvoConsentState::OnConsentKnown, &MaxAdAdapterNefta::ApplyNeftaUserConsent);
    Insights().Start(TarvoAdSettings::Active().NeftaAppId(), [](const std::string& userId) {
      Log::Info("MaxAdAdapterNefta: Nefta initialized, nuid: {}", userId);
    });
    SetUp(AdFormat::Interstitial, optimizeInterstitial);
    SetUp(AdFormat::Rewarded, optimizeRewarded);
  }

  static void SetUp(AdFormat format, bool optimize) {
    const UnitPair units = UnitsOf(format);
    Insights().SetUp(format, optimize, units.a, units.b);
  }
};

class InsightsSlot : public MaxFullScreenSlot {
 public:
  InsightsSlot(std::shared_ptr<const MaxContext> context, AdFormat format)
      : MaxFullScreenSlot(std::move(context), format) {
    // Set after the base constructor has run, so it replaces whatever that one chose for this
    // setting.
    _policy.loadOnShowFail = true;
  }

  void Load() override {
    if (!_isSetUp) return;
    // Outside optimised mode a second call while an ad is loading or loaded does nothing. In
    // optimised mode each call goes through to the wrapper and _state is left alone.
    if (!IsOptimized()) {
      if (_state != LoadState::NotLoaded) return;
      _state = LoadState::Loading;
    }
    Insights().Load(_format, AdUnitId());
  }

  bool IsReady() const override {
    const UnitPair units = UnitsOf(_format);
    // The wrapper is asked with unit A alone, and MAX must hold an ad too. If the wrapper says yes
    // but MAX has only B, the slot is ready in optimised mode and not ready otherwise.
    return _isSetUp && Insights().IsReady(_format, units.a) &&
           (MediationSdk().IsReady(units.a) || (IsOptimized() && MediationSdk().IsReady(units.b)));
  }

 private:
  bool IsOptimized() const { return Insights().IsOptimized(_format); }

  void Present() override { Insights().Show(_format, AdUnitId()); }

  void LogNotInitialized() const override {
    Log::Info("MaxAdAdapterNefta: {}() --> Not initialized!", ShowOperation());
  }

  void OnLoaded(const platform::MediatedAdInfo& info) override {
    MaxFullScreenSlot::OnLoaded(info);
    Log::Info("MaxAdAdapterNefta: {} loaded - {}, revenue: {}, network: {}", Words().title,
              info.adUnitId, info.revenue, info.networkName);
  }

  void OnLoadFailed(const std::string& adUnitId, const platform::AdError& error) override {
    // In optimised mode the base handler is left out, because the wrapper does the retrying; the
    // QA record is therefore written here.
    if (!IsOptimized()) return MaxFullScreenSlot::OnLoadFailed(adUnitId, error);
    SdkQaLog().LogMaxAdLoadFailed(Words().record, adUnitId, error);
    Log::Warning("MaxAdAdapterNefta: {} load failed - {}: {} (retry handled by Nefta wrapper)",
                 Words().title, adUnitId, error.message);
  }
};

std::vector<std::string> OptimizedUnits() {
  std::vector<std::string> ids;
  for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
    if (!Insights().IsOptimized(format)) continue;
    const UnitPair units = UnitsOf(format);
    // An optimised format adds both its units, so with both formats optimised the list holds up to
    // four ids.
    ids.insert(ids.end(), {units.a, units.b});
  }
  std::erase(ids, "");
  return ids;
}

}  // namespace

MaxAdAdapterNefta::MaxAdAdapterNefta(MaxAdAdapterOptions options) : MaxAdAdapter(options) {
  // Takes the place of the slots made by the base constructor. This must happen before Init, where
  // the base subscribes to their revenue events.
  _interstitial = std::make_unique<InsightsSlot>(_context, AdFormat::Interstitial);
  _rewarded = std::make_unique<InsightsSlot>(_context, AdFormat::Rewarded);
}

void MaxAdAdapterNefta::Init(MaxStartOptions start) {
  // The base Init makes this check too, but only after the set-up and the SDK parameter below,
  // which would by then have been touched again.
  if (InitializationState() != InitState::NotInitialized) return;

  const bool optimize = MaxAdapterFactory::NeftaConfig().isOptimizationEnabled;
  // Each format is judged alone: with unit B missing only for rewarded, interstitial is still
  // optimised and the warning reports true and false.
  const bool interstitial = optimize && UnitsOf(AdFormat::Interstitial).IsComplete();
  const bool rewarded = optimize && UnitsOf(AdFormat::Rewarded).IsComplete();
  if (optimize && !(interstitial && rewarded)) {
    Log::Warning("MaxAdAdapterNefta: Optimization requested but B ad units missing. {}",
                 DescribeOptimized(interstitial, rewarded));
  }
  Global<InsightsSetup>().RunOnce(interstitial, rewarded);

  // Must follow RunOnce, which sets the modes that IsOptimized reports, and come before the base
  // Init, which starts the SDK.
  if (const std::vector<std::string> ids = OptimizedUnits(); !ids.empty()) {
    MediationSdk().SetParameter(kNoPreloadParameter, fmt::format("{}", fmt::join(ids, ",")));
    Log::Info("MaxAdAdapterNefta: B2B preloading disabled for {} ad unit(s)", ids.size());
  }
  MaxAdAdapter::Init(std::move(start));
  Log::Info("MaxAdAdapterNefta: Ready (wrapper mode). {}",
            DescribeOptimized(Insights().IsOptimized(AdFormat::Interstitial),
                              Insights().IsOptimized(AdFormat::Rewarded)));
}

void MaxAdAdapterNefta::ApplyNeftaUserConsent(const ConsentSnapshot& consent) {
  Insights().SetHasUserConsent(consent.AnalyticsAllowed());
  Log::Info("[TarvoSdkCheck] Nefta SetHasUserConsent: value={}",
            TrueOrFalse(consent.AnalyticsAllowed()));
}

}  // namespace pondero
