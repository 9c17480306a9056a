/*
 * Plays the part of an ad network with placeholder ads, and reports loads, impressions, payments
 * and closes through the same callbacks a real one would use. Answers go through realtime timers
 * tied to an owner, so they do not run inside the call that asked for them. Full-screen ads come
 * either from Load directly or from a preload buffer, which uses Load to fill itself and to
 * replace each ad that is taken. The settings decide the delay, which formats fill and whether
 * showing fails.
 */
#include "platform/local/ads/local_ad_network.h"

#include "engine/async/after.h"
#include "engine/base/date_time.h"
#include "engine/scene/application.h"
#include "engine/scene/object.h"
#include "platform/local/ads/local_ad_settings.h"
#include "platform/local/ads/placeholder_ads.h"
#include "platform/local/stand_in_card.h"

namespace platform {
namespace {

using engine::AfterRealtime;
using engine::DateTime;

constexpr double kPreloadRetrySeconds = 10;
constexpr double kAdLifetimeHours = 4;

const LocalAdSource& Source() { return engine::Config<LocalAdSettings>().second; }

AdResponseInfo Response() {
  // Seconds to milliseconds: a delay of 0.2 is reported as 200.
  return {"placeholder", "Placeholder", static_cast<int64_t>(Source().delay * 1000)};
}

PlaceholderAd AdFor(AdFormat format, const std::string& adUnitId, const AdRequest& request) {
  // The last field is true unless the request carries an "rdp" extra; only the presence of the key
  // counts, not its value.
  return {format, adUnitId, !request.extras.contains("rdp")};
}

// Revenue is paid in millionths of the currency unit: 0.0125 becomes 12500.
void RecordImpression(const INetworkAd& ad, double revenue) {
  ad.impressionRecorded();
  ad.paid({std::llround(revenue * 1'000'000), "USD", "Estimated"});
}

// An ad good for one Show, within kAdLifetimeHours of being made. It must be held by a shared_ptr,
// since Show calls shared_from_this.
class FullScreenAd : public IFullScreenAd, public engine::Owner {
 public:
  explicit FullScreenAd(PlaceholderAd ad) : _ad(std::move(ad)) { responseInfo = Response(); }

  bool CanShow() const override { return !_isUsed && DateTime::UtcNow() < _expiry; }

  void Show() override {
    // Worked out before _isUsed is set, because CanShow reads that flag. A failed attempt also
    // uses the ad up, so a second Show ends in failedToShow.
    const bool canShow = CanShow() && !Source().showFails;
    _isUsed = true;
    AfterRealtime(*this, 0, [=, this] {
      // Kept, since a listener may drop the ad.
      const auto onClosed = [this, self = shared_from_this()](bool earned) {
        // The reward is reported before the close, so a listener to closed already knows whether
        // it was earned.
        if (earned) rewarded({"reward", 1});
        closed();
      };
      // When the ad may not be shown, the first test stops the placeholder from being opened at
      // all.
      if (!canShow || !ShowFullScreenPlaceholder(_ad, onClosed)) {
        return failedToShow(LocalAdSource::kCannotShow);
      }
      opened();
      RecordImpression(*this, _ad.Revenue());
    });
  }

 private:
  PlaceholderAd _ad;
  DateTime _expiry = DateTime::UtcNow().AddHours(kAdLifetimeHours);
  bool _isUsed = false;
};

// A banner that stays hidden until its load has succeeded. SetVisible(true) before that shows
// nothing and is not remembered, so the caller has to show it again after loaded.
class BannerView : public IBannerView, public engine::Owner {
 public:
  BannerView(const std::string& adUnitId, bool atTop) : _strip(adUnitId, atTop) {
    engine::Relay(*this, _strip.clicked, clicked);
  }

  void Load(const AdRequest&) override {
    AfterRealtime(*this, Source().delay, [this] {
      if (!Source().fill.banner) return loadFailed(LocalAdSource::kNoFill);
      _isLoaded = true;
      responseInfo = Response();
      loaded();
    });
  }

  void SetVisible(bool visible) override {
    _strip.SetVisible(visible && _isLoaded);
    // The exchange stands last so that the flag is set only by the first showing that is really
    // visible; later ones return here and pay nothing.
    if (!visible || !_isLoaded || std::exchange(_hasPaid, true)) return;
    AfterRealtime(*this, 0,
                  [this] { RecordImpression(*this, PlaceholderAd{AdFormat::Banner}.Revenue()); });
  }

 private:
  PlaceholderBanner _strip;
  bool _isLoaded = false;
  bool _hasPaid = false;
};

class InGameAd : public IInGameAd, public engine::Owner {
 public:
  explicit InGameAd(AspectRatio aspectRatio) : _aspectRatio(aspectRatio) {}

  // The poster is drawn as the rest of the scene is.
  void SetMaterial(const std::string&) override {}

  engine::Ref<engine::Object> ShowIn(engine::Ref<engine::Object> frame) override {
    // Each call replaces the previous poster, so an ad has one poster at most.
    engine::Destroy(_poster);
    _poster = CreatePlaceholderPoster(_aspectRatio, frame);
    if (!std::exchange(_hasPaid, true)) {
      // The timer holds the ad itself, which keeps it alive until its impression is recorded even
      // if the caller lets go at once. Showing it again in another frame does not pay twice.
      AfterRealtime(*this, 0, [self = std::static_pointer_cast<InGameAd>(shared_from_this())] {
        RecordImpression(*self, PlaceholderAd{AdFormat::Banner}.Revenue());
      });
    }
    return _poster;
  }

 private:
  AspectRatio _aspectRatio;
  engine::Ref<engine::Object> _poster;
  bool _hasPaid = false;
};

}  // namespace

LocalAdNetwork::LocalAdNetwork() {
  On(engine::Application::OnPauseChanged(), [this](bool paused) {
    appStateChanged(paused ? AppState::Background : AppState::Foreground);
  });
}

void LocalAdNetwork::Start(const AdNetworkOptions&, std::function<void()> onStarted) {
  // If Starts says no, onStarted is never called.
  if (Starts(Source().start, "ad network")) AfterRealtime(*this, Source().delay, onStarted);
}

void LocalAdNetwork::Load(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                          LoadCallback<IFullScreenAd> onDone) {
  // The fill setting is read when the delay ends, not when the load is asked for. The callback
  // gets either an ad or an error, never both.
  AfterRealtime(*this, Source().delay, [=] {
    if (!Source().Fills(format)) return onDone(nullptr, LocalAdSource::kNoFill);
    onDone(std::make_shared<FullScreenAd>(AdFor(format, adUnitId, request)), std::nullopt);
  });
}

void LocalAdNetwork::LoadInGameAd(const std::string&, const InGameAdOptions& options,
                                  const AdRequest&, LoadCallback<IInGameAd> onDone) {
  AfterRealtime(*this, Source().delay, [=] {
    if (!Source().fill.inGame) return onDone(nullptr, LocalAdSource::kNoFill);
    onDone(std::make_shared<InGameAd>(options.aspectRatio), std::nullopt);
  });
}

std::shared_ptr<IBannerView> LocalAdNetwork::CreateBanner(const std::string& adUnitId,
                                                          AdPosition position) {
  using enum AdPosition;
  // Every position other than the three top ones goes to the bottom.
  return std::make_shared<BannerView>(
      adUnitId, position == Top || position == TopLeft || position == TopRight);
}

void LocalAdNetwork::StartPreload(AdFormat format, const PreloadConfiguration& configuration,
                                  PreloadListener listener) {
  // Starting again for a unit drops its old buffer with the ads in it, instead of adding to them.
  StopPreload(configuration.adUnitId);
  Buffer& buffer = _buffers[configuration.adUnitId];
  buffer.format = format;
  buffer.configuration = configuration;
  buffer.listener = std::move(listener);
  // The buffer must be complete by now, since each load reads its format, configuration and
  // listener. Every call fills one place: a bufferSize of 2 starts two loads, and 0 starts none.
  for (unsigned i = 0; i < configuration.bufferSize; ++i) LoadInto(buffer);
}

bool LocalAdNetwork::OpenAdInspector() {
  std::string text = "Preloaded ads:";
  for (const auto& [adUnitId, buffer] : _buffers)
    text += fmt::format("\n{}: {}", adUnitId, buffer.ads.size());
  StandInCard::Notify("Ad inspector", _buffers.empty() ? "Nothing is being preloaded." : text);
  return true;
}

// Adds one ad to the buffer, trying again every kPreloadRetrySeconds until a load succeeds.
void LocalAdNetwork::LoadInto(Buffer& buffer) {
  const auto onDone = [this, &buffer](std::shared_ptr<IFullScreenAd> ad,
                                      std::optional<AdError> error) {
    if (error) {
      // The timer belongs to the buffer, so stopping the preload ends the retries as well.
      AfterRealtime(buffer, kPreloadRetrySeconds, [this, &buffer] { LoadInto(buffer); });
      return buffer.listener.onFailed(*error);
    }
    buffer.ads.push_back(ad);
    buffer.listener.onPreloaded(ad->responseInfo);
  };
  // Load's own timer belongs to the network and can outlast the buffer. Without WhileAlive, an
  // answer after StopPreload would use a buffer that has been erased.
  Load(buffer.format, buffer.configuration.adUnitId, buffer.configuration.request,
       engine::WhileAlive(buffer, onDone));
}

bool LocalAdNetwork::HasPreloadedAd(const std::string& adUnitId) const {
  const auto buffer = _buffers.find(adUnitId);
  return buffer != _buffers.end() && !buffer->second.ads.empty();
}

// Hands out the oldest ad and starts one load in its place. With two ads buffered, one is left and
// one is on its way.
std::shared_ptr<IFullScreenAd> LocalAdNetwork::TakePreloadedAd(const std::string& adUnitId) {
  if (!HasPreloadedAd(adUnitId)) return nullptr;
  Buffer& buffer = _buffers.at(adUnitId);
  const std::shared_ptr<IFullScreenAd> ad = buffer.ads.front();
  buffer.ads.pop_front();
  // Reported only when the last ad was taken; an empty buffer has already returned nullptr above.
  if (buffer.ads.empty()) AfterRealtime(buffer, 0, buffer.listener.onExhausted);
  LoadInto(buffer);
  return ad;
}

}  // namespace platform
