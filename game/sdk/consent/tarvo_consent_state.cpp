/*
 * Reads the consent keys from settings into a snapshot, derives from it what analytics and ads may
 * do, and tells subscribers. Current() serves a cached snapshot that only PublishFromDevice
 * replaces, so changed settings go unnoticed until that is called. The rules on the snapshot work
 * on its strings and region alone and touch no storage.
 */
#include "game/sdk/consent/tarvo_consent_state.h"

#include <algorithm>

#include "engine/async/task_source.h"
#include "engine/base/seam.h"
#include "engine/base/strings.h"
#include "engine/storage/settings.h"
#include "game/libs/logging/tarvo_logger.h"
#include "game/sdk/consent/gpp_us_privacy.h"

namespace pondero {
namespace {

using Keys = platform::ConsentKeys;

struct State {
  std::optional<ConsentSnapshot> current;
  // Set by publishing, not by reading: Current() may already hold a region while this is still
  // false.
  bool isKnown = false;
};

bool IsBitSet(const std::string& bits, int position) {
  // Positions count from 1, and one outside the text means no consent. In "101" position 3 is set,
  // while 2 and 4 are not; an empty text refuses everything.
  return position >= 1 && std::cmp_less_equal(position, bits.size()) && bits[position - 1] == '1';
}

std::optional<bool> RegionFromStatus(bool hasTcString) {
  using enum platform::ConsentStatus;
  try {
    const auto status = Seam<platform::IConsentSdk>().Status();
    if (status == Unknown) return std::nullopt;
    // Obtained alone does not prove that the GDPR applies, so it needs a stored TC string as well.
    // Any other status except Unknown and Required gives false.
    return status == Required || (status == Obtained && hasTcString);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string_view Describe(std::optional<bool> value, std::string_view absent) {
  return value ? TrueOrFalse(*value) : absent;
}

}  // namespace

bool ConsentSnapshot::HasPurposeConsent(int purpose) const {
  return IsBitSet(PurposeConsents, purpose);
}

bool ConsentSnapshot::HasVendorConsent(int vendorId) const {
  return IsBitSet(VendorConsents, vendorId);
}

bool ConsentSnapshot::HasAdditionalConsent(int atpId) const {
  const std::vector<std::string> parts = Split(AdditionalConsent, '~');
  // The ids follow the first '~', separated by dots, and are compared whole: "1~12.34" contains 34
  // but not 3. Text without a '~' grants nothing.
  return parts.size() > 1 && std::ranges::count(Split(parts[1], '.'), std::to_string(atpId)) > 0;
}

bool ConsentSnapshot::AnalyticsAllowed() const { return Allows(HasPurposeConsent(1)); }

bool ConsentSnapshot::AdStorageAllowed() const {
  return Allows(HasPurposeConsent(1) && HasVendorConsent(Keys::GoogleVendorId));
}

bool ConsentSnapshot::AdUserDataAllowed() const {
  return AdStorageAllowed() && Allows(HasPurposeConsent(7));
}

bool ConsentSnapshot::AdPersonalizationAllowed() const {
  return Allows(HasPurposeConsent(3) && HasPurposeConsent(4) &&
                HasVendorConsent(Keys::GoogleVendorId));
}

std::optional<bool> ConsentSnapshot::AppLovinHasUserConsent() const {
  // Applies to an unknown region; outside the GDPR region the result is true, not empty.
  if (!GdprApplies) return std::nullopt;
  return Allows(HasPurposeConsent(1) && HasAdditionalConsent(Keys::AppLovinAtpId));
}

std::string ConsentSnapshot::ToString() const {
  return fmt::format(
      "gdprApplies={} purposes={} google={} applovin={} analytics={} adStorage={} adUserData={} "
      "adPersonalization={} usOptOut={}",
      Describe(GdprApplies, "unknown"), PurposeConsents.empty() ? "-" : PurposeConsents,
      TrueOrFalse(HasVendorConsent(Keys::GoogleVendorId)),
      TrueOrFalse(HasAdditionalConsent(Keys::AppLovinAtpId)), TrueOrFalse(AnalyticsAllowed()),
      TrueOrFalse(AdStorageAllowed()), TrueOrFalse(AdUserDataAllowed()),
      TrueOrFalse(AdPersonalizationAllowed()), Describe(UsPrivacyOptOut, "n/a"));
}

const ConsentSnapshot& TarvoConsentState::Current() {
  auto& current = Global<State>().current;
  if (!current) current = Read();
  return *current;
}

bool TarvoConsentState::IsKnown() { return Global<State>().isKnown; }

ConsentSnapshot TarvoConsentState::Read() {
  try {
    Snapshot consent{.TcString = Settings::GetString(KeyTcString),
                     .PurposeConsents = Settings::GetString(KeyPurposeConsents),
                     .VendorConsents = Settings::GetString(KeyVendorConsents),
                     .AdditionalConsent = Settings::GetString(KeyAdditionalConsent),
                     .GppString = Settings::GetString(KeyGppString)};
    // Some SDKs store this number as text.
    const std::optional<int> stored = ParseInt(Settings::GetAsText(KeyGdprApplies));
    // A stored 0 or 1 decides. Anything else, such as a missing value or 2, leaves the region to
    // the SDK's status.
    consent.GdprApplies =
        stored == 0 || stored == 1 ? stored == 1 : RegionFromStatus(!consent.TcString.empty());
    consent.UsPrivacyOptOut =
        GppUsPrivacy::TryGetOptOut(consent.GppString, Settings::GetString(KeyGppSectionIds));
    return consent;
  } catch (const std::exception& error) {
    Log::Error("TarvoConsentState could not read the TCF keys: {}", error.what());
    // An empty snapshot has no region, so each permission derived from it is refused.
    return {};
  }
}

void TarvoConsentState::PublishFromDevice() {
  const Snapshot consent = Read();
  // Stored before the event is raised, so handlers that call Current() see the new answers. It is
  // replaced even when the region is unknown, in which case nobody is told.
  Global<State>().current = consent;
  if (!consent.GdprApplies) {
    return Log::Info("[TarvoSdkCheck] Consent state: known=False reason=no_consent_on_device");
  }
  // Nothing here sets this back, so a later snapshot without a region does not undo it.
  Global<State>().isKnown = true;
  Log::Info("[TarvoSdkCheck] Consent state: known=True {}", consent.ToString());
  OnConsentKnown(consent);
}

Subscription TarvoConsentState::Subscribe(const Owner& owner,
                                          std::function<void(const Snapshot&)> handler) {
  if (!handler) return {};
  // The handler is registered before the call below, so a snapshot published during that call is
  // not missed.
  const Subscription subscription = owner.On(OnConsentKnown, handler);
  if (IsKnown()) handler(Current());
  return subscription;
}

// Subscribe calls the handler at once when consent is known, so a condition that already holds
// completes the task before the wait begins. Until some snapshot meets it, the wait goes on.
Task<> TarvoConsentState::WaitFor(std::function<bool(const Snapshot&)> condition) {
  const Owner listener;
  const TaskSource<> met;
  Subscribe(listener, [=](const Snapshot& consent) {
    // Several snapshots may meet the condition, so setting the result has to tolerate repeats.
    if (condition(consent)) met.TrySetResult();
  });
  co_await met.GetTask();
}

}  // namespace pondero
