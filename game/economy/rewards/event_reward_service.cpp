/*
 * Keeps a ledger that takes each reward from pending to delivered to acknowledged. Changes are
 * made on a copy of the document, and Commit replaces the one in memory only after storage has
 * accepted it together with the instant grants. Timed items cannot join that commit, so they are
 * recorded as owed, applied afterwards, and struck off once their handlers have persisted them.
 */
#include "game/economy/rewards/event_reward_service.h"

#include "engine/base/log.h"
#include "game/economy/rewards/event_reward_rules.h"

namespace pondero {
namespace {

using namespace EventRewardRules;

void AppendToLedger(List<std::string>& ledger, const std::string& key) {
  // Removing the key first moves a repeated one to the end instead of listing it twice. When the
  // ledger is full, a new key pushes out the oldest one.
  std::erase(ledger, key);
  ledger.push_back(key);
  const int excess = ledger.Count() - EventRewardService::LEDGER_CAPACITY;
  if (excess > 0) ledger.erase(ledger.begin(), ledger.begin() + excess);
}

// Removes at most one entry, matched by id and amount; it is no error if none is left.
void RemoveOwed(List<OwedTimedRewardData>& owed, const OwedTimedRewardData& applied) {
  const auto found = std::ranges::find_if(owed, [&](const OwedTimedRewardData& entry) {
    return OwedIdOf(entry) == OwedIdOf(applied) && entry.amount == applied.amount;
  });
  if (found != owed.end()) owed.erase(found);
}

std::string GrantSourceOf(const auto& entry) {
  return entry.source && !entry.source->empty() ? *entry.source : entry.eventId;
}

}  // namespace

// Null both for an unknown kind and for a handler of the other type.
template <class Handler>
std::shared_ptr<Handler> EventRewardService::HandlerOf(const std::string& kind) const {
  const auto found = _handlers.find(kind);
  return found == _handlers.end() ? nullptr : std::dynamic_pointer_cast<Handler>(found->second);
}

EventRewardService::EventRewardService(std::shared_ptr<IEventRewardStorage> storage,
                                       const List<std::shared_ptr<IEventRewardHandler>>& handlers,
                                       std::function<DateTime()> utcNow)
    : _storage(std::move(storage)), _utcNow(std::move(utcNow)) {
  if (!_storage) throw ArgumentError("storage");
  if (!_utcNow) throw ArgumentError("utcNow");
  for (const auto& handler : handlers) {
    // A null handler gets an empty kind here, fails both casts below and is refused by the same
    // error.
    const std::string kind = handler ? handler->Kind() : "";
    if (!dynamic_cast<IInstantEventRewardHandler*>(handler.get()) &&
        !dynamic_cast<ITimedEventRewardHandler*>(handler.get())) {
      throw ArgumentError(
          fmt::format("The handler for '{}' must be an instant or a timed handler.", kind));
    }
    if (kind.empty() || !_handlers.emplace(kind, handler).second) {
      throw ArgumentError(fmt::format(
          "Every handler needs its own non-empty kind; '{}' is empty or registered twice.", kind));
    }
  }
}

// Delivered rewards are included until they are acknowledged. The list holds copies, so it stays
// usable while the ledger changes.
List<PendingEventReward> EventRewardService::GetPending(const std::string& eventId) {
  List<PendingEventReward> rewards;
  if (eventId.empty()) return rewards;
  for (const EventRewardRecordData& record : Document().pending) {
    if (record.eventId != eventId) continue;
    rewards.push_back({record.eventId, record.rewardId, record.items,
                       DateTime::TryParseUtc(record.createdAtUtc).value_or(DateTime::Min()),
                       record.delivered});
  }
  return rewards;
}

EventRewardAddResult EventRewardService::AddPending(const std::string& eventId,
                                                    const std::string& rewardId,
                                                    const List<EventRewardItem>& items,
                                                    const std::string& source) {
  using enum EventRewardAddResult;
  const std::string key = KeyOf(eventId, rewardId);
  for (const auto& problem :
       {FindKeyProblem(eventId, rewardId), FindSourceProblem(source), FindItemsProblem(items)}) {
    if (!problem) continue;
    Log::Error("{} Rejected the reward '{}': {}.", LOG_PREFIX, key, *problem);
    return Invalid;
  }
  EventRewardStoreData next = Document();
  // Known rewards are answered before the handlers are checked, so a repeated request gets the
  // same answer even if a kind has lost its handler.
  if (next.IndexOfPending(eventId, rewardId) >= 0) return AlreadyPending;
  if (next.delivered.Contains(key)) return AlreadyDelivered;
  for (const EventRewardItem& item : items) {
    if (IsSupported(item.Kind)) continue;
    Log::Error("{} Rejected the reward '{}': no handler delivers '{}'.", LOG_PREFIX, key,
               item.Kind);
    return Unsupported;
  }
  next.pending.push_back({eventId, rewardId, items, _utcNow().ToRoundTrip(), false,
                          source.empty() ? std::nullopt : std::optional(source)});
  // Throws if storage fails, so Added means that the record was committed.
  Commit(std::move(next));
  return Added;
}

EventRewardDelivery EventRewardService::Deliver(const std::string& eventId,
                                                const std::string& rewardId) {
  using enum EventRewardDeliveryStatus;
  if (FindKeyProblem(eventId, rewardId)) return {NotFound};
  const std::string key = KeyOf(eventId, rewardId);
  EventRewardStoreData next = Document();
  const int index = next.IndexOfPending(eventId, rewardId);
  // An acknowledged reward has no record any more; its key in the delivered list is what tells it
  // from one that never existed.
  if (index < 0) return {next.delivered.Contains(key) ? AlreadyDelivered : NotFound};
  // A copy, because next is moved away by the commit while the record's items are still needed for
  // the result.
  const EventRewardRecordData record = next.pending[index];
  if (record.delivered) return {AlreadyDelivered, record.items};

  Grants grants;
  List<OwedTimedRewardData> owed;
  for (const auto& [kind, amount] : record.items) {
    // Preparing a grant changes nothing yet, so an item without a handler or a failed preparation
    // leaves the whole reward undelivered instead of half paid.
    if (const auto instant = HandlerOf<IInstantEventRewardHandler>(kind)) {
      if (!grants.emplace_back(instant->Prepare(amount, GrantSourceOf(record)))) {
        throw InvalidOperationError(fmt::format("The '{}' handler prepared no grant.", kind));
      }
    } else if (IsSupported(kind)) {
      owed.push_back({eventId, rewardId, kind, amount, record.source});
    } else {
      Log::Error("{} Cannot deliver '{}': no handler delivers '{}'.", LOG_PREFIX, key, kind);
      return {Unsupported, record.items};
    }
  }

  // The delivered mark, the ledger key and the owed items go into the same commit as the instant
  // grants. Splitting them could pay a reward that still looks undelivered after a restart.
  next.pending[index].delivered = true;
  AppendToLedger(next.delivered, key);
  next.owedTimed.insert(next.owedTimed.end(), owed.begin(), owed.end());
  Commit(std::move(next), grants);
  // Runs after the commit, and guarded, so a listener that throws cannot make a paid reward look
  // failed.
  for (const auto& grant : grants) Guarded([&] { grant->Notify(); });
  return {Delivered, record.items, ApplyOwedAsync(std::move(owed))};
}

bool EventRewardService::Acknowledge(const std::string& eventId, const std::string& rewardId) {
  if (FindKeyProblem(eventId, rewardId)) return false;
  EventRewardStoreData next = Document();
  int index = next.IndexOfPending(eventId, rewardId);
  if (index < 0) return false;
  // Dropping an undelivered record would lose the payment.
  if (!next.pending[index].delivered) {
    Log::Error("{} '{}' cannot be acknowledged before it is delivered.", LOG_PREFIX,
               KeyOf(eventId, rewardId));
    return false;
  }
  // Removes every record with this pair of ids, in case the stored document holds duplicates. The
  // key stays in the delivered list, so a later Deliver does not pay again.
  for (; index >= 0; index = next.IndexOfPending(eventId, rewardId)) next.pending.RemoveAt(index);
  Commit(std::move(next));
  return true;
}

const EventRewardStoreData& EventRewardService::Document() {
  if (_document) return *_document;
  // The empty document is in place before reading, so a failed read or parse still leaves a usable
  // one, and storage is not read again on the next call.
  _document.emplace();
  try {
    const std::string payload = _storage->Read();
    if (!payload.empty()) _document = EventRewardStoreData::Parse(payload);
  } catch (const std::exception& error) {
    Log::Error(
        "{} The stored event rewards could not be read; they are set aside and the store starts "
        "empty. {}: {}",
        LOG_PREFIX, ErrorTypeName(error), error.what());
    Guarded([this] { _storage->SetAsideUnreadable(); });
  }
  return *_document;
}

void EventRewardService::Commit(EventRewardStoreData next, const Grants& grants) {
  // Serialized before anything is staged, so a failure here needs no undoing.
  const std::string payload = next.Serialize();
  try {
    // If a Stage call throws, Revert still runs for all the grants, so it must cope with one that
    // was never staged.
    for (const auto& grant : grants) grant->Stage();
    _storage->Stage(payload);
    _storage->Commit();
  } catch (...) {
    // What stayed staged would be saved by the next flush, and then be paid again.
    for (const auto& grant : grants) Guarded([&] { grant->Revert(); });
    // Document() is still the old one here, so this replaces the staged payload with the last
    // committed state.
    Guarded([this] { _storage->Stage(Document().Serialize()); });
    throw;
  }
  _document = std::move(next);
}

// The entries are taken by value, since the coroutine can be suspended after its caller has
// returned.
Task<> EventRewardService::ApplyOwedAsync(List<OwedTimedRewardData> entries) {
  List<OwedTimedRewardData> applied;
  List<std::shared_ptr<ITimedEventRewardHandler>> used;
  for (const OwedTimedRewardData& entry : entries) {
    const std::string id = OwedIdOf(entry);
    // An entry can still be listed as owed after it was applied, for instance when the commit
    // below fails. This set keeps the same service object from applying it twice.
    if (_appliedOwedIds.contains(id)) continue;
    const auto handler = HandlerOf<ITimedEventRewardHandler>(entry.kind);
    if (!handler) {
      Log::Warning("{} '{}' stays owed: no timed handler applies '{}'.", LOG_PREFIX, id,
                   entry.kind);
      continue;
    }
    Guarded([&] {
      // A refused entry is not marked as applied, so it stays in the owed list.
      if (!handler->TryApply(entry.amount, GrantSourceOf(entry))) return;
      _appliedOwedIds.insert(id);
      applied.push_back(entry);
      if (!used.Contains(handler)) used.push_back(handler);
    });
  }
  if (applied.empty()) co_return;

  try {
    for (const auto& handler : used) co_await handler->WaitUntilPersistedAsync();
    // Copied only after the waits, because other rewards may have been committed in the meantime;
    // a copy taken earlier would overwrite them.
    EventRewardStoreData next = Document();
    for (const OwedTimedRewardData& entry : applied) RemoveOwed(next.owedTimed, entry);
    Commit(std::move(next));
  } catch (const std::exception& error) {
    // The owed entries then remain in the document.
    Log::Exception(error);
  }
}

}  // namespace pondero
