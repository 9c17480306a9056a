/*
 * Defines the ports through which the cash link reaches the game, each with an id and a fallback
 * that stands in until the game fills it. The table in All ties each port to its kind, providers
 * and popup mode; the queries for required and unfilled ports, the kind lookup and the reset all
 * walk that table. SeamWarnings keeps a failing port from flooding the log by reporting each key
 * once.
 */
#include "game/cashlink/kit/port_seams.h"

#include <set>

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "game/core/localization/font_localizer.h"

namespace pondero {
namespace {

constexpr const char* kCoinvale = "coinvale";
constexpr const char* kBoth = "coinvale, freecash";

// One set serves both Once overloads and OnceError, so a key used by one of them silences the
// others until Clear. Being a function-local static, it is built on first use and does not depend
// on the order in which globals are initialised.
std::set<std::string>& Warned() {
  static std::set<std::string> warned;
  return warned;
}

std::function<void(const std::string&)>& Sink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}

// Kept apart from Warned, so SeamWarnings::Clear leaves it alone; ResetAll empties both.
std::set<std::string>& AppOpenWarned() {
  static std::set<std::string> warned;
  return warned;
}

// Nothing is logged when the port is built, just when the fallback is first called. The closure
// holds its own copy of the id, so suppress and release each get one warning.
PortSeams::Callback WarnUnfilledAppOpen(std::string id) {
  return [id] {
    if (AppOpenWarned().insert(id).second)
      Log::Warning("[CashLink] {} is unfilled: no app-open ad handling for the linking flow", id);
  };
}

template <class T>
T Nothing() {
  return T();
}

}  // namespace

// "coinvale, freecash" gives two ids, the blank after the comma being trimmed. Empty pieces are
// dropped, so an empty string gives an empty list, which AppliesTo reads as a port for every
// provider.
std::vector<std::string> PortSeamAttribute::ProviderIds() const {
  std::vector<std::string> ids;
  for (const std::string& piece : Split(Providers, ',')) {
    std::string id(Trim(piece));
    if (!id.empty()) ids.push_back(std::move(id));
  }
  return ids;
}

// A port without a mode applies in all modes; one marked "kit" does not apply when the mode is
// "game".
bool PortSeamAttribute::AppliesToUi(const std::string& mode) const {
  return !UiMode || *UiMode == mode;
}

// One shared provider is enough: a port for "coinvale, freecash" applies when just freecash is
// declared, while a coinvale port does not. A null or empty declared list means no filter, not no
// providers, so each port then applies.
bool PortSeamAttribute::AppliesTo(const std::vector<std::string>* declared) const {
  const std::vector<std::string> mine = ProviderIds();
  if (!declared || declared->empty() || mine.empty()) return true;
  for (const std::string& id : *declared) {
    if (std::ranges::find(mine, id) != mine.end()) return true;
  }
  return false;
}

namespace PortSeams {

PortSeam<std::function<std::optional<std::string>()>> RcRead{
    "RC.Read", [] { return std::optional<std::string>(); }};
PortSeam<std::function<void(Callback)>> RcOnReady{"RC.OnReady", [](Callback) {}};
PortSeam<std::function<bool()>> AuthIsAuthenticated{"AUTH.IsAuthenticated", [] { return false; }};
PortSeam<std::function<void(Callback)>> AuthSubscribe{"AUTH.Subscribe", [](Callback) {}};
PortSeam<std::function<std::string()>> AuthAccountId{"AUTH.AccountId", Nothing<std::string>};
PortSeam<std::function<Task<std::string>()>> AdjDeviceId{
    "ADJ.DeviceId", []() -> Task<std::string> { co_return std::string(); }};
PortSeam<std::function<int()>> LevelReached{"LEVEL.Reached", [] { return 0; }};
// Warns on each call, unlike the app-open fallbacks, because every call is a separate amount the
// player does not get.
PortSeam<std::function<void(int)>> RewardGrant{"REWARD.Grant", [](int amount) {
                                                 Log::Warning(
                                                     "[CashLink] REWARD.Grant is unfilled: {} not "
                                                     "granted",
                                                     amount);
                                               }};
PortSeam<std::function<void(const std::string&, const CashLinkEventPairs&)>> LogEvent{
    "LOG.Event", [](const std::string&, const CashLinkEventPairs&) {}};
PortSeam<
    std::function<void(const Ref<Object>&, const std::string&, const std::vector<std::string>&)>>
    L10nSetText{"L10N.SetText",
                [](const Ref<Object>& label, const std::string& key,
                   const std::vector<std::string>&) { ShowTranslation(label, key); }};
PortSeam<std::function<Ref<Object>()>> UiCanvas{"UI.Canvas", [] { return Ref<Object>(); }};
PortSeam<std::function<void(bool)>> HomeSlotVisibility{"HOME.SlotVisibility", [](bool) {}};
PortSeam<Callback> AppOpenSuppress{"APPOPEN.Suppress", WarnUnfilledAppOpen("APPOPEN.Suppress")};
PortSeam<Callback> AppOpenRelease{"APPOPEN.Release", WarnUnfilledAppOpen("APPOPEN.Release")};
PortSeam<std::function<std::string()>> CvleClaimUrl{"CVLE.ClaimUrl", Nothing<std::string>};
PortSeam<std::function<Task<bool>()>> CvleIpLegitimate{"CVLE.IpLegitimate",
                                                       []() -> Task<bool> { co_return false; }};
PortSeam<std::function<Task<bool>()>> CvlePartnerOfferExists{
    "CVLE.PartnerOfferExists", []() -> Task<bool> { co_return false; }};
PortSeam<std::function<Task<ClaimSummaryRows>()>> CvleClaimSummary{
    "CVLE.ClaimSummary", []() -> Task<ClaimSummaryRows> { co_return std::nullopt; }};
PortSeam<std::function<Task<std::optional<Guid>>(std::string)>> CvleOfferIdByDevice{
    "CVLE.OfferIdByDevice",
    [](std::string) -> Task<std::optional<Guid>> { co_return std::nullopt; }};
// The prefilled ports have fallbacks that work as they stand, such as the system clock here, so
// they are never reported as unfilled.
PortSeam<std::function<DateTime()>> TimeUtcNow{"TIME.UtcNow", [] { return DateTime::UtcNow(); }};
PortSeam<std::function<bool()>> NetHasInternet{"NET.HasInternet", [] { return true; }};
PortSeam<std::function<bool()>> UiIsPopupActive{"UI.IsPopupActive", [] { return false; }};
PortSeam<std::function<std::string()>> L10nGameName{"L10N.GameName",
                                                    [] { return std::string("Pondero"); }};
PortSeam<std::function<bool()>> AttrIsAttributed{"ATTR.IsAttributed", [] { return false; }};
PortSeam<std::function<Task<std::optional<std::vector<bool>>>()>> CvleRedeemedFlags{
    "CVLE.RedeemedFlags",
    []() -> Task<std::optional<std::vector<bool>>> { co_return std::nullopt; }};
PortSeam<std::function<AttributionRead()>> AdjAttribution{"ADJ.Attribution",
                                                          Nothing<AttributionRead>};
PortSeam<std::function<std::shared_ptr<ICvleAcquisitionStore>()>> CvleAcquisitionStore{
    "CVLE.AcquisitionStore", [] { return std::shared_ptr<ICvleAcquisitionStore>(); }};
// The fallback answers yes, so leaving this optional port unfilled does not by itself rule an
// identity out.
PortSeam<std::function<bool()>> CvleIdentityUsable{"CVLE.IdentityUsable", [] { return true; }};
PortSeam<std::function<void(Callback)>> AuthAccountChanged{"AUTH.AccountChanged", [](Callback) {}};
// Follows whatever the legitimacy port holds at the time of the call.
PortSeam<std::function<Task<IpVerdict>()>> CvleIpVerdict{
    "CVLE.IpVerdict", []() -> Task<IpVerdict> {
      // With neither port filled this yields legitimate false and completed true: a finished check
      // with a negative answer, not a check that could not be made.
      co_return IpVerdict{.legitimate = co_await CvleIpLegitimate.Value(), .completed = true};
    }};
PortSeam<std::function<bool()>> HostHoldConfirmations{"HOST.HoldConfirmations",
                                                      [] { return false; }};
PortSeam<std::function<std::shared_ptr<ICashLinkUIHost>()>> UiHost{
    "UI.Host", [] { return std::shared_ptr<ICashLinkUIHost>(); }};

// A port without a row here is missed by RequiredFor, Unfilled, KindOf and ResetAll. Rows point at
// the ports above without owning them, and their order is the order in which ids are reported.
const std::vector<Entry>& All() {
  using enum PortSeamKind;
  // The mode is the last parameter, so a row that sets it must spell out the version too, even
  // when that is the default "1.0.0".
  const auto row = [](ISeamSlot& seam, PortSeamKind kind, const char* providers,
                      const char* since = "1.0.0", std::optional<std::string> ui = {}) {
    return Entry{{seam.Id(), kind, providers, since, std::move(ui)}, &seam};
  };
  static const std::vector<Entry> all{
      row(RcRead, Required, ""),
      row(RcOnReady, Required, ""),
      row(AuthIsAuthenticated, Required, ""),
      row(AuthSubscribe, Required, ""),
      row(AuthAccountId, Required, ""),
      row(AdjDeviceId, Required, kBoth),
      row(LevelReached, Required, ""),
      row(RewardGrant, Required, ""),
      row(LogEvent, Required, ""),
      row(L10nSetText, Required, ""),
      row(UiCanvas, Required, "", "1.0.0", "kit"),
      row(HomeSlotVisibility, Required, "", "1.0.0", "kit"),
      row(AppOpenSuppress, Required, ""),
      row(AppOpenRelease, Required, "freecash"),
      row(CvleClaimUrl, Required, kCoinvale, "2.0.0"),
      row(CvleIpLegitimate, Required, kCoinvale, "2.0.0"),
      row(CvlePartnerOfferExists, Required, kCoinvale, "2.0.0"),
      row(CvleClaimSummary, Required, kCoinvale, "4.0.0"),
      row(CvleOfferIdByDevice, Required, kCoinvale, "4.0.0"),
      row(TimeUtcNow, Prefilled, ""),
      row(NetHasInternet, Prefilled, ""),
      row(UiIsPopupActive, Prefilled, ""),
      row(L10nGameName, Prefilled, ""),
      row(AttrIsAttributed, Optional, ""),
      row(CvleRedeemedFlags, Optional, kCoinvale, "2.0.0"),
      row(AdjAttribution, Optional, kCoinvale, "4.0.0"),
      row(CvleAcquisitionStore, Optional, kCoinvale, "4.0.0"),
      row(CvleIdentityUsable, Optional, kCoinvale, "4.0.0"),
      row(AuthAccountChanged, Optional, "", "4.0.0"),
      row(CvleIpVerdict, Optional, kCoinvale, "4.0.0"),
      row(HostHoldConfirmations, Optional, "", "4.0.0"),
      row(UiHost, Required, "", "4.1.0", "game"),
  };
  return all;
}

// With "game", UI.Host is required, while UI.Canvas and HOME.SlotVisibility, both marked "kit",
// are not.
std::string DeclaredUiMode() { return "game"; }

// A port must pass all three tests: kind, provider and mode. For {freecash} in mode "game" the
// result includes APPOPEN.Release and UI.Host, but not CVLE.ClaimUrl, which is for coinvale, nor
// UI.Canvas, which is for "kit".
std::vector<std::string> RequiredFor(const std::vector<std::string>& declared,
                                     const std::string& mode) {
  std::vector<std::string> ids;
  for (const auto& [attribute, seam] : All()) {
    if (attribute.Kind == PortSeamKind::Required && attribute.AppliesTo(&declared) &&
        attribute.AppliesToUi(mode))
      ids.push_back(attribute.Id);
  }
  return ids;
}

// Starts from the required ids and looks each one up again to reach its slot, so optional and
// prefilled ports never appear. Ids are unique in the table, so each is listed at most once.
std::vector<std::string> Unfilled(const std::vector<std::string>& declared,
                                  const std::string& mode) {
  std::vector<std::string> ids;
  for (const std::string& id : RequiredFor(declared, mode)) {
    for (const auto& [attribute, seam] : All()) {
      if (attribute.Id == id && !seam->IsFilled()) ids.push_back(id);
    }
  }
  return ids;
}

// Names both providers, so the ports bound to either one are checked as well.
std::vector<std::string> Unfilled() { return Unfilled({"freecash", "coinvale"}, DeclaredUiMode()); }

// The match is exact, and an id that is not in the table gives nullopt rather than a default kind.
std::optional<PortSeamKind> KindOf(const std::string& id) {
  for (const auto& [attribute, seam] : All()) {
    if (attribute.Id == id) return attribute.Kind;
  }
  return std::nullopt;
}

// Clears both sets of warnings along with the ports, so a port left unfilled afterwards warns
// again. The error sink goes too, through SeamWarnings::Clear.
void ResetAll() {
  for (const auto& [attribute, seam] : All()) seam->Reset();
  AppOpenWarned().clear();
  SeamWarnings::Clear();
}

}  // namespace PortSeams

namespace SeamWarnings {

// A repeat of the same id returns before both the log and the sink, even if the error differs. A
// sink set after a port's first failure therefore hears nothing of that port until Clear.
void Once(const std::string& seamId, const std::exception& error) {
  if (!Warned().insert(seamId).second) return;
  Log::Warning("[CashLink] {} threw: {}", seamId, error.what());
  // The sink may be unset, and calling an empty std::function would throw.
  if (Sink()) Sink()(seamId);
}

void Once(const std::string& key, const std::string& message) {
  // The message is passed as an argument, not as the format, so braces inside it are not taken for
  // placeholders.
  if (Warned().insert(key).second) Log::Warning("{}", message);
}

// Shares its keys with the warnings: if the key has already been warned about, the error is not
// logged.
void OnceError(const std::string& key, const std::string& message) {
  if (Warned().insert(key).second) Log::Error("{}", message);
}

// Forgets the sink as well as the keys, so whoever needs error reports has to call SetErrorSink
// again.
void Clear() {
  Warned().clear();
  Sink() = nullptr;
}

// Holds a single sink: a new one replaces the last, and an empty function turns reporting off.
void SetErrorSink(std::function<void(const std::string&)> sink) { Sink() = std::move(sink); }

}  // namespace SeamWarnings
}  // namespace pondero
