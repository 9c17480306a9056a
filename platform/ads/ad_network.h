#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/enum_names.h"
#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "platform/ads/ad_types.h"

namespace engine {
class Object;
}

namespace platform {

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class AppState { Background, Foreground };
ENUM_NAMES(AppState, Background, Foreground)

struct AdRequest {
  std::map<std::string, std::string> extras;
};

// What one impression paid. An empty text means that the network does not know.
struct AdValue {
  int64_t micros = 0;
  std::string currencyCode;
  std::string precision;

  double Amount() const { return static_cast<double>(micros) / 1'000'000; }
};

// Who filled a request.
struct AdResponseInfo {
  std::string responseId;
  std::string adSourceName;
  int64_t latencyMs = 0;
};

struct AdReward {
  std::string type;
  double amount = 0;
};

// An ad of the network. Dropping the last reference destroys it.
class INetworkAd {
 public:
  virtual ~INetworkAd() = default;

  engine::Event<> clicked;
  engine::Event<> impressionRecorded;
  engine::Event<AdValue> paid;
  AdResponseInfo responseInfo;
};

// An interstitial, rewarded or app-open ad, good for one show. A show ends with `closed` or with
// `failedToShow`; a reward comes before `closed` or at most a second after it.
class IFullScreenAd : public INetworkAd {
 public:
  engine::Event<> opened;
  engine::Event<AdReward> rewarded;
  engine::Event<> closed;
  engine::Event<AdError> failedToShow;

  virtual bool CanShow() const = 0;
  virtual void Show() = 0;
};

// A banner across the full width. Once loaded it refreshes its ad by itself.
class IBannerView : public INetworkAd {
 public:
  engine::Event<> loaded;
  engine::Event<AdError> loadFailed;

  virtual void Load(const AdRequest& request) = 0;
  virtual void SetVisible(bool visible) = 0;
};

// An ad that stands in a scene like an object.
class IInGameAd : public INetworkAd {
 public:
  virtual void SetMaterial(const std::string& material) = 0;
  // Moves the ad into the frame, shows it and returns its object, for the caller to pose.
  virtual engine::Ref<engine::Object> ShowIn(engine::Ref<engine::Object> frame) = 0;
};

enum class InGameAdType { Display3D };

struct AspectRatio {
  int width = 1;
  int height = 1;
};

struct InGameAdOptions {
  InGameAdType type = InGameAdType::Display3D;
  AspectRatio aspectRatio;
  bool allowVideo = false;
};

struct PreloadConfiguration {
  std::string adUnitId;
  AdRequest request;
  unsigned bufferSize = 0;
};

struct PreloadListener {
  std::function<void(const AdResponseInfo&)> onPreloaded;
  std::function<void(const AdError&)> onFailed;
  std::function<void()> onExhausted;
};

struct AdNetworkOptions {
  bool pauseAppInBackground = false;
  std::optional<bool> childDirected;
};

// The second ad network's SDK: backfill, app-open and in-game ads. Unwired, it never starts.
class IAdNetwork {
 public:
  // Called once, with the ad or with the error.
  template <class Ad>
  using LoadCallback = std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)>;

  virtual ~IAdNetwork() = default;

  engine::Event<AppState> appStateChanged;

  // Throws if the SDK cannot start.
  virtual void Start(const AdNetworkOptions& options, std::function<void()> onStarted) {}

  virtual void Load(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                    LoadCallback<IFullScreenAd> onDone) {}
  virtual void LoadInGameAd(const std::string& adUnitId, const InGameAdOptions& options,
                            const AdRequest& request, LoadCallback<IInGameAd> onDone) {}
  virtual std::shared_ptr<IBannerView> CreateBanner(const std::string& adUnitId,
                                                    AdPosition position) {
    return nullptr;
  }

  // Keeps a buffer of ready ads under the ad unit id, and refills it by itself.
  virtual void StartPreload(AdFormat format, const PreloadConfiguration& configuration,
                            PreloadListener listener) {}
  virtual bool HasPreloadedAd(const std::string& adUnitId) const { return false; }
  virtual std::shared_ptr<IFullScreenAd> TakePreloadedAd(const std::string& adUnitId) {
    return nullptr;
  }
  virtual void StopPreload(const std::string& adUnitId) {}

  // False if this SDK has none.
  virtual bool OpenAdInspector() { return false; }
};

}  // namespace platform
