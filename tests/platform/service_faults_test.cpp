/*
 * Asks a running LocalContentServer for a file over HTTP and checks the reply under each fault and
 * once the fault is lifted. Faults are set by service, not on the server object. They are thus
 * shared state, which the fixture has to put back.
 */
#include "platform/services/service_faults.h"

#include <chrono>
#include <thread>

#include "engine/base/json.h"
#include "engine/net/http.h"
#include "platform/services/content_server.h"
#include "tests/support/engine_test.h"

namespace platform {
namespace {

using namespace engine;  // NOLINT(google-build-using-namespace)

class ServiceFaultsTest : public EngineTest {
 protected:
  // Runs also after a test that broke off halfway, so no fault is left for the next one.
  ~ServiceFaultsTest() override { SetServiceFault(LocalService::Content, ServiceFault::None); }

  HttpResponse Get() { return Http::Send({.url = _server.Address() + "/level.zip"}); }

  LocalContentServer _server{{{"level.zip", "the level"}}};
};

TEST_F(ServiceFaultsTest, EachFaultAnswersInThePlaceOfTheService) {
  SetServiceFault(LocalService::Content, ServiceFault::Down);
  EXPECT_EQ(Get().status, 503);
  SetServiceFault(LocalService::Content, ServiceFault::Junk);
  const HttpResponse junk = Get();
  EXPECT_EQ(junk.status, 200);
  EXPECT_NE(junk.body, "the level");
  EXPECT_FALSE(Json::TryParse(junk.body).has_value());
  // Only the service that is told fails.
  EXPECT_EQ(FaultOf(LocalService::Backend), ServiceFault::None);
  SetServiceFault(LocalService::Content, ServiceFault::None);
  EXPECT_EQ(Get().body, "the level");
}

TEST_F(ServiceFaultsTest, AStallHoldsTheReplyUntilItIsLifted) {
  SetServiceFault(LocalService::Content, ServiceFault::Stall);
  const auto began = std::chrono::steady_clock::now();
  // Get blocks this thread for as long as the stall lasts, so another thread must lift it.
  std::thread lifter([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    SetServiceFault(LocalService::Content, ServiceFault::None);
  });
  const HttpResponse reply = Get();
  lifter.join();
  // The count began before the thread slept, so a held reply cannot take less than the sleep.
  EXPECT_GE(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(300));
  EXPECT_EQ(reply.body, "the level");
}

}  // namespace
}  // namespace platform
