/*
 * Works out from the configured region whether consent is needed, asks for it on a card and writes
 * the reply to the settings under the ConsentKeys names. Status is derived on each call from the
 * region, the stored string and `_isUpdated`, so storing a reply is enough to change it.
 * UpdateConsentInfo has to succeed before LoadAndShowFormIfRequired can show a form, as the status
 * is not Required before that. A configured `answer` other than Ask takes the card's place and is
 * stored the same way.
 */
#include "platform/local/local_consent_sdk.h"

#include "engine/async/after.h"
#include "engine/base/app_config.h"
#include "engine/base/seam.h"
#include "engine/storage/settings.h"
#include "platform/device.h"
#include "platform/local/consent_strings.h"
#include "platform/local/sdk_start.h"
#include "platform/local/stand_in_card.h"
#include "platform/local/stand_in_texts.h"

namespace platform {
namespace {

using engine::Settings;
using Keys = ConsentKeys;

enum class Region { None, Eea, Us };
ENUM_NAMES(Region, None, Eea, Us)

enum class Reply { Ask, Accept, AnalyticsOnly, Refuse };
ENUM_NAMES(Reply, Ask, Accept, AnalyticsOnly, Refuse)

struct LocalConsentSettings {
  static constexpr std::string_view kSection = "consent";

  SdkStart start = SdkStart::Ok;
  double delay = 0;
  Region region = Region::None;
  Reply answer = Reply::Ask;
  JSON_FIELDS(start, delay, region, answer)
};

const LocalConsentSettings& Options() { return engine::Config<LocalConsentSettings>(); }

// Each region looks under its own key, so an answer stored for Eea does not count once the region
// is Us. None falls to the GPP key too, so callers check the region first.
bool HasAnswer() {
  return Settings::Has(Options().region == Region::Eea ? Keys::KeyTcString : Keys::KeyGppString);
}

void StoreEeaReply(Reply reply) {
  const bool acceptsAll = reply == Reply::Accept;
  // One digit per purpose, purpose 1 first: AnalyticsOnly grants 1, 8, 9 and 10.
  const char* purposes = acceptsAll                      ? "1111111111"
                         : reply == Reply::AnalyticsOnly ? "1000000111"
                                                         : "0000000000";
  // Position stands for vendor id, counted from 1, and the string ends at Google's. Were that id
  // 5, Accept would give 00001 and the other replies 00000.
  std::string vendors(Keys::GoogleVendorId, '0');
  if (acceptsAll) vendors.back() = '1';
  Settings::SetString(Keys::KeyTcString,
                      EncodeTcString(purposes, acceptsAll ? Keys::GoogleVendorId : 0));
  Settings::SetString(Keys::KeyPurposeConsents, purposes);
  Settings::SetString(Keys::KeyVendorConsents, vendors);
  // The id stands before `dv.` when accepted and after it otherwise: an id of 7 gives `2~7~dv.` or
  // `2~~dv.7`. The pattern is picked at run time, hence fmt::runtime.
  Settings::SetString(
      Keys::KeyAdditionalConsent,
      fmt::format(fmt::runtime(acceptsAll ? "2~{}~dv." : "2~~dv.{}"), Keys::AppLovinAtpId));
}

void Store(Reply reply) {
  if (Options().region == Region::Eea) {
    StoreEeaReply(reply);
  } else {
    // Only two outcomes exist here, so a configured AnalyticsOnly is stored as a refusal.
    Settings::SetString(Keys::KeyGppString, EncodeGppString(reply != Reply::Accept));
    Settings::SetString(Keys::KeyGppSectionIds, std::to_string(kGppUsNationalSection));
  }
  Settings::Flush();
}

struct Form {
  StandInCard::Content content;
  // Must keep the order of `content.choices`, as the card reports a choice by its index.
  std::vector<Reply> replies;  // by choice
};

// Every choice looks the same: saying no is as easy as saying yes.
Form FormOf(Region region) {
  StandInCard::Content content{.title = StandInText("consent.title"),
                               .picture = "content/stand_ins/art#privacy",
                               .footnote = StandInText("consent.footnote")};
  if (region == Region::Eea) {
    content.text = StandInText("consent.eea_text");
    content.choices = {{"acceptAll", StandInText("consent.accept_all"), "blue"},
                       {"analyticsOnly", StandInText("consent.analytics_only"), "blue"},
                       {"refuseAll", StandInText("consent.refuse_all"), "blue"}};
    return {content, {Reply::Accept, Reply::AnalyticsOnly, Reply::Refuse}};
  }
  content.text = StandInText("consent.us_text");
  content.choices = {{"allowSale", StandInText("consent.allow_sale"), "blue"},
                     {"doNotSell", StandInText("consent.do_not_sell"), "blue"}};
  return {content, {Reply::Accept, Reply::Refuse}};
}

}  // namespace

void LocalConsentSdk::Answer(Callback callback, std::optional<std::string> error) const {
  // The lambda holds copies, as the caller's arguments may be gone when it runs.
  engine::AfterRealtime(*this, 0, [=] { callback(error); });
}

void LocalConsentSdk::UpdateConsentInfo(const ConsentRequest&, Callback onDone) {
  // When this returns, onDone is not called and `_isUpdated` stays as it was.
  if (!Starts(Options().start, "consent")) return;
  engine::AfterRealtime(*this, Options().delay, [=, this] {
    // Only a regulated region needs the network. A failure leaves `_isUpdated` alone, so an answer
    // stored earlier still reads as Obtained.
    if (Options().region != Region::None && !engine::Seam<IDevice>().IsNetworkReachable()) {
      return onDone("The network cannot be reached.");
    }
    _isUpdated = true;
    Settings::SetInt(Keys::KeyGdprApplies, Options().region == Region::Eea ? 1 : 0);
    onDone(std::nullopt);
  });
}

void LocalConsentSdk::LoadAndShowFormIfRequired(Callback onDismissed) {
  if (Status() != ConsentStatus::Required) return Answer(onDismissed);
  ShowForm(false, onDismissed);
}

bool LocalConsentSdk::IsFormAvailable() const {
  return PrivacyOptions() == PrivacyOptionsRequirement::Required;
}

void LocalConsentSdk::LoadForm(Callback onLoaded) {
  if (Options().region != Region::None) return Answer(onLoaded);
  Answer(onLoaded, "This region has no consent form.");
}

void LocalConsentSdk::ShowPrivacyOptionsForm(Callback onDismissed) {
  if (Options().region == Region::None) return LoadForm(onDismissed);
  ShowForm(true, onDismissed);
}

void LocalConsentSdk::ShowForm(bool mayBeDismissed, Callback onDismissed) {
  if (Options().answer != Reply::Ask) {
    Store(Options().answer);
    return Answer(onDismissed);
  }
  Form form = FormOf(Options().region);
  // A required form must be answered; one opened from the privacy options may be left.
  form.content.closesOnEscape = mayBeDismissed;
  const auto card = StandInCard::Open(form.content);
  card->SetName("ConsentForm");
  On(card->onClosed, [=](int choice) {
    // A dismissal stores nothing, so the earlier answer stands. Otherwise the index picks the
    // reply: choice 1 is AnalyticsOnly in Eea but Refuse in Us.
    if (choice != StandInCard::kDismissed) Store(form.replies.at(choice));
    onDismissed(std::nullopt);
  });
}

bool LocalConsentSdk::CanRequestAds() const {
  return Status() == ConsentStatus::NotRequired || Status() == ConsentStatus::Obtained;
}

// A stored answer is looked for before `_isUpdated`, so a returning player is Obtained even before
// UpdateConsentInfo has run.
ConsentStatus LocalConsentSdk::Status() const {
  const bool isRegulated = Options().region != Region::None;
  if (isRegulated && HasAnswer()) return ConsentStatus::Obtained;
  if (!_isUpdated) return ConsentStatus::Unknown;
  return isRegulated ? ConsentStatus::Required : ConsentStatus::NotRequired;
}

PrivacyOptionsRequirement LocalConsentSdk::PrivacyOptions() const {
  using enum PrivacyOptionsRequirement;
  if (!_isUpdated) return Unknown;
  // Stays Required after a reply, unlike Status, so that the player can change it later.
  return Options().region == Region::None ? NotRequired : Required;
}

// Clears the keys of both regions, whichever is configured, so that no old answer returns when the
// region changes.
void LocalConsentSdk::Reset() {
  _isUpdated = false;
  for (const char* key :
       {Keys::KeyGdprApplies, Keys::KeyTcString, Keys::KeyPurposeConsents, Keys::KeyVendorConsents,
        Keys::KeyAdditionalConsent, Keys::KeyGppString, Keys::KeyGppSectionIds}) {
    Settings::Delete(key);
  }
}

}  // namespace platform
