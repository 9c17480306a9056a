#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "platform/ads/ad_types.h"

namespace platform {

enum class BannerPosition {
  TopLeft,
  TopCenter,
  TopRight,
  Centered,
  CenterLeft,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight,
};

// What the mediation SDK tells about one ad. An empty text means that it does not know.
struct MediatedAdInfo {
  std::string adUnitId;
  std::string adFormat;  // "BANNER", "INTER" or "REWARDED"
  std::string networkName;
  std::string placement;
  std::string creativeId;
  double revenue = 0;
  std::string revenuePrecision;
  int64_t latencyMs = 0;
};

// The reports of one format, for all of its units.
struct MediatedAdEvents {
  engine::Event<MediatedAdInfo> loaded;
  engine::Event<std::string, AdError> loadFailed;  // ad unit id
  engine::Event<MediatedAdInfo> displayed;
  engine::Event<MediatedAdInfo, AdError> displayFailed;
  engine::Event<MediatedAdInfo> clicked;
  engine::Event<MediatedAdInfo> revenuePaid;
  engine::Event<MediatedAdInfo> receivedReward;
  engine::Event<MediatedAdInfo> hidden;
};

// The ad-mediation SDK: the first choice for every ad. Its ads are addressed by ad unit id.
// Unwired, it never starts.
class IMediationSdk {
 public:
  virtual ~IMediationSdk() = default;

  engine::Event<> started;
  MediatedAdEvents banner;
  MediatedAdEvents interstitial;
  MediatedAdEvents rewarded;

  MediatedAdEvents& EventsOf(AdFormat format) {
    if (format == AdFormat::Banner) return banner;
    return format == AdFormat::Rewarded ? rewarded : interstitial;
  }

  // An empty list starts every unit of the app. Throws if the SDK cannot start.
  virtual void Start(const std::vector<std::string>& adUnitIds) {}
  virtual void SetParameter(const std::string& name, const std::string& value) {}
  virtual void SetUnitParameter(const std::string& adUnitId, const std::string& name,
                                const std::string& value) {}
  virtual void SetHasUserConsent(bool hasConsent) {}
  virtual void SetDoNotSell(bool doNotSell) {}
  virtual void SetCreativeDebuggerEnabled(bool enabled) {}
  virtual void ShowMediationDebugger() {}

  virtual void Load(AdFormat format, const std::string& adUnitId) {}
  virtual bool IsReady(const std::string& adUnitId) const { return false; }
  // A full-screen show ends with `hidden` or with `displayFailed`.
  virtual void Show(AdFormat format, const std::string& adUnitId) {}

  // The banner exists hidden until it is shown.
  virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) {}
  virtual void SetBannerBackground(const std::string& adUnitId, engine::Color color) {}
  virtual void StopBannerAutoRefresh(const std::string& adUnitId) {}
  virtual void HideBanner(const std::string& adUnitId) {}
  virtual void DestroyBanner(const std::string& adUnitId) {}
};

}  // namespace platform
