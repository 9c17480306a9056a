/*
 * Builds the list of stored keys from three tables: the manager's, the kit's own and those the
 * game owns. Own and Host fix the columns that rows of one kind share, so a row in the tables
 * names just its key and, for the game's, its owner. Each table is built on first use and handed
 * out by reference.
 */
#include "game/cashlink/kit/cash_link_kit_keys.h"

#include "game/cashlink/attribution/acquisition_store.h"
#include "game/cashlink/attribution/cvle_attribution_core.h"

namespace pondero::TemplateCashLinkKeys {

// The comparison is of text, not of pointers. The header repeats each key as its own literal, so
// changing one side alone stops the build instead of listing a key that nothing stores.
static_assert(std::string_view(AcquisitionOfferId) == KitCvleAcquisitionStore::OfferIdKey);
static_assert(std::string_view(AcquisitionSource) == KitCvleAcquisitionStore::SourceKey);
static_assert(std::string_view(AcquisitionVerdict) == CvleAttributionCore::VerdictKey);
static_assert(std::string_view(AcquisitionLastLookup) == CvleAttributionCore::LastLookupKey);

CashLinkKeyInfo Own(const std::string& key) {
  return {key,  CashLinkKeyScope::Install,          AttributionOwner, false,
          true, CashLinkQaResetGroups::Attribution, "none",           IntroducedIn};
}

CashLinkKeyInfo Host(const std::string& pattern, const std::string& owner) {
  return {pattern, CashLinkKeyScope::Install, owner, true, false, "", "none", IntroducedIn};
}

const std::vector<CashLinkKeyInfo>& Template() {
  static const std::vector<CashLinkKeyInfo> rows{Own(AcquisitionOfferId), Own(AcquisitionSource),
                                                 Own(AcquisitionVerdict),
                                                 Own(AcquisitionLastLookup)};
  return rows;
}

const std::vector<CashLinkKeyInfo>& External() {
  static const std::vector<CashLinkKeyInfo> rows{
      Host("Adj_OfferId_Info", AdjustOwner),  Host("Adj_Network_Info", AdjustOwner),
      Host("Adj_Campaign_Info", AdjustOwner), Host("Adj_TrackerName_Info", AdjustOwner),
      Host("AdjustAdId", AdjustOwner),        Host("auth client token and user files", AuthOwner)};
  return rows;
}

const std::vector<CashLinkKeyInfo>& All() {
  // The lambda runs once, on the first call, and copies all three tables; later calls return the
  // same rows.
  static const std::vector<CashLinkKeyInfo> rows = [] {
    std::vector<CashLinkKeyInfo> all = CashLinkKeys::Module();
    all.insert(all.end(), Template().begin(), Template().end());
    all.insert(all.end(), External().begin(), External().end());
    return all;
  }();
  return rows;
}

}  // namespace pondero::TemplateCashLinkKeys
