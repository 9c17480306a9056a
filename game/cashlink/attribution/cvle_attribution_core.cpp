/*
 * Finds the install's offer id by trying sources in turn until the store holds one. EnsureLoop
 * runs EnsureOnceAsync, which checks the store, asks the server by device id, and then falls back
 * to the claim summary through ResolveAsync. Progress callers enter at ResolveAsync directly, so
 * they get the id from the claims, not the one in the store. Summary reads fill a cache guarded by
 * two numbers: the generation, raised by Invalidate, and the read sequence. Small wrappers such as
 * Now, AccountId and ReadKey turn a throwing input into a neutral value.
 */
#include "game/cashlink/attribution/cvle_attribution_core.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "engine/base/strings.h"
#include "game/cashlink/state/cash_link_storage.h"
#include "game/sdk/attribution/acquisition_offer_ids.h"

namespace pondero {
namespace {

using Self = std::shared_ptr<CvleAttributionCore>;

// Compared with the output of NormalizeAttribution, so entries here must be lower case and without
// spaces.
constexpr std::array<std::string_view, 3> kTarvoRewards{"tarvorewards", "tarvorewardsinstall",
                                                        "tarvorewardsinstalls"};
// Placeholder values, also in normalized form. LookUpOnServerAsync draws no verdict from an
// attribution that contains one.
constexpr std::array<std::string_view, 6> kSentinels{
    "tarvounknownnetwork", "tarvoeditornetwork",      "tarvounknowncampaign",
    "tarvoeditorcampaign", "tarvounknowntrackername", "tarvoeditortrackername"};

template <size_t N>
bool Contains(const std::array<std::string_view, N>& set, const std::string& value) {
  return std::ranges::find(set, value) != set.end();
}

}  // namespace

std::shared_ptr<CvleAttributionCore> CvleAttributionCore::Create(Inputs inputs) {
  const auto require = [](bool present, const char* name) {
    if (!present) throw ArgumentError(fmt::format("{}: a value is required", name));
  };
  require(static_cast<bool>(inputs.readSummary), "readSummary");
  require(static_cast<bool>(inputs.adid), "adid");
  require(static_cast<bool>(inputs.hasLocalEvidence), "hasLocalEvidence");
  require(static_cast<bool>(inputs.utcNow), "utcNow");
  require(inputs.store != nullptr, "store");
  // The subscription is made after construction because the weak pointer needs a shared owner,
  // which does not exist yet inside the constructor.
  std::shared_ptr<CvleAttributionCore> core(new CvleAttributionCore(std::move(inputs)));
  try {
    // The core owns the store, so a strong pointer in this handler could form a cycle that keeps
    // both alive. If subscribing throws, the token stays 0 and the core still works, but without
    // change events.
    core->_storeToken =
        core->_in.store->AddChanged([weak = std::weak_ptr<CvleAttributionCore>(core)] {
          if (const Self self = weak.lock()) self->OnStoreChanged();
        });
  } catch (const std::exception&) {
  }
  return core;
}

CvleAttributionCore::~CvleAttributionCore() { Release(); }

void CvleAttributionCore::Release() {
  // Token 0 means not subscribed. The facade may call Release before the destructor does, and the
  // second call then stops here.
  if (!_storeToken) return;
  try {
    _in.store->RemoveChanged(std::exchange(_storeToken, 0));
  } catch (const std::exception&) {
  }
}

DateTime CvleAttributionCore::Now() const {
  try {
    return _in.utcNow();
  } catch (const std::exception&) {
    return DateTime::UtcNow();
  }
}

std::string CvleAttributionCore::AccountId() const {
  try {
    return _in.accountId ? _in.accountId() : "";
  } catch (const std::exception&) {
    return "";
  }
}

void CvleAttributionCore::Log(const std::string& line) const {
  if (!_in.log) return;
  try {
    _in.log(line);
  } catch (const std::exception&) {
  }
}

std::string CvleAttributionCore::ReadKey(const char* key) const {
  if (!_in.storage) return "";
  try {
    return _in.storage->GetString(key, "");
  } catch (const std::exception&) {
    return "";
  }
}

void CvleAttributionCore::WriteKey(const char* key, const std::string& value) const {
  if (!_in.storage) return;
  try {
    _in.storage->SetString(key, value);
    _in.storage->Save();
  } catch (const std::exception&) {
  }
}

// Returns the normalized id with its source. An id that does not normalize counts as an empty
// store, while a good id with an unknown source is kept and reported with SourceNone.
std::pair<std::string, std::string> CvleAttributionCore::ReadStore() {
  try {
    const auto [raw, source] = _in.store->Read();
    const std::optional<std::string> id = AcquisitionOfferIds::TryNormalize(raw);
    if (!id) return {"", SourceNone};
    return {*id, AcquisitionOfferIds::IsKnownSource(source) ? source : SourceNone};
  } catch (const std::exception&) {
    return {"", SourceNone};
  }
}

void CvleAttributionCore::LogStoreLine(const std::string& id, const std::string& source) const {
  Log("acquisition offerId=" + (id.empty() ? std::string("none") : id) + " source=" + source);
}

void CvleAttributionCore::OnStoreChanged() {
  const auto [id, source] = ReadStore();
  LogStoreLine(id, source);
  AcquisitionOfferIdChanged.Raise({});
}

std::optional<std::string> CvleAttributionCore::TryParseLabel(const std::string& clickLabel) {
  return AcquisitionOfferIds::TryParseCvleLabel(clickLabel);
}

// Returns what the store's Fill reports, and false for a label that does not parse or a store that
// throws. Compose uses the result to decide whether it must announce the id itself.
bool CvleAttributionCore::OnAdjustAttribution(const std::string& clickLabel) {
  const std::optional<std::string> id = TryParseLabel(clickLabel);
  if (!id) return false;
  try {
    return _in.store->Fill(*id, SourceLabel);
  } catch (const std::exception&) {
    return false;
  }
}

// Drops whitespace and lowers the case, so "Tarvo Rewards Install" becomes "tarvorewardsinstall".
// The cast matters because isspace is undefined for negative char values, which non-ASCII bytes
// can have.
std::string CvleAttributionCore::NormalizeAttribution(const std::string& value) {
  std::string kept;
  for (const char c : value)
    if (!std::isspace(static_cast<unsigned char>(c))) kept += c;
  return ToLower(kept);
}

bool CvleAttributionCore::IsTarvoRewards(const std::string& network, const std::string& channel) {
  return Contains(kTarvoRewards, NormalizeAttribution(network)) ||
         Contains(kTarvoRewards, NormalizeAttribution(channel));
}

bool CvleAttributionCore::IsSentinel(const std::string& value) {
  return Contains(kSentinels, NormalizeAttribution(value));
}

// Takes the first usable id in row order, skipping rows whose id is absent or all zeros. Whether a
// row is redeemed plays no part.
std::optional<Guid> CvleAttributionCore::FirstOfferId(const std::vector<ClaimSummaryRow>& rows) {
  for (const ClaimSummaryRow& row : rows)
    if (row.offerId && !row.offerId->IsEmpty()) return row.offerId;
  return std::nullopt;
}

std::string CvleAttributionCore::SummaryLine(const std::vector<ClaimSummaryRow>& rows) {
  const auto redeemed = std::ranges::count_if(rows, &ClaimSummaryRow::redeemed);
  return fmt::format("cvle summary rows={} redeemed={}", rows.size(), redeemed);
}

std::string CvleAttributionCore::SummaryFailedLine(const std::exception* error) {
  if (!error) return "cvle summary FAILED null: no answer";
  return "cvle summary FAILED " + ErrorTypeName(*error) + ": " + error->what();
}

// Raising the generation keeps a read already under way from filling the cache when it ends.
// Dropping the shared read makes the next caller start a new one instead of joining it. The read
// counters are left alone, so later reads still get higher numbers.
void CvleAttributionCore::Invalidate() {
  _cachedId.reset();
  _cachedRows.reset();
  ++_generation;
  _memo.reset();
  _cached = false;
  _sharedRead.reset();
}

void CvleAttributionCore::ResetForQa() {
  Invalidate();
  _restoreObserved = false;
  _stateLogged = false;
}

std::pair<std::optional<Guid>, std::string> CvleAttributionCore::EntryForQa() const {
  if (_memo) return {_memo, "memo"};
  if (_cachedId) return {_cachedId, "cache"};
  return {std::nullopt, "none"};
}

// The invalidation comes first, so that the lookup it requests cannot use the old memo or cache.
// The observed flag then makes HasEvidence true without asking the input.
void CvleAttributionCore::OnLinkedStateChanged(const std::string& providerId) {
  if (providerId != ProviderId) return;
  Invalidate();
  _restoreObserved = true;
  RequestEnsure(true);
}

void CvleAttributionCore::OnLinkClicked(const std::string& providerId) {
  if (providerId == ProviderId) Invalidate();
}

bool CvleAttributionCore::OnIdentityMaybeChanged() {
  const std::string account = AccountId();
  if (account.empty() || account == _lastAccountId) return false;
  const std::string previous = std::exchange(_lastAccountId, account);
  // The first account seen is only remembered. Going from none to A returns false, and from A to B
  // resets the state. Signing out leaves A remembered, so signing in to A again is no change.
  if (previous.empty()) return false;
  Invalidate();
  _restoreObserved = false;
  _stateLogged = false;
  // An id learnt from the previous account's claims does not carry over; the device's stay.
  try {
    _in.store->ClearSummarySourced();
  } catch (const std::exception&) {
  }
  Log("offerId identity changed");
  RequestEnsure(true);
  return true;
}

// Keeps a single loop running. While it runs, callers get its task; with rerunIfRunning they also
// request one more pass, which that same task covers. Without it they just join.
Task<> CvleAttributionCore::RequestEnsure(bool rerunIfRunning) {
  if (_ensureRunning) {
    if (rerunIfRunning) _ensureAgain = true;
    return _ensureTask;
  }
  _ensureTask = EnsureLoop(shared_from_this());
  return _ensureTask;
}

// The coroutines take the core by value as a shared pointer, so it stays alive while they are
// suspended.
Task<> CvleAttributionCore::EnsureLoop(Self self) {
  self->_ensureRunning = true;
  do {
    // Cleared before the pass, so that a request arriving during the pass is still seen by the
    // loop condition. An exception ends the pass but not the loop, and the running flag still gets
    // cleared.
    self->_ensureAgain = false;
    try {
      co_await EnsureOnceAsync(self);
    } catch (const std::exception&) {
    }
  } while (self->_ensureAgain);
  self->_ensureRunning = false;
}

Task<> CvleAttributionCore::EnsureOnceAsync(Self self) {
  const auto [id, source] = self->ReadStore();
  if (!std::exchange(self->_stateLogged, true)) self->LogStoreLine(id, source);
  if (!id.empty()) {
    self->Log("acquisition lookup skipped reason=store-filled");
    co_return;
  }
  co_await LookUpOnServerAsync(self);
  // Read again, because the server's answer or a click label may have filled the store during the
  // wait.
  if (!self->ReadStore().first.empty()) co_return;
  // Taken before the wait. If the account changes meanwhile, Invalidate raises the generation and
  // the id found for the former account is not written to the store.
  const int generation = self->_generation;
  const std::optional<Guid> resolved = co_await ResolveAsync(self, true);
  if (resolved && generation == self->_generation)
    self->_in.store->Fill(resolved->ToString(), SourceSummary);
}

// Reads the last lookup time as decimal ticks. A missing value, one with trailing characters, or
// one outside the date range does not throttle. Six days after a lookup the answer is true, at
// exactly seven it is false, and a time in the future, as after the clock was set back, gives
// false too.
bool CvleAttributionCore::WithinThrottle() const {
  const std::string stored = ReadKey(LastLookupKey);
  int64_t ticks = 0;
  const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), ticks);
  if (stored.empty() || error != std::errc() || end != stored.data() + stored.size()) return false;
  const std::optional<DateTime> last = DateTime::TryFromTicks(ticks);
  if (!last) return false;
  const TimeSpan since = Now() - *last;
  return since >= TimeSpan() && since < LookupThrottle;
}

Task<> CvleAttributionCore::LookUpOnServerAsync(Self self) {
  if (self->ReadKey(VerdictKey) == VerdictNotCvle) {
    self->Log("acquisition lookup skipped reason=verdict-not-cvle");
    co_return;
  }
  if (self->_in.attribution) {
    AttributionRead attribution;
    try {
      attribution = self->_in.attribution();
    } catch (const std::exception&) {
      attribution = {};
    }
    // Only a known attribution with no placeholder in it, and with neither value on the rewards
    // list, settles the verdict. The verdict is stored, so later passes stop at the first check.
    // It ends only this server lookup: EnsureOnceAsync still goes on to the claim summary.
    if (attribution.known && !IsSentinel(attribution.network) && !IsSentinel(attribution.channel) &&
        !IsTarvoRewards(attribution.network, attribution.channel)) {
      self->WriteKey(VerdictKey, VerdictNotCvle);
      self->Log("acquisition lookup skipped reason=verdict-not-cvle");
      co_return;
    }
  } else if (self->WithinThrottle()) {
    self->Log("acquisition lookup skipped reason=ttl");
    co_return;
  }
  if (!self->_in.offerIdByDevice) {
    self->Log("acquisition lookup skipped reason=undeclared");
    co_return;
  }
  const std::string deviceId = co_await ReadAdidAsync(self);
  if (deviceId.empty()) {
    self->Log("acquisition lookup skipped reason=adid-empty");
    co_return;
  }
  self->Log("acquisition lookup asked adid=present");
  // Before asking, so that a failed ask counts for the throttle too.
  self->WriteKey(LastLookupKey, std::to_string(self->Now().Ticks()));
  std::optional<Guid> answer;
  try {
    answer = co_await self->_in.offerIdByDevice(deviceId);
  } catch (const std::exception&) {
    answer.reset();
  }
  // An all-zero id counts as no answer, and the summary step then gets its turn.
  if (answer && !answer->IsEmpty()) self->_in.store->Fill(answer->ToString(), SourceServer);
}

// An id made only of whitespace comes back empty; any other is returned untrimmed.
Task<std::string> CvleAttributionCore::ReadAdidAsync(Self self) {
  try {
    const std::string id = co_await self->_in.adid();
    co_return std::string(Trim(id)).empty() ? "" : id;
  } catch (const std::exception&) {
    co_return "";
  }
}

bool CvleAttributionCore::HasEvidence() const {
  if (_restoreObserved) return true;
  try {
    return _in.hasLocalEvidence();
  } catch (const std::exception&) {
    return false;
  }
}

// A missing check means usable, but a check that throws means not usable.
bool CvleAttributionCore::IsIdentityUsable() const {
  if (!_in.identityUsable) return true;
  try {
    return _in.identityUsable();
  } catch (const std::exception&) {
    return false;
  }
}

// A cached id serves until it is invalidated. A cached answer without an id serves for IdlessReuse
// only: at 59 seconds it still does, at 60 it does not. A negative age, from a clock set back,
// forces a new read.
bool CvleAttributionCore::CacheServes() const {
  if (!_cached) return false;
  if (_cachedId) return true;
  const TimeSpan age = Now() - _cachedAtUtc;
  return age >= TimeSpan() && age < IdlessReuse;
}

std::optional<std::vector<ClaimSummaryRow>> CvleAttributionCore::CachedRowsForCurrentIdentity()
    const {
  // The account comparison covers a switch that OnIdentityMaybeChanged has not handled yet, when
  // the cache still holds the former account's rows.
  if (!_cachedRows || !CacheServes() || _cachedRowsAccountId != AccountId()) return std::nullopt;
  return _cachedRows;
}

std::optional<Guid> CvleAttributionCore::Memoise(Guid id, int generation, bool fromEnsure) {
  const std::string line = "offerId resolved source=summary value=" + id.ToString();
  // A result that began before an invalidation still goes back to its caller, but is not
  // remembered.
  if (generation != _generation) {
    Log(line);
    return id;
  }
  if (_memo == id) return id;
  _memo = id;
  Log(line);
  // So that the summary's id reaches the store too.
  if (!fromEnsure && ReadStore().first.empty()) RequestEnsure(true);
  return id;
}

// Evidence and identity are checked before the memo, so an id already found is also withheld while
// the identity is unusable.
Task<std::optional<Guid>> CvleAttributionCore::ResolveAsync(Self self, bool fromEnsure) {
  if (!self->HasEvidence()) {
    self->Log("offerId resolved skipped reason=no-cvle-evidence");
    co_return std::nullopt;
  }
  if (!self->IsIdentityUsable()) {
    self->Log("offerId resolved skipped reason=identity-unusable");
    co_return std::nullopt;
  }
  if (self->_memo) co_return self->_memo;
  const int generation = self->_generation;
  if (self->CacheServes()) {
    // The cache says the account had no offer a moment ago, so the answer is none without another
    // request.
    if (!self->_cachedId) co_return std::nullopt;
    co_return self->Memoise(*self->_cachedId, generation, fromEnsure);
  }
  const ClaimSummaryRows rows = co_await self->SharedReadAsync();
  if (!rows) {
    self->Log("offerId resolved skipped reason=failed");
    co_return std::nullopt;
  }
  const std::optional<Guid> first = FirstOfferId(*rows);
  if (!first) {
    self->Log("offerId resolved source=none(asked) value=-");
    co_return std::nullopt;
  }
  co_return self->Memoise(*first, generation, fromEnsure);
}

// Joins a read that is still running and started less than InFlightJoinLimit ago. An older one is
// taken as stuck and replaced; should it finish after its replacement, its lower number keeps it
// out of the cache.
Task<ClaimSummaryRows> CvleAttributionCore::SharedReadAsync() {
  if (_sharedRead && !_sharedRead->IsDone()) {
    const TimeSpan age = Now() - _sharedReadStartedUtc;
    if (age >= TimeSpan() && age < InFlightJoinLimit) return *_sharedRead;
  }
  _sharedReadStartedUtc = Now();
  _sharedRead = ReadAndCacheAsync(shared_from_this());
  return *_sharedRead;
}

Task<ClaimSummaryRows> CvleAttributionCore::ReadAndCacheAsync(Self self) {
  const int generation = self->_generation;
  // Numbers follow the order of starting. If read 2 ends first, _cacheSeq becomes 2, and when read
  // 1 ends the test 2 < 1 fails: the cache stays as it is, though read 1's rows still go to its
  // own caller.
  const int number = ++self->_readSeq;
  // Taken before the wait, so the rows are tied to the account that was current when they were
  // requested.
  const std::string account = self->AccountId();
  ClaimSummaryRows read;
  try {
    read = co_await self->_in.readSummary();
  } catch (const std::exception& error) {
    self->Log(SummaryFailedLine(&error));
    co_return std::nullopt;
  }
  if (!read) {
    // A failed read leaves the earlier cache in place.
    self->Log(SummaryFailedLine(nullptr));
    co_return std::nullopt;
  }
  std::vector<ClaimSummaryRow> rows = *read;
  self->Log(SummaryLine(rows));
  // A slower, older read never overwrites a newer one.
  if (generation == self->_generation && self->_cacheSeq < number) {
    self->_cacheSeq = number;
    self->_cached = true;
    self->_cachedId = FirstOfferId(rows);
    self->_cachedRows = rows;
    self->_cachedAtUtc = self->Now();
    self->_cachedRowsAccountId = account;
  }
  co_return rows;
}

Task<std::optional<Guid>> CvleAttributionCore::GetProgressOfferIdAsync() {
  try {
    co_return co_await ResolveAsync(shared_from_this(), false);
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
}

// Skips both the cache and any running read, yet its result can fill the cache for others.
Task<ClaimSummaryRows> CvleAttributionCore::ReadSummaryFreshAsync() {
  try {
    co_return co_await ReadAndCacheAsync(shared_from_this());
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
}

// Gives one flag per claim in row order. No value means the read failed, while an empty list means
// the account has no claims.
Task<std::optional<std::vector<bool>>> CvleAttributionCore::ReadRedeemedFlagsCachedAsync() {
  try {
    std::optional<std::vector<ClaimSummaryRow>> rows = CachedRowsForCurrentIdentity();
    if (!rows) rows = co_await ReadAndCacheAsync(shared_from_this());
    if (!rows) co_return std::nullopt;
    std::vector<bool> flags;
    for (const ClaimSummaryRow& row : *rows) flags.push_back(row.redeemed);
    co_return flags;
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
}

}  // namespace pondero
