/*
 * Serves interstitials from three MAX units, going from High through Medium to Main. The adapter
 * puts a WaterfallSlot in the place of the base interstitial slot, and OnSdkReady sets up the
 * banner and both slots before it marks the shared context as initialized. Each load failure moves
 * the slot one level down, and a failure of Main goes to the retry logic of MaxFullScreenSlot,
 * which starts again at High. Showing does not depend on the level reached by loading: it asks the
 * SDK about the units anew, in the same order.
 */
#include "game/sdk/ads/adapters/max/max_ad_adapter_w3.h"

#include "engine/base/log.h"
#include "game/sdk/ads/analytics/ad_analytics_message.h"
#include "game/sdk/ads/service/tarvo_ad_settings.h"
#include "game/sdk/sdk_qa_log.h"

namespace pondero {
namespace {

struct InterstitialAdElement {
  InterstitialAdLevel AdLevel;
  std::string InterstitialAdUnitId;
  const char* logAdType;
};

// In the order in which they are tried.
std::array<InterstitialAdElement, 3> Waterfall() {
  using enum InterstitialAdLevel;
  const TarvoAdSettings& settings = TarvoAdSettings::Active();
  return {{
      {High, settings.MaxInterstitialAdHighUnitId(), AdAnalyticsConstants::InterstitialHigh},
      {Medium, settings.MaxInterstitialAdMediumUnitId(), AdAnalyticsConstants::InterstitialMedium},
      {Main, settings.MaxInterstitialAdMainUnitId(), AdAnalyticsConstants::Interstitial},
  }};
}

// Gives nullopt for a unit outside the waterfall. The slot then falls back to the format's own
// record name, while RevenueLogAdType passes the nullopt on.
std::optional<std::string> AdTypeOfLevel(const std::string& adUnitId) {
  for (const InterstitialAdElement& element : Waterfall()) {
    if (element.InterstitialAdUnitId == adUnitId) return element.logAdType;
  }
  return std::nullopt;
}

class WaterfallSlot : public MaxFullScreenSlot {
 public:
  // The cap of 6 lets the wait between failed cycles grow to 64 seconds, against 32 with the
  // default cap of 5.
  explicit WaterfallSlot(std::shared_ptr<const MaxContext> context)
      : MaxFullScreenSlot(std::move(context), AdFormat::Interstitial, 6) {}

  // The base class checks this id in SetUp and Show, so without a Main unit the slot is not set
  // up, even if the other two have ids.
  std::string AdUnitId() const override { return Waterfall().back().InterstitialAdUnitId; }

  // A cycle lasts from the request for High until its ad is spent or Main has failed too.
  void Load() override {
    if (IsBlocked() || !_isSetUp || _state != LoadState::NotLoaded) return;
    _state = LoadState::Loading;
    LoadLevel(0);
  }

  bool IsReady() const override {
    return _isSetUp && std::ranges::any_of(Waterfall(), [](const InterstitialAdElement& element) {
             return MediationSdk().IsReady(element.InterstitialAdUnitId);
           });
  }

 private:
  void LoadLevel(size_t level) {
    // Stored before the request goes out, because OnLoadFailed derives the next level from it.
    _level = level;
    const std::string unit = Waterfall()[level].InterstitialAdUnitId;
    if (HasUnit(unit, "LoadInterstitial")) MediationSdk().Load(_format, unit);
  }

  void OnLoadFailed(const std::string& adUnitId, const platform::AdError& error) override {
    SdkQaLog().LogMaxAdLoadFailed(LogAdType(adUnitId), adUnitId, error);
    // With three levels, a failure at 0 loads 1 and a failure at 1 loads 2; at 2 the test 3 < 3
    // fails and the cycle ends. The state stays Loading between levels.
    if (_level + 1 < Waterfall().size()) return LoadLevel(_level + 1);
    // RetryOrGiveUp sets the state back to NotLoaded before it calls Load, which would otherwise
    // turn the retry away.
    RetryOrGiveUp([this] { Load(); });
  }

  void Present() override {
    for (const auto& [level, unit, adType] : Waterfall()) {
      if (MediationSdk().IsReady(unit)) return MediationSdk().Show(_format, unit);
      Log::Info("MaxAdAdapter --> ShowInterstitial() --> Interstitial Not Ready for : {} = {}!",
                level, unit);
    }
  }

  std::string LogAdType(const std::string& adUnitId) const override {
    return AdTypeOfLevel(adUnitId).value_or(Words().record);
  }

  size_t _level = 0;
};

}  // namespace

MaxAdAdapterW3::MaxAdAdapterW3(MaxAdAdapterOptions options) : MaxAdAdapter(options) {
  _interstitial = std::make_unique<WaterfallSlot>(_context);
}

void MaxAdAdapterW3::Init(MaxStartOptions start) {
  Log::Info("MaxManager v3 init called");
  MaxAdAdapter::Init(std::move(start));
}

std::vector<std::string> MaxAdAdapterW3::PrepareUnits() {
  const auto [high, medium, main] = Waterfall();
  MediationSdk().SetParameter(kNoPreloadParameter,
                              fmt::format("{},{},{}", high.InterstitialAdUnitId,
                                          medium.InterstitialAdUnitId, main.InterstitialAdUnitId));
  return {MaxBanner::BannerAdUnitId(), _rewarded->AdUnitId(), high.InterstitialAdUnitId,
          medium.InterstitialAdUnitId, main.InterstitialAdUnitId};
}

void MaxAdAdapterW3::OnSdkReady() {
  for (const auto& [level, unit, adType] : Waterfall()) {
    if (unit.empty()) continue;
    // The base SetUp can do this only for the unit of AdUnitId, which is Main here, so each
    // configured level is set explicitly, whatever the options say.
    MediationSdk().SetUnitParameter(unit, MaxFullScreenSlot::DisableAutoRetriesExtraParameterKey,
                                    "true");
  }
  _banner.InitializeBannerAds();
  _interstitial->SetUp();
  _rewarded->SetUp();
  // Set after the three set-ups and before the event, so that listeners of Initialized can already
  // show ads: Show turns callers away until this state is reached.
  _context->state = InitState::Initialized;
  Initialized();
}

std::optional<std::string> MaxAdAdapterW3::RevenueLogAdType(const std::string& adUnitId) const {
  return AdTypeOfLevel(adUnitId);
}

}  // namespace pondero
