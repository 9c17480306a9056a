#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/cashlink/engine/analytics_events.h"
#include "game/cashlink/state/cash_link_storage.h"

namespace pondero {

// What a QA overlay reads of the kit in a running build: the last events it logged, the bulbs it
// granted, the entry it would show, and a few actions. The kit feeds it on every event and grant.
class TemplateCashLinkQa {
 public:
  static constexpr int RingSize = 30;
  static constexpr const char* OwnershipNotice =
      "CashLink QA: another adapter owns the module; actions disabled";
  static constexpr const char* NotRunAnotherAdapter = "not run: another adapter owns the module";

  static void Record(const std::string& name, const CashLinkEventPairs& pairs);
  static void RecordGrant(int amount);

  static bool Initialized();
  static std::string EntryMode();
  static std::string EntryProviderId();
  static bool AnotherAdapterOwnsTheModule();
  static std::vector<std::string> LastEvents();
  static int GrantedTotal();
  static void SetGrantedTotal(int total);
  static const std::string& LastAction();
  static void SetLastAction(std::string action);
  static std::vector<std::string> DeclaredProviderIds();
  static std::string DisplayName(const std::string& providerId);
  static std::string SampleCashReward(const std::string& providerId);
  static std::optional<std::string> ConfigJsonOverride() { return std::nullopt; }
  static std::optional<std::string> AccountIdOverride() { return std::nullopt; }
  static void SetConfigJsonOverride(const std::string&) {}
  static void SetAccountIdOverride(const std::string&) {}

  static bool RefusedForOwnership();
  static void RunAutoShowFlow();
  static void WarnOnce(const std::string& seamId, const std::exception& error);
  static void ClearForTests();
  static void SetDeclaredForTests(std::optional<std::vector<std::string>> ids);
  static void UseStorageForTests(std::shared_ptr<ICashLinkStorage> storage);
};

}  // namespace pondero
