/*
 * Acts as a mediation SDK that serves placeholder ads and reports on them through the event set of
 * each format. Load waits out the configured delay and then marks the unit as loaded; Show spends
 * that mark, so each full-screen showing needs a load of its own. Full-screen ads then go through
 * Present, while a single banner strip is created, shown, hidden and destroyed by its own calls.
 */
#include "platform/local/ads/local_mediation_sdk.h"

#include <fmt/ranges.h>

#include "engine/async/after.h"
#include "platform/local/ads/local_ad_settings.h"
#include "platform/local/stand_in_card.h"

namespace platform {
namespace {

using engine::AfterRealtime;

const LocalAdSource& Source() { return engine::Config<LocalAdSettings>().first; }

MediatedAdInfo InfoOf(const PlaceholderAd& ad) {
  // Indexed by AdFormat, so the order must match that of the enum.
  constexpr const char* kFormats[] = {"BANNER", "INTER", "REWARDED", "APPOPEN"};
  return {.adUnitId = ad.adUnitId,
          .adFormat = kFormats[static_cast<int>(ad.format)],
          .networkName = "Placeholder",
          .creativeId = "placeholder",
          .revenue = ad.Revenue(),
          .revenuePrecision = "estimated",
          .latencyMs = static_cast<int64_t>(Source().delay * 1000)};
}

}  // namespace

void LocalMediationSdk::Start(const std::vector<std::string>&) {
  // When Starts refuses, the started event never comes.
  if (Starts(Source().start, "mediation")) {
    AfterRealtime(*this, Source().delay, [this] { started(); });
  }
}

void LocalMediationSdk::SetParameter(const std::string& name, const std::string& value) {
  parameters[name] = value;
}

void LocalMediationSdk::SetUnitParameter(const std::string& adUnitId, const std::string& name,
                                         const std::string& value) {
  // Shares one map with the general parameters; "unit1" and "floor" are stored under
  // "unit1/floor".
  SetParameter(adUnitId + "/" + name, value);
}

void LocalMediationSdk::ShowMediationDebugger() {
  StandInCard::Notify("Mediation", fmt::format("Loaded: {}\nParameters: {}", _loaded, parameters));
}

PlaceholderAd LocalMediationSdk::AdOf(AdFormat format, const std::string& adUnitId) const {
  // Consent that has not been set counts as refused.
  return {format, adUnitId, hasUserConsent.value_or(false) && !isDoNotSell};
}

void LocalMediationSdk::Load(AdFormat format, const std::string& adUnitId) {
  AfterRealtime(*this, Source().delay, [=, this] {
    if (!Source().Fills(format)) {
      return EventsOf(format).loadFailed(adUnitId, LocalAdSource::kNoFill);
    }
    // Loading a unit twice before it is shown still leaves one mark, good for one showing, though
    // loaded is reported both times.
    _loaded.insert(adUnitId);
    EventsOf(format).loaded(InfoOf(AdOf(format, adUnitId)));
  });
}

void LocalMediationSdk::Show(AdFormat format, const std::string& adUnitId) {
  const PlaceholderAd ad = AdOf(format, adUnitId);
  // Erasing tells whether the unit was loaded and uses the load up in the same step.
  const bool wasLoaded = _loaded.erase(adUnitId) > 0;
  if (format != AdFormat::Banner) return Present(ad, wasLoaded);
  if (_banner) _banner->SetVisible(true);
  // A banner's ad pays once, however often it is hidden and shown.
  if (wasLoaded) AfterRealtime(*this, 0, [=, this] { banner.revenuePaid(InfoOf(ad)); });
}

void LocalMediationSdk::Present(const PlaceholderAd& ad, bool wasLoaded) {
  MediatedAdEvents& events = EventsOf(ad.format);
  const MediatedAdInfo info = InfoOf(ad);
  // The reward comes before hidden, and only if it was earned.
  const auto onClosed = [&events, info](bool earned) {
    if (earned) events.receivedReward(info);
    events.hidden(info);
  };
  AfterRealtime(*this, 0, [=, this, &events] {
    // The tests run in order, so the placeholder opens only for a unit that was loaded and when
    // failures are not asked for. WhileAlive is needed because the events belong to this SDK, and
    // the player may close the ad after it is gone.
    if (!wasLoaded || Source().showFails ||
        !ShowFullScreenPlaceholder(ad, engine::WhileAlive(*this, onClosed))) {
      return events.displayFailed(info, LocalAdSource::kCannotShow);
    }
    events.displayed(info);
    events.revenuePaid(info);
  });
}

void LocalMediationSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
  // Relies on the enum listing its top positions first, up to TopRight. A new banner replaces the
  // previous one.
  _banner = std::make_unique<PlaceholderBanner>(adUnitId, position <= BannerPosition::TopRight);
  On(_banner->clicked, [=, this] { banner.clicked(InfoOf(AdOf(AdFormat::Banner, adUnitId))); });
}

void LocalMediationSdk::SetBannerBackground(const std::string&, engine::Color color) {
  if (_banner) _banner->SetBackground(color);
}

void LocalMediationSdk::HideBanner(const std::string&) {
  if (_banner) _banner->SetVisible(false);
}

void LocalMediationSdk::DestroyBanner(const std::string& adUnitId) {
  _banner.reset();
  // Forgets an unspent load too, so a banner created later under this id pays only after a load of
  // its own.
  _loaded.erase(adUnitId);
}

}  // namespace platform
