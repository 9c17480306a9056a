/*
 * Answers the game's ad calls from its own memory. Consent and sale choices are public fields that
 * the inline setters overwrite, and a unit counts as ready exactly while its id is in the set of
 * loaded ids. Full-screen ads pass as PlaceholderAd values, while banners share a single slot,
 * whatever the number of banner units.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>

#include "platform/ads/mediation_sdk.h"
#include "platform/local/ads/placeholder_ads.h"

namespace platform {

// The mediation SDK without a network: it fills with placeholders, as `ads.first` says.
class LocalMediationSdk : public IMediationSdk, public engine::Owner {
 public:
  // What it has been told. A unit's parameter is kept as "unit/name".
  std::map<std::string, std::string> parameters;
  // Empty until an answer is passed on, which keeps "not told yet" distinct from a refusal.
  std::optional<bool> hasUserConsent;
  bool isDoNotSell = false;

  void Start(const std::vector<std::string>& adUnitIds) override;
  void SetParameter(const std::string& name, const std::string& value) override;
  void SetUnitParameter(const std::string& adUnitId, const std::string& name,
                        const std::string& value) override;
  void SetHasUserConsent(bool hasConsent) override { hasUserConsent = hasConsent; }
  void SetDoNotSell(bool doNotSell) override { isDoNotSell = doNotSell; }
  void ShowMediationDebugger() override;

  void Load(AdFormat format, const std::string& adUnitId) override;
  // Looked up by unit id alone, so the format plays no part.
  bool IsReady(const std::string& adUnitId) const override { return _loaded.contains(adUnitId); }
  void Show(AdFormat format, const std::string& adUnitId) override;

  void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
  void SetBannerBackground(const std::string& adUnitId, engine::Color color) override;
  void HideBanner(const std::string& adUnitId) override;
  void DestroyBanner(const std::string& adUnitId) override;

 private:
  PlaceholderAd AdOf(AdFormat format, const std::string& adUnitId) const;
  void Present(const PlaceholderAd& ad, bool wasLoaded);

  std::set<std::string> _loaded;
  // Resetting or replacing this runs the banner's destructor, which hides the strip and destroys
  // its object.
  std::unique_ptr<PlaceholderBanner> _banner;
};

}  // namespace platform
