#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "game/libs/prelude.h"

namespace pondero {

// Typed member readers that fall back to the default for a missing member or one of another type.
namespace JsonUtil {
int ReadInt(const Json& object, std::string_view name, int fallback);
bool ReadBool(const Json& object, std::string_view name, bool fallback);
std::string ReadString(const Json& object, std::string_view name, std::string fallback);
}  // namespace JsonUtil

struct SelectionConfig {
  std::vector<std::string> Priority;
  static SelectionConfig From(const Json* object);
};

struct CommonConfig {
  int StartLevel = 10;
  bool ShowInfoFirst = true;
  int ReshowAfterDays = 3;
  int ReshowIntervalDays = 7;
  int DailyShowCount = 2;
  int LevelInterval = 3;
  int SessionDelayMinutes = 0;
  static CommonConfig From(const Json* object);
};

// One provider's block of the document.
struct ProviderConfigSnapshot {
  std::string ProviderId;
  bool Active = false, LinkedActive = false;
  int MinLevel = 0, MaxLevel = -1, LinkReward = 0;
  std::string CashReward;
  std::map<std::string, std::string> extras;
  std::map<std::string, bool> flags;

  static const std::vector<std::string>& KnownFields();
  static std::optional<ProviderConfigSnapshot> From(std::string providerId, const Json* object);
  std::string GetExtra(std::string_view key) const;
  bool GetFlag(std::string_view key, bool fallback) const;
};

// The remote document "cash_link_config". Any text gives a model; unusable text offers nothing.
class CashLinkConfig {
 public:
  static std::shared_ptr<const CashLinkConfig> Parse(std::string_view text);

  const ProviderConfigSnapshot* GetProvider(std::string_view providerId) const;
  const std::map<std::string, ProviderConfigSnapshot, std::less<>>& Providers() const {
    return _providers;
  }

  SelectionConfig Selection;
  CommonConfig Common;

 private:
  std::map<std::string, ProviderConfigSnapshot, std::less<>> _providers;
};

using CashLinkConfigPtr = std::shared_ptr<const CashLinkConfig>;

}  // namespace pondero
