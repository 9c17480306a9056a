#pragma once

#include "engine/base/owner.h"
#include "platform/consent_sdk.h"

namespace platform {

// Consent without a vendor. None is required unless `consent.region` names a regulated region;
// there it asks with a form of its own and stores the answer under the standard keys.
class LocalConsentSdk : public IConsentSdk, public engine::Owner {
 public:
  void UpdateConsentInfo(const ConsentRequest& request, Callback onDone) override;
  void LoadAndShowFormIfRequired(Callback onDismissed) override;

  bool IsFormAvailable() const override;
  void LoadForm(Callback onLoaded) override;
  void ShowPrivacyOptionsForm(Callback onDismissed) override;

  bool CanRequestAds() const override;
  ConsentStatus Status() const override;
  PrivacyOptionsRequirement PrivacyOptions() const override;
  void Reset() override;

 private:
  void Answer(Callback callback, std::optional<std::string> error = {}) const;
  void ShowForm(bool mayBeDismissed, Callback onDismissed);

  bool _isUpdated = false;
};

}  // namespace platform
