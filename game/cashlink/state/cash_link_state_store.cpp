/*
 * Reads and writes the cash link's flags, click times, scope lists and show history through one
 * storage object. Flag and click writes go to each namespace that WriteNamespaces returns;
 * ReadFlag and ClickedAtUtc look in the account's own namespace first and then, for the legacy
 * owner, in the device's. An empty account stands for the device namespace throughout. Setters
 * change their keys first and flush once at the end, unless the caller asks to flush itself.
 */
#include "game/cashlink/state/cash_link_state_store.h"

#include <algorithm>
#include <charconv>

#include "engine/base/error.h"
#include "engine/base/strings.h"
#include "game/cashlink/state/cash_link_keys.h"

namespace pondero {
namespace {

constexpr char kScopeSeparator = '\n';
// FieldKey cuts off as many characters as this text has, so it must stay equal to Root.
constexpr std::string_view kRootText = "tarvo.cashLink.";

std::vector<std::string> SplitScopes(const std::string& text) {
  std::vector<std::string> scopes;
  for (std::string& part : Split(text, kScopeSeparator)) {
    // Empty parts and repeats are dropped and the first-seen order is kept: the parts a, empty, b,
    // a give a, b.
    if (!part.empty() && std::ranges::find(scopes, part) == scopes.end())
      scopes.push_back(std::move(part));
  }
  return scopes;
}

}  // namespace

CashLinkStateStore::CashLinkStateStore(std::shared_ptr<ICashLinkStorage> storage)
    : _storage(std::move(storage)) {
  if (!_storage) throw ArgumentError("storage: a storage is required");
}

std::string CashLinkStateStore::Key(const std::string& providerId, const std::string& scope,
                                    const std::string& field) {
  return scope.empty() ? Root + providerId + "." + field
                       : Root + providerId + "." + scope + "." + field;
}

std::string CashLinkStateStore::AccountSegment(const std::string& account) {
  std::string segment = account;
  // A dot would split the id into further key segments, so "a.b" becomes "a_b" and fills the
  // single "<id>" segment of the account rows.
  std::ranges::replace(segment, '.', '_');
  return segment;
}

std::string CashLinkStateStore::FieldKey(const std::string& account, const std::string& providerId,
                                         const std::string& scope, const std::string& field) {
  const std::string device = Key(providerId, scope, field);
  if (account.empty()) return device;
  // The device root is cut off and the account root put in front: for account "a.b",
  // "tarvo.cashLink.p.linked" becomes "tarvo.cashLink.acct.a_b.p.linked".
  return AccountRoot + AccountSegment(account) + "." + device.substr(kRootText.size());
}

std::vector<std::string> CashLinkStateStore::WriteNamespaces(const std::string& account) {
  if (account.empty()) return {""};
  // The legacy owner's two copies must be written and cleared together, because ReadFlag accepts
  // either one.
  if (IsLegacyOwner(account)) return {account, ""};
  return {account};
}

bool CashLinkStateStore::ReadFlag(const std::string& account, const std::string& providerId,
                                  const std::string& scope, const std::string& field) {
  // Only the value 1 counts as set, and a missing key reads as 0. The second lookup serves the
  // legacy owner, whose flags may exist only under device keys.
  if (_storage->GetInt(FieldKey(account, providerId, scope, field), 0) == 1) return true;
  return !account.empty() && IsLegacyOwner(account) &&
         _storage->GetInt(Key(providerId, scope, field), 0) == 1;
}

void CashLinkStateStore::WriteFlag(const std::string& account, const std::string& providerId,
                                   const std::string& scope, const std::string& field, bool save) {
  for (const std::string& space : WriteNamespaces(account)) {
    _storage->SetInt(FieldKey(space, providerId, scope, field), 1);
    AppendScope(space, providerId, scope);
  }
  if (save) _storage->Save();
}

void CashLinkStateStore::AppendScope(const std::string& account, const std::string& providerId,
                                     const std::string& scope) {
  // State without a scope gets no entry in the list, so WrittenScopes cannot report it.
  if (scope.empty()) return;
  const std::string key = FieldKey(account, providerId, "", "scopes");
  const std::string old = _storage->GetString(key, "");
  const std::vector<std::string> parts = Split(old, kScopeSeparator);
  // A known scope ends the call, so repeated writes do not grow the list; a new one goes at the
  // end, after a newline.
  if (std::ranges::find(parts, scope) != parts.end()) return;
  _storage->SetString(key, old.empty() ? scope : old + kScopeSeparator + scope);
}

bool CashLinkStateStore::IsLinked(const std::string& p, const std::string& s,
                                  const std::string& a) {
  return ReadFlag(a, p, s, "linked");
}
bool CashLinkStateStore::WasLinkClicked(const std::string& p, const std::string& s,
                                        const std::string& a) {
  return ReadFlag(a, p, s, "clicked");
}
bool CashLinkStateStore::IsRewardGranted(const std::string& p, const std::string& s,
                                         const std::string& a) {
  return ReadFlag(a, p, s, "rewardGranted");
}
void CashLinkStateStore::SetLinked(const std::string& p, const std::string& s, const std::string& a,
                                   bool save) {
  WriteFlag(a, p, s, "linked", save);
}
void CashLinkStateStore::SetRewardGranted(const std::string& p, const std::string& s,
                                          const std::string& a, bool save) {
  WriteFlag(a, p, s, "rewardGranted", save);
}

void CashLinkStateStore::SetLinkClicked(const std::string& providerId, const std::string& scope,
                                        const std::string& account, DateTime clickedAtUtc) {
  for (const std::string& space : WriteNamespaces(account)) {
    _storage->SetInt(FieldKey(space, providerId, scope, "clicked"), 1);
    _storage->SetString(FieldKey(space, providerId, scope, "clickedAtUtc"),
                        std::to_string(clickedAtUtc.Ticks()));
    AppendScope(space, providerId, scope);
  }
  _storage->Save();
}

std::optional<DateTime> CashLinkStateStore::ClickedAtUtc(const std::string& providerId,
                                                         const std::string& scope,
                                                         const std::string& account) {
  // The two times are not compared: a readable time of the account wins, whether the device's is
  // earlier or later.
  if (auto own = ReadTicks(FieldKey(account, providerId, scope, "clickedAtUtc"))) return own;
  if (!account.empty() && IsLegacyOwner(account))
    return ReadTicks(Key(providerId, scope, "clickedAtUtc"));
  return std::nullopt;
}

void CashLinkStateStore::StampClick(const std::string& providerId, const std::string& scope,
                                    const std::string& account, DateTime utc) {
  for (const std::string& space : WriteNamespaces(account))
    _storage->SetString(FieldKey(space, providerId, scope, "clickedAtUtc"),
                        std::to_string(utc.Ticks()));
  _storage->Save();
}

void CashLinkStateStore::ClearLinkAndClick(const std::string& providerId, const std::string& scope,
                                           const std::string& account) {
  // For the legacy owner the device copy has to go too, or ReadFlag would still find the link
  // there. The reward flag and the scope list stay, so a granted reward remains on record after
  // unlinking.
  for (const std::string& space : WriteNamespaces(account)) {
    for (const char* field : {"linked", "clicked", "clickedAtUtc"})
      _storage->DeleteKey(FieldKey(space, providerId, scope, field));
  }
  _storage->Save();
}

std::vector<std::string> CashLinkStateStore::WrittenScopes(const std::string& providerId,
                                                           const std::string& account) {
  return SplitScopes(_storage->GetString(FieldKey(account, providerId, "", "scopes"), ""));
}

bool CashLinkStateStore::IsInfoShown(const std::string& providerId) {
  return _storage->GetInt(Key(providerId, "", "infoShown"), 0) == 1;
}

void CashLinkStateStore::SetInfoShown(const std::string& providerId) {
  _storage->SetInt(Key(providerId, "", "infoShown"), 1);
  _storage->Save();
}

void CashLinkStateStore::SetOrDelete(const char* key, const std::string& value) {
  // An empty value removes the key. The getters read a missing key as "", so both mean that no
  // account is stored.
  value.empty() ? _storage->DeleteKey(key) : _storage->SetString(key, value);
  _storage->Save();
}

std::string CashLinkStateStore::LastAccount() { return _storage->GetString(LastAccountKey, ""); }
void CashLinkStateStore::SetLastAccount(const std::string& a) { SetOrDelete(LastAccountKey, a); }
std::string CashLinkStateStore::LegacyOwner() { return _storage->GetString(LegacyOwnerKey, ""); }
// Overwrites whatever is stored, so keeping the first owner is up to the caller.
void CashLinkStateStore::SetLegacyOwner(const std::string& a) { SetOrDelete(LegacyOwnerKey, a); }
bool CashLinkStateStore::IsLegacyOwner(const std::string& account) {
  // Without the empty check, an empty account would equal an owner that was never stored.
  return !account.empty() && account == LegacyOwner();
}

DateTime CashLinkStateStore::ParseTicks(const std::string& text) {
  int64_t ticks = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
  // The whole text has to be a number: "12x" stops before the end and gives the default DateTime,
  // as do an empty text and a number too large for int64_t.
  if (error != std::errc() || end != text.data() + text.size()) return {};
  return DateTime::TryFromTicks(ticks).value_or(DateTime());
}

std::optional<DateTime> CashLinkStateStore::ReadTicks(const std::string& key) {
  const std::string text = _storage->GetString(key, "");
  if (text.empty()) return std::nullopt;
  const DateTime time = ParseTicks(text);
  // Zero ticks count as no stored time, so ClickedAtUtc goes on to the device key or reports none.
  if (time.Ticks() == 0) return std::nullopt;
  return time;
}

SchedulerState CashLinkStateStore::LoadSchedulerState() {
  const std::string root = CadenceRoot;
  return {.FirstShowDone = _storage->GetInt(root + "firstShowDone", 0) == 1,
          .FirstShowDateUtc = ParseTicks(_storage->GetString(root + "firstShowTicks", "")),
          .LastShowDateUtc = ParseTicks(_storage->GetString(root + "lastShowTicks", "")),
          .ShowsToday = _storage->GetInt(root + "showsToday", 0),
          .LastShowLevel = _storage->GetInt(root + "lastShowLevel", 0),
          .LastShownProviderId = _storage->GetString(root + "lastShownProvider", "")};
}

void CashLinkStateStore::SaveSchedulerState(const SchedulerState& state) {
  const std::string root = CadenceRoot;
  _storage->SetInt(root + "firstShowDone", state.FirstShowDone ? 1 : 0);
  // Ticks are 64-bit and the storage takes only int and string, so they are kept as decimal text,
  // which ParseTicks reads back.
  _storage->SetString(root + "firstShowTicks", std::to_string(state.FirstShowDateUtc.Ticks()));
  _storage->SetString(root + "lastShowTicks", std::to_string(state.LastShowDateUtc.Ticks()));
  _storage->SetInt(root + "showsToday", state.ShowsToday);
  _storage->SetInt(root + "lastShowLevel", state.LastShowLevel);
  _storage->SetString(root + "lastShownProvider", state.LastShownProviderId);
  _storage->Save();
}

void CashLinkStateStore::ResetCadence() {
  for (const CashLinkKeyInfo& row : CashLinkKeys::Module()) {
    if (row.QaResetGroup != CashLinkQaResetGroups::Cadence) continue;
    // Cadence rows hold no placeholders, so empty arguments give the key itself. A field added to
    // SaveSchedulerState needs its own Cadence row in the table, or it survives this reset.
    if (auto key = CashLinkKeys::Expand(row, "", "", "")) _storage->DeleteKey(*key);
  }
  _storage->Save();
}

void CashLinkStateStore::DeleteKeys(const std::vector<std::string>& keys) {
  for (const std::string& key : keys) _storage->DeleteKey(key);
  _storage->Save();
}

void CashLinkStateStore::ApplySeed(const CashLinkSeedState* seed) {
  if (!seed) return;
  // With no account given, the flags go to the device namespace, and each call flushes by itself.
  // Seeding only sets flags; a flag absent from the seed keeps its value.
  for (const auto& [provider, scope] : seed->Linked) SetLinked(provider, scope);
  for (const auto& [provider, scope] : seed->RewardGranted) SetRewardGranted(provider, scope);
}

}  // namespace pondero
