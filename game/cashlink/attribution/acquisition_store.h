#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "game/libs/events/guarded_subscribers.h"
#include "game/sdk/attribution/acquisition_offer_ids.h"

namespace pondero {

class ICashLinkStorage;

// Where the offer id of the coinvale offer that brought the player is kept, and its source:
// "label", "server" or "summary". Every store keeps the one precedence rule of
// AcquisitionOfferIds::CanWrite.
class ICvleAcquisitionStore {
 public:
  virtual ~ICvleAcquisitionStore() = default;
  virtual std::pair<std::string, std::string> Read() = 0;
  virtual bool Fill(const std::string& id, const std::string& source) = 0;
  virtual void ClearSummarySourced() = 0;
  // Subscribers to its changes; the token removes one.
  virtual int AddChanged(std::function<void()> subscriber) = 0;
  virtual void RemoveChanged(int token) = 0;
};

// The game's own record (AcquisitionOfferIds), under the keys the attribution layer uses.
class AdjustAcquisitionStore final : public ICvleAcquisitionStore {
 public:
  ~AdjustAcquisitionStore() override;
  std::pair<std::string, std::string> Read() override;
  bool Fill(const std::string& id, const std::string& source) override;
  void ClearSummarySourced() override;
  int AddChanged(std::function<void()> subscriber) override;
  void RemoveChanged(int token) override;

 private:
  GuardedSubscribers<> _changed;
  int _forwarding = 0;  // its subscription to the record, while it has subscribers
};

// The kit's own record, for a game that keeps none, over the cash link's storage.
class KitCvleAcquisitionStore final : public ICvleAcquisitionStore {
 public:
  static constexpr const char* OfferIdKey = AcquisitionOfferIds::KitOfferIdKey;
  static constexpr const char* SourceKey = AcquisitionOfferIds::KitSourceKey;

  explicit KitCvleAcquisitionStore(std::shared_ptr<ICashLinkStorage> storage)
      : _storage(std::move(storage)) {}
  std::pair<std::string, std::string> Read() override;
  bool Fill(const std::string& id, const std::string& source) override;
  void ClearSummarySourced() override;
  int AddChanged(std::function<void()> subscriber) override {
    return _changed.Add("", std::move(subscriber));
  }
  void RemoveChanged(int token) override { _changed.Remove(token); }

 private:
  void RaiseChanged();

  std::shared_ptr<ICashLinkStorage> _storage;
  GuardedSubscribers<> _changed;
};

}  // namespace pondero
