/*
 * Declares the store that remembers which providers were clicked, linked and rewarded, and when
 * offers were shown. Callers pass the raw account id; the store turns it into a key segment and
 * picks the namespaces itself. Ownership of the device namespace is looked up in storage on each
 * call, so SetLegacyOwner has to run before the flag calls that should share that namespace. The
 * info flag and the scheduler state are kept per device, whatever the account.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/date_time.h"
#include "game/cashlink/rules/scheduler.h"
#include "game/cashlink/state/cash_link_storage.h"
#include "game/libs/prelude.h"

namespace pondero {

// Flags to plant through ApplySeed; each pair sets one flag in the device namespace.
struct CashLinkSeedState {
  std::vector<std::pair<std::string, std::string>> Linked, RewardGranted;  // (provider, scope)
};

// Every flag the cash link keeps, per provider and completion scope, in the device namespace
// "tarvo.cashLink." or in one account's namespace "tarvo.cashLink.acct.<account>.". The first
// account seen on a device (the legacy owner) also reads and writes the device namespace.
class CashLinkStateStore {
 public:
  static constexpr const char* Root = "tarvo.cashLink.";
  static constexpr const char* CadenceRoot = "tarvo.cashLink.cadence.";
  // Account keys sit below Root too, so "acct" stands where a device key has its provider id.
  static constexpr const char* AccountRoot = "tarvo.cashLink.acct.";
  static constexpr const char* LastAccountKey = "tarvo.cashLink.lastAccount";
  static constexpr const char* LegacyOwnerKey = "tarvo.cashLink.legacyOwner";

  // Throws ArgumentError on a null storage, so the methods use it unchecked.
  explicit CashLinkStateStore(std::shared_ptr<ICashLinkStorage> storage);

  static std::string Key(const std::string& providerId, const std::string& scope,
                         const std::string& field);
  static std::string AccountSegment(const std::string& account);
  // An empty account gives the plain device key.
  static std::string FieldKey(const std::string& account, const std::string& providerId,
                              const std::string& scope, const std::string& field);

  bool IsLinked(const std::string& providerId, const std::string& scope,
                const std::string& account = {});
  bool WasLinkClicked(const std::string& providerId, const std::string& scope,
                      const std::string& account = {});
  bool IsRewardGranted(const std::string& providerId, const std::string& scope,
                       const std::string& account = {});
  // With save false the caller flushes, so that writes land together.
  void SetLinked(const std::string& providerId, const std::string& scope,
                 const std::string& account = {}, bool save = true);
  void SetRewardGranted(const std::string& providerId, const std::string& scope,
                        const std::string& account = {}, bool save = true);
  void SetLinkClicked(const std::string& providerId, const std::string& scope,
                      const std::string& account, DateTime clickedAtUtc);
  std::optional<DateTime> ClickedAtUtc(const std::string& providerId, const std::string& scope,
                                       const std::string& account);
  // Sets only the time; the clicked flag and the scope list stay as they are.
  void StampClick(const std::string& providerId, const std::string& scope,
                  const std::string& account, DateTime utc);
  void ClearLinkAndClick(const std::string& providerId, const std::string& scope,
                         const std::string& account);
  // Reads one namespace, without the legacy owner's fallback to the device list.
  std::vector<std::string> WrittenScopes(const std::string& providerId, const std::string& account);

  bool IsInfoShown(const std::string& providerId);
  void SetInfoShown(const std::string& providerId);

  std::string LastAccount();
  void SetLastAccount(const std::string& account);
  std::string LegacyOwner();
  void SetLegacyOwner(const std::string& account);
  bool IsLegacyOwner(const std::string& account);

  SchedulerState LoadSchedulerState();
  void SaveSchedulerState(const SchedulerState& state);

  void ResetCadence();
  // Takes complete keys, root included, and flushes once after the last.
  void DeleteKeys(const std::vector<std::string>& keys);
  void ApplySeed(const CashLinkSeedState* seed);
  // Needed after SetLinked or SetRewardGranted with save false.
  void Save() { _storage->Save(); }

  // Gives a default DateTime when the text is not a valid tick count.
  static DateTime ParseTicks(const std::string& text);

 private:
  // An empty string in the result means the device namespace.
  std::vector<std::string> WriteNamespaces(const std::string& account);
  bool ReadFlag(const std::string& account, const std::string& providerId, const std::string& scope,
                const std::string& field);
  void WriteFlag(const std::string& account, const std::string& providerId,
                 const std::string& scope, const std::string& field, bool save);
  void AppendScope(const std::string& account, const std::string& providerId,
                   const std::string& scope);
  std::optional<DateTime> ReadTicks(const std::string& key);
  void SetOrDelete(const char* key, const std::string& value);

  // Shared ownership keeps the storage alive for as long as this store uses it.
  std::shared_ptr<ICashLinkStorage> _storage;
};

}  // namespace pondero
