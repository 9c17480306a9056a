#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/task.h"
#include "engine/base/date_time.h"
#include "game/cashlink/attribution/acquisition_store.h"
#include "game/cashlink/attribution/claim_summary.h"

namespace pondero {

// Finds the offer id of the coinvale offer that brought this install, from the most trusted
// source that has it: the click label, the backend's answer for the device id, or the first offer
// in the account's claims. It also serves the claim summary to the provider's checks, with a short
// cache, and the account's entry offer id to the progress posts. Main thread only; overlapping
// callers share one read, and a generation number drops what an invalidation made stale.
class CvleAttributionCore : public std::enable_shared_from_this<CvleAttributionCore> {
 public:
  static constexpr const char* ProviderId = "coinvale";
  static constexpr TimeSpan IdlessReuse = TimeSpan::FromSeconds(60);
  static constexpr TimeSpan LookupThrottle = TimeSpan::FromDays(7);
  static constexpr TimeSpan InFlightJoinLimit = TimeSpan::FromSeconds(60);
  static constexpr const char* SourceLabel = "label";
  static constexpr const char* SourceServer = "server";
  static constexpr const char* SourceSummary = "summary";
  static constexpr const char* SourceNone = "none";
  static constexpr const char* VerdictNotCvle = "not-cvle";
  static constexpr const char* VerdictKey = "tarvo.cashLink.cvle.acquisition.verdict";
  static constexpr const char* LastLookupKey = "tarvo.cashLink.cvle.acquisition.lastLookupUtc";

  struct Inputs {
    std::function<Task<ClaimSummaryRows>()> readSummary;                    // required
    std::function<Task<std::optional<Guid>>(std::string)> offerIdByDevice;  // may be empty
    std::function<Task<std::string>()> adid;                                // required
    std::function<AttributionRead()> attribution;                           // may be empty
    std::function<bool()> identityUsable;                                   // empty: usable
    std::function<bool()> hasLocalEvidence;                                 // required
    std::function<std::string()> accountId;                                 // may be empty
    std::function<DateTime()> utcNow;                                       // required
    std::shared_ptr<ICvleAcquisitionStore> store;                           // required
    std::shared_ptr<ICashLinkStorage> storage;                              // may be empty
    std::function<void(const std::string&)> log;                            // may be empty
  };

  // Throws ArgumentError naming a missing required input.
  static std::shared_ptr<CvleAttributionCore> Create(Inputs inputs);
  ~CvleAttributionCore();

  std::pair<std::string, std::string> ReadStore();
  std::string AcquisitionOfferId() { return ReadStore().first; }
  std::string AcquisitionSource() { return ReadStore().second; }
  bool OnAdjustAttribution(const std::string& clickLabel);
  static std::optional<std::string> TryParseLabel(const std::string& clickLabel);

  Task<std::optional<Guid>> GetProgressOfferIdAsync();
  Task<ClaimSummaryRows> ReadSummaryFreshAsync();
  Task<std::optional<std::vector<bool>>> ReadRedeemedFlagsCachedAsync();
  Task<> EnsureAcquisitionAsync() { return RequestEnsure(false); }
  Task<> RequestEnsure(bool rerunIfRunning);

  void OnLinkedStateChanged(const std::string& providerId);
  void OnLinkClicked(const std::string& providerId);
  bool OnIdentityMaybeChanged();
  void Invalidate();
  void Release();
  void ResetForQa();
  std::pair<std::optional<Guid>, std::string> EntryForQa() const;

  static std::string SummaryLine(const std::vector<ClaimSummaryRow>& rows);
  static std::string SummaryFailedLine(const std::exception* error);
  static std::optional<Guid> FirstOfferId(const std::vector<ClaimSummaryRow>& rows);
  static bool IsTarvoRewards(const std::string& network, const std::string& channel);
  static bool IsSentinel(const std::string& value);
  static std::string NormalizeAttribution(const std::string& value);

  // Raised after the store changed.
  GuardedSubscribers<> AcquisitionOfferIdChanged;

 private:
  explicit CvleAttributionCore(Inputs inputs) : _in(std::move(inputs)) {}

  DateTime Now() const;
  std::string AccountId() const;
  void Log(const std::string& line) const;
  std::string ReadKey(const char* key) const;
  void WriteKey(const char* key, const std::string& value) const;
  void LogStoreLine(const std::string& id, const std::string& source) const;
  void OnStoreChanged();
  bool HasEvidence() const;
  bool IsIdentityUsable() const;
  bool CacheServes() const;
  bool WithinThrottle() const;
  std::optional<std::vector<ClaimSummaryRow>> CachedRowsForCurrentIdentity() const;
  std::optional<Guid> Memoise(Guid id, int generation, bool fromEnsure);

  static Task<> EnsureLoop(std::shared_ptr<CvleAttributionCore> self);
  static Task<> EnsureOnceAsync(std::shared_ptr<CvleAttributionCore> self);
  static Task<> LookUpOnServerAsync(std::shared_ptr<CvleAttributionCore> self);
  static Task<std::string> ReadAdidAsync(std::shared_ptr<CvleAttributionCore> self);
  static Task<std::optional<Guid>> ResolveAsync(std::shared_ptr<CvleAttributionCore> self,
                                                bool fromEnsure);
  static Task<ClaimSummaryRows> ReadAndCacheAsync(std::shared_ptr<CvleAttributionCore> self);
  Task<ClaimSummaryRows> SharedReadAsync();

  Inputs _in;
  int _storeToken = 0;
  int _generation = 0;
  std::optional<Guid> _memo;
  bool _cached = false;
  std::optional<Guid> _cachedId;
  DateTime _cachedAtUtc;
  std::optional<std::vector<ClaimSummaryRow>> _cachedRows;
  std::string _cachedRowsAccountId;
  int _readSeq = 0, _cacheSeq = 0;
  std::optional<Task<ClaimSummaryRows>> _sharedRead;
  DateTime _sharedReadStartedUtc;
  bool _restoreObserved = false;
  std::string _lastAccountId;
  bool _stateLogged = false;
  Task<> _ensureTask;
  bool _ensureRunning = false, _ensureAgain = false;
};

}  // namespace pondero
