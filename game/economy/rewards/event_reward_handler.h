#pragma once

#include <memory>
#include <string>

#include "engine/async/task.h"
#include "game/libs/prelude.h"

// What the ledger is built from: a place for its document, and a handler for each kind of item.
namespace pondero {

class IEventRewardStorage {
 public:
  virtual ~IEventRewardStorage() = default;
  virtual std::string Read() = 0;  // Empty when nothing is stored.
  virtual void Stage(const std::string& payload) = 0;
  // Makes the document and the staged grants durable, all or none.
  virtual void Commit() = 0;
  virtual void SetAsideUnreadable() = 0;
};

class IEventRewardHandler {
 public:
  virtual ~IEventRewardHandler() = default;
  virtual std::string Kind() const = 0;
};

class IPreparedEventRewardGrant {
 public:
  virtual ~IPreparedEventRewardGrant() = default;
  virtual void Stage() = 0;
  virtual void Revert() = 0;  // Puts back what Stage replaced.
  virtual void Notify() = 0;
};

// For counts, which are stored together with the ledger's document.
class IInstantEventRewardHandler : public IEventRewardHandler {
 public:
  // Changes nothing yet.
  virtual std::unique_ptr<IPreparedEventRewardGrant> Prepare(int amount,
                                                             const std::string& source) = 0;
};

// For minutes of an entitlement, which is stored on its own.
class ITimedEventRewardHandler : public IEventRewardHandler {
 public:
  virtual bool TryApply(int minutes, const std::string& source) = 0;
  virtual Task<> WaitUntilPersistedAsync() = 0;
};

}  // namespace pondero
