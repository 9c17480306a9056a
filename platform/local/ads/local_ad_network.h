/*
 * Declares the placeholder ad network and its preload buffers, one for each ad unit id.
 * StartPreload creates a buffer, TakePreloadedAd draws from it and refills it, and StopPreload
 * destroys it along with its ads.
 */
#pragma once

#include <deque>
#include <map>

#include "platform/ads/ad_network.h"

namespace platform {

// The ad network without a network: it fills with placeholders, as `ads.second` says.
class LocalAdNetwork : public IAdNetwork, public engine::Owner {
 public:
  LocalAdNetwork();

  void Start(const AdNetworkOptions& options, std::function<void()> onStarted) override;

  void Load(AdFormat format, const std::string& adUnitId, const AdRequest& request,
            LoadCallback<IFullScreenAd> onDone) override;
  void LoadInGameAd(const std::string& adUnitId, const InGameAdOptions& options,
                    const AdRequest& request, LoadCallback<IInGameAd> onDone) override;
  std::shared_ptr<IBannerView> CreateBanner(const std::string& adUnitId,
                                            AdPosition position) override;

  void StartPreload(AdFormat format, const PreloadConfiguration& configuration,
                    PreloadListener listener) override;
  bool HasPreloadedAd(const std::string& adUnitId) const override;
  std::shared_ptr<IFullScreenAd> TakePreloadedAd(const std::string& adUnitId) override;
  void StopPreload(const std::string& adUnitId) override { _buffers.erase(adUnitId); }
  bool OpenAdInspector() override;

 private:
  // An owner in its own right, so that timers and callbacks can be tied to one buffer and end with
  // it, while the network lives on.
  struct Buffer : engine::Owner {
    AdFormat format;
    PreloadConfiguration configuration;
    PreloadListener listener;
    std::deque<std::shared_ptr<IFullScreenAd>> ads;
  };

  void LoadInto(Buffer& buffer);

  // Pending loads and retries hold references to a Buffer. A std::map keeps these valid while
  // other units are added or removed; a container that moves its elements would break them.
  std::map<std::string, Buffer> _buffers;
};

}  // namespace platform
