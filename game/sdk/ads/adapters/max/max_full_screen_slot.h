#pragma once

#include <memory>

#include "engine/base/owner.h"
#include "game/sdk/ads/adapters/max/max_context.h"
#include "game/sdk/ads/adapters/pending_show.h"
#include "game/sdk/ads/adapters/retry_backoff.h"

namespace pondero {

// One full-screen format of the mediation SDK: keeps an ad loaded, shows it and tells the result.
// The variants replace how an ad is loaded and picked; the course of a show is the same for all.
class MaxFullScreenSlot : public Owner {
 public:
  static constexpr auto BidFloorExtraParameterKey = "jC7Fp";
  static constexpr auto DisableAutoRetriesExtraParameterKey = "disable_auto_retries";

  Event<> loaded;
  Event<> loadFailed;  // Only when no retry follows.
  Event<> failedToDisplay;
  Event<> dismissed;
  Event<platform::MediatedAdInfo> revenuePaid;

  MaxFullScreenSlot(std::shared_ptr<const MaxContext> context, AdFormat format,
                    int retryCapExponent = 5);

  virtual std::string AdUnitId() const;
  LoadState State() const { return _state; }

  void SetUp();
  void SetBidFloor(double floor);
  virtual void Load();
  virtual bool IsReady() const;
  void Show(AdResultCallback callback);

 protected:
  struct Policy {
    bool loadOnInit;
    bool loadOnShowFail;
    bool loadAfterDismiss;
    bool retryOnLoadFail;
  };

  // Hands a ready ad to the SDK.
  virtual void Present();
  virtual void OnLoaded(const platform::MediatedAdInfo& info);
  virtual void OnLoadFailed(const std::string& adUnitId, const platform::AdError& error);
  // The ad was shown, or could not be: there is room for the next one.
  virtual void OnSpent() { _state = LoadState::NotLoaded; }
  virtual void LogNotInitialized() const;
  // The format's name in QA records.
  virtual std::string LogAdType(const std::string& adUnitId) const { return Words().record; }

  const AdFormatWords& Words() const { return WordsOf(_format); }
  bool IsRewarded() const { return _format == AdFormat::Rewarded; }
  std::string ShowOperation() const { return IsRewarded() ? "ShowRewardedAd" : "ShowInterstitial"; }
  bool IsBlocked() const;
  bool HasUnit(const std::string& adUnitId, std::string_view operation) const;
  // Runs `retry` after the next wait, or gives up if the options say so.
  void RetryOrGiveUp(std::function<void()> retry);

  const AdFormat _format;
  Policy _policy;
  LoadState _state = LoadState::NotLoaded;
  bool _isSetUp = false;

 private:
  void Listen();
  void OnDisplayed(const platform::MediatedAdInfo& info);
  void OnDisplayFailed(const platform::MediatedAdInfo& info, const platform::AdError& error);
  void OnHidden();

  std::shared_ptr<const MaxContext> _context;
  RetryBackoff _backoff;
  PendingShow _show;
};

}  // namespace pondero
