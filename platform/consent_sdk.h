#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/enum_names.h"

namespace platform {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
ENUM_NAMES(ConsentStatus, Unknown, NotRequired, Required, Obtained)

enum class PrivacyOptionsRequirement { Unknown, NotRequired, Required };
ENUM_NAMES(PrivacyOptionsRequirement, Unknown, NotRequired, Required)

// The region that a test device pretends to be in.
enum class DebugGeography { Disabled, EEA };
ENUM_NAMES(DebugGeography, Disabled, EEA)

struct ConsentRequest {
  bool underAgeOfConsent = false;
  DebugGeography debugGeography = DebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;
};

// The stored settings in which a consent SDK leaves the player's answers, as the TCF v2 and GPP
// standards name them.
struct ConsentKeys {
  static constexpr auto KeyGdprApplies = "IABTCF_gdprApplies";
  static constexpr auto KeyTcString = "IABTCF_TCString";
  static constexpr auto KeyPurposeConsents = "IABTCF_PurposeConsents";
  static constexpr auto KeyVendorConsents = "IABTCF_VendorConsents";
  static constexpr auto KeyAdditionalConsent = "IABTCF_AddtlConsent";
  static constexpr auto KeyGppString = "IABGPP_HDR_GppString";
  static constexpr auto KeyGppSectionIds = "IABGPP_GppSID";

  static constexpr int GoogleVendorId = 755;
  static constexpr int AppLovinAtpId = 1301;
};

// The consent-management SDK. It calls back on the main thread, on a later frame.
// Unwired, it never answers.
class IConsentSdk {
 public:
  using Callback = std::function<void(std::optional<std::string> error)>;

  virtual ~IConsentSdk() = default;

  // Throws if the SDK cannot start.
  virtual void UpdateConsentInfo(const ConsentRequest& request, Callback onDone) {}
  virtual void LoadAndShowFormIfRequired(Callback onDismissed) {}

  virtual bool IsFormAvailable() const { return false; }
  virtual void LoadForm(Callback onLoaded) {}
  virtual void ShowPrivacyOptionsForm(Callback onDismissed) {}

  virtual bool CanRequestAds() const { return false; }
  virtual ConsentStatus Status() const { return ConsentStatus::Unknown; }
  virtual PrivacyOptionsRequirement PrivacyOptions() const {
    return PrivacyOptionsRequirement::Unknown;
  }

  // Forgets every answer.
  virtual void Reset() {}
};

}  // namespace platform
