/*
 * Connects the QA code to the rest of the game. StartQaLog fills the seams through which other
 * layers reach the log collector and TestService, then starts log delivery. AddDebugPages hands
 * the options of the three pages to the console.
 */
#include "game/qa/qa.h"

#include "game/backend/session/session_host.h"
#include "game/qa/log/log_delivery_service.h"
#include "game/qa/log/tarvo_logging_collector.h"
#include "game/qa/log/test_service.h"
#include "game/qa/pages/game_sr_debug_options.h"
#include "game/qa/pages/qa_pairing_sr_debug_options.h"
#include "game/qa/pages/tarvo_sr_debug_options.h"
#include "game/sdk/ads/analytics/ad_analytics_service.h"

namespace pondero {
namespace {

class QaSession final : public IQaSession {
 public:
  void Init() override { TestService::Instance().Init(); }
};

class EventLogSession final : public IEventLogSession {
 public:
  Guid SessionId() const override { return TestService::Instance().SessionId(); }
  // The id that the service returns is dropped, as this interface gives none back.
  Task<> CreateSessionAsync() override { co_await TestService::Instance().CreateSessionAsync(); }
};

}  // namespace

void StartQaLog() {
  // shared_from_this returns a pointer to the base type, hence the cast. Both seams get this one
  // collector, so they share its state.
  const auto collector = std::static_pointer_cast<TarvoLoggingCollector>(
      TarvoLoggingCollector::Instance().shared_from_this());
  Wire<ISdkQaLog>(collector);
  Wire<IAppServiceQaLog>(collector);
  Wire<IQaSession, QaSession>();
  Wire<IEventLogSession, EventLogSession>();
  LogDeliveryService::Instance().InitializeOnLoad();
}

void AddDebugPages() {
  platform::IDebugConsole& console = Seam<platform::IDebugConsole>();
  console.AddOptions(GameSrDebugOptions::Instance().Options());
  console.AddOptions(TarvoSrDebugOptions::Options());
  console.AddOptions(QaPairingSrDebugOptions::Instance().Options());
}

}  // namespace pondero
