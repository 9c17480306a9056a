#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/async/task.h"
#include "engine/base/event.h"
#include "game/libs/prelude.h"
#include "platform/consent_sdk.h"

namespace pondero {

// The player's answers as the consent SDK has stored them. Every flag is true outside the GDPR
// region, and false while the region is unknown.
class ConsentSnapshot {
 public:
  std::optional<bool> GdprApplies;
  std::string TcString;
  std::string PurposeConsents;  // Character n, from 1, is '1' where purpose n is consented.
  std::string VendorConsents;
  std::string AdditionalConsent;
  std::string GppString;
  std::optional<bool> UsPrivacyOptOut;

  bool HasPurposeConsent(int purpose) const;
  bool HasVendorConsent(int vendorId) const;
  bool HasAdditionalConsent(int atpId) const;

  bool AnalyticsAllowed() const;
  bool AdStorageAllowed() const;
  bool AdUserDataAllowed() const;
  bool AdPersonalizationAllowed() const;
  // Without a value the mediation SDK is told nothing.
  std::optional<bool> AppLovinHasUserConsent() const;

  std::string ToString() const;

 private:
  bool Allows(bool insideGdpr) const { return GdprApplies && (!*GdprApplies || insideGdpr); }
};

// Reads the answers back from the device and announces them.
class TarvoConsentState : public platform::ConsentKeys {
 public:
  using Snapshot = ConsentSnapshot;

  // For every published snapshot whose region is known.
  static inline IsolatedEvent<const Snapshot&> OnConsentKnown;

  static const Snapshot& Current();
  // True from the first such snapshot on.
  static bool IsKnown();
  static void PublishFromDevice();
  static Snapshot Read();

  // As OnConsentKnown, but a late subscriber is called at once.
  static Subscription Subscribe(const Owner& owner, std::function<void(const Snapshot&)> handler);
  static void Unsubscribe(const Owner& owner) { OnConsentKnown.Unsubscribe(owner); }
  // Ends as soon as the known consent meets the condition.
  static Task<> WaitFor(std::function<bool(const Snapshot&)> condition);
};

}  // namespace pondero
