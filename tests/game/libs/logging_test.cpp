/*
 * Checks that an SDK log line names the calling file and method, that warnings start out muted,
 * and that level None mutes errors too.
 */
#include "game/libs/logging/tarvo_logger.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

using SdkLoggerTest = EngineTest;

TEST_F(SdkLoggerTest, TheSdkLogIsGatedAndNamesItsCaller) {
  TarvoLogger::LogWarning("muted");
  TarvoLogger::LogError("loud");
  TarvoLogger::SetLevel(TarvoLogger::LogLevel::None);
  TarvoLogger::LogError("muted");
  EXPECT_TRUE(Logged("] [TarvoSdk] (logging_test.TestBody) :: loud"));
  EXPECT_FALSE(Logged("muted"));
}

}  // namespace
}  // namespace pondero
