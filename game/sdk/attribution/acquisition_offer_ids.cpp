/*
 * Keeps the id of the offer that brought the player, together with the source it came from, in
 * Settings. Candidates from labels and other callers are normalized to one GUID form, then checked
 * against the stored pair before both keys are written and the change is raised. Bind() ties it
 * together: it moves ids from older keys, listens for the fetched attribution and passes each
 * later change to the ad mediation. Reads go back to Settings, so the adapter, which writes the
 * same id key, and this class share one value.
 */
#include "game/sdk/attribution/acquisition_offer_ids.h"

#include "engine/base/global.h"
#include "engine/base/guid.h"
#include "engine/base/seam.h"
#include "engine/base/strings.h"
#include "engine/storage/settings.h"
#include "game/libs/logging/tarvo_logger.h"
#include "game/sdk/ads/adapters/max/max_context.h"
#include "game/sdk/attribution/tarvo_adjust_service.h"

namespace pondero {
namespace {

struct BindState : Owner {
  bool isBound = false;
  GuardedSubscribers<const std::string&> changed;
};

BindState& State() { return Global<BindState>(); }

// A subscriber that throws is logged here, so the error does not reach the code that stored the
// id.
void RaiseChanged(const std::string& offerId) {
  State().changed.Raise(
      [](const std::string&, const std::exception& error) {
        TarvoLogger::LogError(fmt::format(
            "[TarvoSdkCheck] AcquisitionOfferIds --> Changed subscriber threw: {}", error.what()));
      },
      offerId);
}

}  // namespace

GuardedSubscribers<const std::string&>& AcquisitionOfferIds::Changed() { return State().changed; }

std::optional<std::string> AcquisitionOfferIds::TryNormalize(std::string_view raw) {
  const std::optional<Guid> id = Guid::Parse(raw);
  if (!id || id->IsEmpty()) return std::nullopt;
  return id->ToString();
}

std::optional<std::string> AcquisitionOfferIds::TryParseCvleLabel(std::string_view clickLabel) {
  const std::string_view prefix = CVLE_LABEL_PREFIX;
  // The size test comes first so that a short label is refused before it is cut. Only the label is
  // lower-cased, so the prefix constant itself must stay in lower case: "CVLE-" followed by a GUID
  // passes, "cvle" alone does not.
  if (clickLabel.size() < prefix.size() || ToLower(clickLabel.substr(0, prefix.size())) != prefix)
    return std::nullopt;
  return TryNormalize(clickLabel.substr(prefix.size()));
}

// Normalizing on read makes stored text that is no GUID count as no id, so CanWrite() lets a known
// source write over it.
std::string AcquisitionOfferIds::OfferId() {
  return TryNormalize(Settings::GetString(OFFER_ID_KEY)).value_or("");
}

std::string AcquisitionOfferIds::Source() { return Settings::GetString(OFFER_ID_SOURCE_KEY); }

bool AcquisitionOfferIds::IsKnownSource(std::string_view source) {
  return source == SOURCE_LABEL || source == SOURCE_SERVER || source == SOURCE_SUMMARY;
}

// With an id stored from "summary", "label" and "server" may replace it but a second "summary" may
// not. An id stored with an empty source is kept against all of them, since only "summary" gives
// way.
bool AcquisitionOfferIds::CanWrite(const std::string& storedId, const std::string& storedSource,
                                   const std::string& source) {
  if (storedId.empty()) return true;
  if (source == SOURCE_SUMMARY) return false;
  return storedSource == SOURCE_SUMMARY;
}

// False means nothing was written, which includes offering the same id again from a source that
// may not replace it. Both keys are written before the event, so subscribers that read back see
// the new pair.
bool AcquisitionOfferIds::TrySet(const std::string& offerId, const std::string& source) {
  const std::optional<std::string> id = TryNormalize(offerId);
  if (!id || !IsKnownSource(source) || !CanWrite(OfferId(), Source(), source)) return false;
  Settings::SetString(OFFER_ID_KEY, *id);
  Settings::SetString(OFFER_ID_SOURCE_KEY, source);
  RaiseChanged(*id);
  return true;
}

bool AcquisitionOfferIds::ClearSummarySourced() {
  if (Source() != SOURCE_SUMMARY) return false;
  // Read before the keys go, because it decides whether there is a removal to announce. A summary
  // source with no valid id beside it is still deleted, but without an event and with false as the
  // result.
  const bool hadId = !OfferId().empty();
  Settings::Delete(OFFER_ID_KEY);
  Settings::Delete(OFFER_ID_SOURCE_KEY);
  if (hadId) RaiseChanged("");
  return hadId;
}

bool AcquisitionOfferIds::ApplyClickLabel(const std::string& clickLabel) {
  try {
    const std::optional<std::string> id = TryParseCvleLabel(clickLabel);
    if (!id) return false;
    // The attribution layer stores a label's id without a source; the label is that source.
    if (OfferId() == *id && Source().empty()) {
      // TrySet() would refuse here, as an id is already stored and its source is not "summary".
      // Only the source is filled in, and the event is raised although the id stays the same.
      Settings::SetString(OFFER_ID_SOURCE_KEY, SOURCE_LABEL);
      RaiseChanged(*id);
      return true;
    }
    return TrySet(*id, SOURCE_LABEL);
  } catch (const std::exception& error) {
    TarvoLogger::LogError(
        fmt::format("[TarvoSdkCheck] AcquisitionOfferIds --> click label: {}", error.what()));
    return false;
  }
}

void AcquisitionOfferIds::ApplyAttribution(const platform::Attribution* attribution) {
  ApplyClickLabel(attribution ? attribution->clickLabel : "");
}

void AcquisitionOfferIds::Bind() {
  BindState& state = State();
  // A second call would subscribe twice, so only the first one gets past this line.
  if (std::exchange(state.isBound, true)) return;
  if (const std::string kept = Settings::GetString(KitOfferIdKey); !kept.empty()) {
    const std::optional<std::string> id = TryNormalize(kept);
    // An id already under the current key wins over the old one. The old keys are deleted in
    // either case, so this step finds nothing on the next run.
    if (OfferId().empty() && id) {
      Settings::SetString(OFFER_ID_KEY, *id);
      Settings::SetString(OFFER_ID_SOURCE_KEY, Settings::GetString(KitSourceKey));
    }
    Settings::Delete(KitOfferIdKey);
    Settings::Delete(KitSourceKey);
    Settings::Flush();
  }
  state.On(TarvoAdjustService::OnAttributionInfoFetched,
           [](const platform::Attribution& attribution) { ApplyAttribution(&attribution); });
  state.changed.Add("StampMax", StampMax);
  // Moving the old keys raises no event, and an id from an earlier run raises none either, so the
  // stored id is stamped once by hand.
  if (const std::string id = OfferId(); !id.empty()) StampMax(id);
}

// Also runs with empty text after a removal, which overwrites the parameter sent before. Without a
// wired mediation SDK it does nothing.
void AcquisitionOfferIds::StampMax(const std::string& offerId) {
  if (IsWired<platform::IMediationSdk>())
    MediationSdk().SetParameter(MAX_OFFER_ID_PARAMETER, offerId);
}

}  // namespace pondero
