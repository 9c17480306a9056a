/*
 * Builds the table of stored key patterns, turns a pattern into concrete keys and tests keys
 * against it. Two helpers fill in what rows of one scope share, and the CashLinkKeyInfo
 * constructor checks each row as the table is built. Matches unfolds the optional scope group
 * through the static Expand and compares dot-separated segments, while the free Expand fills in
 * the placeholders of one row. The state store walks this table to reset its cadence keys.
 */
#include "game/cashlink/state/cash_link_keys.h"

#include <fmt/format.h>

#include "engine/base/error.h"
#include "engine/base/strings.h"

namespace pondero {
namespace {

// This marker and the two below must match the rows' patterns letter for letter, because the free
// Expand finds them by plain text search.
constexpr const char* kAccountPlaceholder = "<id>";
constexpr const char* kScopeGroup = "[.<scope>]";
constexpr const char* kProviderPlaceholder = "<provider>";
constexpr const char* kLegacyOwnerNote = "legacy owner: OR-read and dual-write of the device key";

// At least one character is needed between the brackets, so "<>" is an ordinary segment.
bool IsPlaceholder(std::string_view segment) {
  return segment.size() >= 3 && segment.front() == '<' && segment.back() == '>';
}

std::vector<std::string> Segments(const std::string& text) { return Split(text, '.'); }

CashLinkKeyInfo DeviceRow(const std::string& suffix, const char* migration, const char* group,
                          const char* introducedIn) {
  // The reset flag follows from the group: an empty one, such as None, gives false, which
  // satisfies the constructor's check. group must not be null, since its first character is read.
  return {std::string(CashLinkKeys::Root) + suffix,
          CashLinkKeyScope::Device,
          "module",
          false,
          *group != 0,
          group,
          migration,
          introducedIn};
}

CashLinkKeyInfo AccountRow(const std::string& suffix, const char* migration) {
  return {std::string(CashLinkKeys::Root) + "acct.<id>." + suffix,
          CashLinkKeyScope::Account,
          "module",
          false,
          true,
          CashLinkQaResetGroups::Provider,
          migration,
          "4.0.0"};
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a replacement that contains the searched text
  // is not replaced again. from must not be empty, or a match would be found forever.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

CashLinkKeyInfo::CashLinkKeyInfo(std::string pattern, CashLinkKeyScope scope, std::string owner,
                                 bool externalReadOnly, bool qaReset, std::string qaResetGroup,
                                 std::string migration, std::string introducedIn)
    : Pattern(std::move(pattern)),
      Scope(scope),
      Owner(std::move(owner)),
      ExternalReadOnly(externalReadOnly),
      QaReset(qaReset),
      QaResetGroup(std::move(qaResetGroup)),
      Migration(std::move(migration)),
      IntroducedIn(std::move(introducedIn)) {
  if (Pattern.empty()) throw ArgumentError("pattern: a key pattern is required");
  // A row is resettable exactly when it names a group; true with an empty group, or false with a
  // named one, throws.
  if (QaReset != !QaResetGroup.empty()) {
    throw ArgumentError(fmt::format("{}: QaReset is {} but the QA-reset group is '{}'", Pattern,
                                    QaReset ? "True" : "False", QaResetGroup));
  }
}

std::vector<std::string> CashLinkKeyInfo::Expand(const std::string& pattern) {
  const size_t open = pattern.find('[');
  // An opening bracket without a closing one leaves close at npos, and the pattern comes back as
  // its only shape.
  const size_t close = open == std::string::npos ? open : pattern.find(']', open);
  if (close == std::string::npos) return {pattern};
  const std::string head = pattern.substr(0, open),
                    group = pattern.substr(open + 1, close - open - 1);
  std::vector<std::string> shapes;
  // The recursion unfolds the groups further right, so each group doubles the shapes. "a[.b].c"
  // has head "a", group ".b" and tail ".c", which gives "a.b.c" and then "a.c".
  for (const std::string& tail : Expand(pattern.substr(close + 1))) {
    shapes.push_back(head + group + tail);
    shapes.push_back(head + tail);
  }
  return shapes;
}

bool CashLinkKeyInfo::Matches(const std::string& key) const {
  if (key.empty() || Pattern.empty()) return false;
  const std::vector<std::string> keyParts = Segments(key);
  for (const std::string& shape : Expand(Pattern)) {
    const std::vector<std::string> parts = Segments(shape);
    // A placeholder stands for exactly one segment, so differing counts cannot match.
    // "tarvo.cashLink.p.linked" has four segments and fits only the shape without a scope.
    if (parts.size() != keyParts.size()) continue;
    bool all = true;
    for (size_t i = 0; i < parts.size() && all; ++i) {
      all = parts[i] == keyParts[i] || (IsPlaceholder(parts[i]) && !keyParts[i].empty());
    }
    if (all) return true;
  }
  return false;
}

namespace CashLinkKeys {

const std::vector<CashLinkKeyInfo>& Module() {
  using namespace CashLinkQaResetGroups;  // NOLINT(google-build-using-namespace)
  static const std::vector<CashLinkKeyInfo> rows{
      DeviceRow("<provider>[.<scope>].linked", "seed (ApplySeed)", Provider, "1.0.0"),
      DeviceRow("<provider>[.<scope>].clicked", "none", Provider, "1.0.0"),
      DeviceRow("<provider>[.<scope>].rewardGranted", "seed (ApplySeed)", Provider, "1.0.0"),
      DeviceRow("<provider>.infoShown", "none", Provider, "1.0.0"),
      DeviceRow("cadence.firstShowDone", "none", Cadence, "1.0.0"),
      DeviceRow("cadence.firstShowTicks", "none", Cadence, "1.0.0"),
      DeviceRow("cadence.lastShowTicks", "none", Cadence, "1.0.0"),
      DeviceRow("cadence.showsToday", "none", Cadence, "1.0.0"),
      DeviceRow("cadence.lastShowLevel", "none", Cadence, "1.0.0"),
      DeviceRow("cadence.lastShownProvider", "none", Cadence, "1.0.0"),
      DeviceRow("<provider>[.<scope>].clickedAtUtc",
                "stamped at the first auto-confirm sweep of a pending click", Provider, "4.0.0"),
      DeviceRow("<provider>.scopes", "none", Provider, "4.0.0"),
      AccountRow("<provider>[.<scope>].linked", kLegacyOwnerNote),
      AccountRow("<provider>[.<scope>].clicked", kLegacyOwnerNote),
      AccountRow("<provider>[.<scope>].rewardGranted", kLegacyOwnerNote),
      AccountRow("<provider>[.<scope>].clickedAtUtc", kLegacyOwnerNote),
      AccountRow("<provider>.scopes", "none"),
      DeviceRow("lastAccount", "none", None, "4.0.0"),
      DeviceRow("legacyOwner", "written once: the first non-empty id seen while authenticated",
                None, "4.0.0"),
  };
  return rows;
}

std::optional<std::string> Expand(const CashLinkKeyInfo& row, const std::string& provider,
                                  const std::string& scope, const std::string& accountSegment) {
  if (row.Pattern.empty()) return std::nullopt;
  std::string key = row.Pattern;
  if (Contains(key, kAccountPlaceholder)) {
    if (accountSegment.empty()) return std::nullopt;
    // The segment goes in as given, so it must already be free of dots, as
    // CashLinkStateStore::AccountSegment makes it, or Matches would count extra segments.
    key = ReplaceAll(key, kAccountPlaceholder, accountSegment);
  }
  // The group goes as a whole, its dot included: scope "s" turns "<provider>[.<scope>].linked"
  // into "<provider>.s.linked", and an empty scope gives "<provider>.linked" without a doubled
  // dot.
  key = ReplaceAll(key, kScopeGroup, scope.empty() ? "" : "." + scope);
  return ReplaceAll(key, kProviderPlaceholder, provider);
}

}  // namespace CashLinkKeys
}  // namespace pondero
