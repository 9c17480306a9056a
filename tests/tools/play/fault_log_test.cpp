/*
 * Writes to the global log while a FaultLog is alive and checks which messages it hands back as
 * faults.
 */
#include "tools/play/fault_log.h"

#include <gmock/gmock.h>

namespace pondero::play {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(FaultLogTest, AnErrorIsAFaultAsAnExceptionIsUnlessAnticipated) {
  FaultLog log;
  log.Anticipate("spoilt");
  // Each call excuses one message, so two calls let the first two "spoilt" messages pass and the
  // third is a fault.
  log.Anticipate("spoilt");
  Log::Error("the save is spoilt");
  Log::Warning("a warning is no fault");
  Log::Write(LogLevel::Exception, "the save is spoilt again");
  Log::Error("the save is spoilt a third time");
  Log::Write(LogLevel::Exception, "a crash");
  EXPECT_THAT(log.TakeFaults(), ElementsAre("the save is spoilt a third time", "a crash"));
  // Taking the faults empties them, but the recent errors below are still there afterwards.
  EXPECT_THAT(log.TakeFaults(), IsEmpty());
  EXPECT_THAT(log.StillAnticipated(), IsEmpty());
  EXPECT_EQ(log.RecentErrors().size(), 2);
}

TEST(FaultLogTest, ARunThatToleratesErrorsStillFailsOnAnException) {
  FaultLog log;
  log.Anticipate("never comes");
  // From here an error is no fault, but an exception still is.
  log.TolerateErrors();
  Log::Error("an unreadable value");
  Log::Write(LogLevel::Exception, "a crash");
  EXPECT_THAT(log.TakeFaults(), ElementsAre("a crash"));
  EXPECT_THAT(log.StillAnticipated(), ElementsAre("never comes"));
}

}  // namespace
}  // namespace pondero::play
