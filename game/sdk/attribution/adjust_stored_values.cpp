// The side of AdjustAdapter that keeps the attribution and the device ids.
#include "engine/async/task_source.h"
#include "engine/async/wait.h"
#include "engine/base/seam.h"
#include "engine/base/strings.h"
#include "engine/storage/settings.h"
#include "game/libs/logging/tarvo_logger.h"
#include "game/sdk/attribution/acquisition_offer_ids.h"
#include "game/sdk/attribution/adjust_adapter.h"
#include "game/sdk/consent/tarvo_consent_state.h"

namespace pondero {
namespace {

// Ten tries with a pause after each, the last included, so giving up takes at least 20 units of
// delay.
constexpr int kIdAttempts = 10;
constexpr double kIdRetryDelay = 2;

struct Fallback {
  std::function<std::string()> offerId;
};

// An unset fallback and one that throws both give empty text, so OfferIdInfo() can be called at
// any time, even from logging.
std::string GetFallbackOfferId() {
  try {
    const auto& fallback = AdjustAdapter::OfferIdFallback();
    return fallback ? fallback() : "";
  } catch (const std::exception& error) {
    TarvoLogger::LogError(fmt::format(
        "[TarvoSdkCheck] AdjustService --> OfferIdFallback exception : {}", error.what()));
    return "";
  }
}

using Sdk = platform::IAttributionSdk;

// Turns the SDK's callback getters into a task. It completes only when the callback is called;
// there is no timeout here.
Task<std::string> Ask(void (Sdk::*getter)(Sdk::TextCallback)) {
  const TaskSource<std::string> answer;
  (Seam<Sdk>().*getter)([answer](const std::string& id) { answer.TrySetResult(id); });
  return answer.GetTask();
}

}  // namespace

std::string AdjustAdapter::NetworkInfo() {
  return Settings::GetString(AdjustPpKeyNetwork, "TarvoUnknownNetwork");
}

std::string AdjustAdapter::CampaignInfo() {
  return Settings::GetString(AdjustPpKeyCampaign, "TarvoUnknownCampaign");
}

std::string AdjustAdapter::TrackerNameInfo() {
  return Settings::GetString(AdjustPpKeyTrackerName, "TarvoUnknownTrackerName");
}

// The fallback is asked on each call and its answer is not stored, so an id that is stored later
// takes over.
std::string AdjustAdapter::OfferIdInfo() {
  const std::string stored = Settings::GetString(AdjustPpKeyOfferId);
  return stored.empty() ? GetFallbackOfferId() : stored;
}

// Tests for the key, not for its text: an attribution with an empty network name is also kept and
// blocks later ones.
bool AdjustAdapter::HasNetworkInfo() { return Settings::Has(AdjustPpKeyNetwork); }
bool AdjustAdapter::HasOfferIdInfo() { return Settings::Has(AdjustPpKeyOfferId); }

// Returned by reference so that callers can assign the function as well as call it.
std::function<std::string()>& AdjustAdapter::OfferIdFallback() {
  return Global<Fallback>().offerId;
}

// The first attribution holds for the life of the install.
void AdjustAdapter::CacheAttributionInfos(const Attribution& attribution) {
  // The network key stands for all three values, so they always come from the same attribution.
  // The name loses "Installs" and its spaces: "Some Network Installs" is stored as "SomeNetwork".
  if (!HasNetworkInfo()) {
    Settings::SetString(AdjustPpKeyNetwork,
                        ReplaceAll(ReplaceAll(attribution.network, "Installs", ""), " ", ""));
    Settings::SetString(AdjustPpKeyCampaign, attribution.campaign);
    Settings::SetString(AdjustPpKeyTrackerName, attribution.trackerName);
  }
  // Only a label that names an offer: anything else would be sent on as if it did.
  if (const std::optional<std::string> offerId =
          AcquisitionOfferIds::TryParseCvleLabel(attribution.clickLabel);
      !HasOfferIdInfo() && offerId) {
    // Written without a source. AcquisitionOfferIds adds "label" when it hears of the attribution,
    // and relies on finding the source empty. As this key has its own check, an offer id can still
    // be added when the network is already stored.
    Settings::SetString(AdjustPpKeyOfferId, *offerId);
  }
  TarvoLogger::Log(fmt::format(
      "[TarvoSdkCheck] AdjustService --> LogAttribution() attribution is set.NetworkInfo: {}, "
      "CampaignInfo: {}, TrackerNameInfo: {}, OfferIdInfo: {}",
      NetworkInfo(), CampaignInfo(), TrackerNameInfo(), OfferIdInfo()));
}

// Overwrites whatever is stored. Since the network key then exists, a real attribution that
// arrives later no longer changes these three values.
void AdjustAdapter::SetTestAttribution() {
  Settings::SetString(AdjustPpKeyNetwork, "Tarvo_Test_Network");
  Settings::SetString(AdjustPpKeyCampaign, "Tarvo_Test_Campaign");
  Settings::SetString(AdjustPpKeyTrackerName, "Tarvo_Test_TrackerName");
  Settings::Flush();
}

std::string AdjustAdapter::AdjustAdId() { return Settings::GetString(AdjustAdIdPpKey); }
std::string AdjustAdapter::AdjustIdfv() { return Settings::GetString(AdjustIdfvPpKey); }

// Consent that is not yet known counts as refused.
bool AdjustAdapter::AreDeviceIdentifiersAllowed() {
  return TarvoConsentState::IsKnown() && TarvoConsentState::Current().AnalyticsAllowed();
}

AdjustAdapter::IdTask AdjustAdapter::GetCachedOrFetchAdjustIdAsync() {
  // A stored id is returned without asking the SDK, so it stays the same across runs. Empty text
  // is never stored, which leaves the next call free to ask again.
  if (const std::string stored = AdjustAdId(); !stored.empty()) co_return stored;
  for (int attempt = 0; attempt < kIdAttempts; ++attempt) {
    if (const std::string id = co_await Ask(&Sdk::GetDeviceId); !id.empty()) {
      Settings::SetString(AdjustAdIdPpKey, id);
      co_return id;
    }
    co_await DelayRealtime(kIdRetryDelay);
  }
  TarvoLogger::LogError("AdjustAdId could not be retrieved after retries.");
  // Empty text rather than no value, since consent is not what withheld the id.
  co_return "";
}

// Only iOS has a vendor id.
AdjustAdapter::IdTask AdjustAdapter::GetCachedOrFetchAdjustIdfvAsync() { co_return ""; }

AdjustAdapter::IdTask AdjustAdapter::GetVendorIdAsync() {
  // Consent is checked on each call and the id is not stored, so a withdrawal takes effect with
  // the next request.
  if (AreDeviceIdentifiersAllowed()) co_return co_await Ask(&Sdk::GetAdvertisingId);
  TarvoLogger::Log("[TarvoSdkCheck] Adjust advertising id: shared=False reason=no_consent_or_att");
  co_return std::nullopt;
}

}  // namespace pondero
