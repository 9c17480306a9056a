/*
 * Checks the settings that a build reads and gives usable values: each effective value is the raw
 * field without its outer blanks, provided that it passes its check. A bad define falls back to
 * the default, while a bad root gives nothing, so a caller must handle its absence.
 */
#include "game/qa/build_settings.h"

#include <algorithm>

#include "engine/base/strings.h"

namespace pondero {

bool BuildSystemSettings::IsValidDefine(std::string_view text) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const auto isAllowed = [&](char c) { return (c >= 'a' && c <= 'z') || c == '_' || isDigit(c); };
  // Lower case serves the check alone: " My_Flag2 " passes and is later returned as "My_Flag2",
  // while "2fast" and "a-b" fail.
  const std::string name = ToLower(Trim(text));
  return !name.empty() && !isDigit(name.front()) && std::ranges::all_of(name, isAllowed);
}

bool BuildSystemSettings::IsValidRemoteLoadRoot(std::string_view text) {
  const std::string root = ToLower(Trim(text));
  return root.starts_with("http://") || root.starts_with("https://");
}

std::string BuildSystemSettings::EffectiveTestModeDefine() const {
  return std::string(IsValidDefine(testModeDefine) ? Trim(testModeDefine)
                                                   : DEFAULT_TEST_MODE_DEFINE);
}

std::optional<std::string> BuildSystemSettings::EffectiveRemoteLoadRoot() const {
  if (!IsValidRemoteLoadRoot(remoteLoadRoot)) return std::nullopt;
  return std::string(Trim(remoteLoadRoot));
}

std::string TarvoBuildPaths::Compose(int version, std::string_view profile,
                                     std::string_view buildTarget, std::string_view pathBase) {
  return fmt::format("{}{}/{}/{}", pathBase, version, profile, buildTarget);
}

}  // namespace pondero
