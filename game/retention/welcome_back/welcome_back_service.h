#pragma once

#include <memory>

#include "engine/base/disposable.h"
#include "game/retention/welcome_back/welcome_back_analytics.h"
#include "game/retention/welcome_back/welcome_back_cloud_reader.h"
#include "game/retention/welcome_back/welcome_back_environment.h"
#include "game/retention/welcome_back/welcome_back_record_store.h"
#include "game/retention/welcome_back/welcome_back_rules.h"

namespace pondero {

// One evaluation at a time: opened at a start or a return, it waits until the clock, the remote
// values and the sign-in have settled (and a linked account's cloud copy has been read), then
// decides, stores the record, and puts a gift into the reward ledger for the home stop to show.
class WelcomeBackService {
 public:
  static constexpr auto EVENT_ID = "welcome_back";
  static constexpr int CLOUD_MARK_INTERVAL_HOURS = 24;
  static constexpr auto REWARD_ID_FORMAT = "yyyyMMdd'T'HHmmss'Z'";

  WelcomeBackService(std::shared_ptr<IWelcomeBackEnvironment> env,
                     std::shared_ptr<IWelcomeBackRecordStore> store,
                     std::shared_ptr<WelcomeBackCloudReader> cloud,
                     std::shared_ptr<IWelcomeBackAnalyticsSink> sink);

  void BeginEvaluation();
  // The decision, or nothing while it waits.
  std::optional<WelcomeBackDecision> TryComplete();
  bool IsLaunchCandidate();
  bool HasUndeliveredGift();
  // While one is held, only the launch gate completes an evaluation.
  Disposable HoldLaunchWait();
  bool IsLaunchWaitActive() const { return _launchWaitHolds > 0; }
  void SuppressFirstPurchaseOffer() { _env->SuppressFirstPurchaseOffer(); }
  void RequestDeferredStop() { _env->RequestDeferredStop(); }
  bool IsSocialLoginHolding() { return _env->IsSocialLoginHolding(); }
  void RetryStalledReadiness();
  void RecordActivity();
  bool NotificationsMentionGift(int day);
  void CancelPendingEvaluation();

  bool IsCandidate(const WelcomeBackConfig& config,
                   const std::optional<WelcomeBackRecord>& localRecord, int reachedLevel);
  bool CanStartCloudRead();
  bool WaitsForCloud(const WelcomeBackConfig& config,
                     const std::optional<WelcomeBackRecord>& localRecord);
  WelcomeBackDecisionInput BuildInput(const WelcomeBackConfig& config,
                                      const std::optional<WelcomeBackRecord>& localRecord,
                                      const std::optional<WelcomeBackRecord>& cloudRecord,
                                      int reachedLevel, int currentReachedLevel);
  WelcomeBackDecision Complete(const WelcomeBackDecisionInput& input);
  static bool IsCloudMarkDue(const std::optional<DateTime>& lastMarkUtc, DateTime nowUtc);

  const std::optional<WelcomeBackDecision>& LastDecision() const { return _lastDecision; }
  bool GiftGrantedThisProcess() const { return _giftGrantedThisProcess; }
  bool IsEvaluationPending() const { return _isEvaluationPending; }
  IWelcomeBackRecordStore& Store() { return *_store; }

 private:
  bool TryAcknowledgeDeliveredGifts();
  WelcomeBackDecision AddGift(const WelcomeBackDecisionInput& input,
                              const WelcomeBackDecision& gift);
  void Send(std::string_view state, const WelcomeBackDecisionInput& input,
            const WelcomeBackDecision& decision);

  std::shared_ptr<IWelcomeBackEnvironment> _env;
  std::shared_ptr<IWelcomeBackRecordStore> _store;
  std::shared_ptr<WelcomeBackCloudReader> _cloud;
  std::shared_ptr<IWelcomeBackAnalyticsSink> _sink;
  int _launchWaitHolds = 0;
  int _capturedReachedLevel = 0;
  bool _isStartupCleanupDone = false;
  bool _isEvaluationPending = false;
  std::optional<WelcomeBackDecision> _lastDecision;
  bool _giftGrantedThisProcess = false;
};

}  // namespace pondero
