#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/libs/prelude.h"

namespace pondero {

enum class CashLinkKeyScope : int32_t { Account = 0, Device = 1, Install = 2 };

// One pattern of stored key, with who owns it and how the QA reset treats it. "<provider>",
// "<id>" (the account's key segment) and an optional "[.<scope>]" stand for parts of a key.
struct CashLinkKeyInfo {
  CashLinkKeyInfo(std::string pattern, CashLinkKeyScope scope, std::string owner,
                  bool externalReadOnly, bool qaReset, std::string qaResetGroup,
                  std::string migration, std::string introducedIn);

  // Every shape of the pattern, with and without each bracketed group, the fuller one first.
  static std::vector<std::string> Expand(const std::string& pattern);
  bool Matches(const std::string& key) const;

  std::string Pattern;
  CashLinkKeyScope Scope;
  std::string Owner;
  bool ExternalReadOnly, QaReset;
  std::string QaResetGroup, Migration, IntroducedIn;
};

namespace CashLinkQaResetGroups {
inline constexpr const char* None = "";
inline constexpr const char* Cadence = "cadence";
inline constexpr const char* Provider = "provider";
inline constexpr const char* Attribution = "attribution";
}  // namespace CashLinkQaResetGroups

namespace CashLinkKeys {
inline constexpr const char* Root = "tarvo.cashLink.";
const std::vector<CashLinkKeyInfo>& Module();
// The concrete key of a row; none when the row needs an account and none is given.
std::optional<std::string> Expand(const CashLinkKeyInfo& row, const std::string& provider,
                                  const std::string& scope, const std::string& accountSegment);
}  // namespace CashLinkKeys

}  // namespace pondero
