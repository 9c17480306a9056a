/*
 * Follows log records from the call that makes them to the documents that the local backend
 * stores. Most tests begin with LaunchPaired, since an unpaired device sends nothing. They then
 * let time pass with Advance, so that batches, retries and heartbeats fall due, and read the
 * outcome with Uploaded, Stored or the log. Taking the backend down in between brings on the
 * retries.
 */
#include <thread>

#include "engine/scene/application.h"
#include "engine/storage/settings.h"
#include "game/backend/api_util.h"
#include "game/backend/auth/authentication.h"
#include "game/qa/log/tarvo_logging_collector.h"
#include "game/qa/log/tarvo_qa_log.h"
#include "tests/game/qa/qa_test.h"

namespace pondero {
namespace {

using testing::HasSubstr;
using testing::Not;
using QaDeliveryTest = QaTest;

TEST_F(QaDeliveryTest, AnUnpairedDeviceSendsNothingAndAsksOnce) {
  LaunchQa();
  TarvoQaLog::Error("EARLY", "dropped");
  TakeBackendDown();
  // With the backend down a new query could not be answered, so finishing within a second means
  // that the answer from the launch is used again.
  EXPECT_NO_THROW(Await(LogDeliveryService::Instance().CheckPairingAsync(), 1));
  BringBackendUp();
  Advance(2);
  EXPECT_FALSE(IsLogging());
  EXPECT_TRUE(Stored("qa-log").empty());
}

TEST_F(QaDeliveryTest, RecordsWaitASecondAndErrorsDoNot) {
  LaunchPaired();
  Advance(20);  // Until the ads have stopped reporting.
  std::thread([] {
    TarvoQaLog::Warning("SLOW", "hm", Json::Object({{"list", Json::Array({1, 2})}}));
  }).join();
  // A warning is still held back after 0.5 seconds and has been sent after 1.2.
  Advance(0.5);
  EXPECT_TRUE(Uploaded("SLOW").empty());
  Advance(0.7);
  const Json entry = Uploaded("SLOW").front();
  EXPECT_EQ(entry["severity"].Text(), "warning");
  EXPECT_EQ(entry["category"].Text(), "game");
  // The nested list arrives as a text, not as an array.
  EXPECT_EQ(entry["metadata"].Dump(), R"({"list":"[1,2]"})");
  EXPECT_EQ(entry["acquisitionNetwork"].Text(), "Organic");

  for (int i = 0; i < 249; ++i) TarvoQaLog::Log("MANY", "");
  // The error sends all 250 waiting records at once, in lots of at most 100: 100, 100 and 50.
  TarvoQaLog::Error("MANY", "");
  Step(3);
  EXPECT_EQ(Uploaded("MANY").Count(), 250);
  EXPECT_EQ(LogCount("Logs sent count=100 accepted=100"), 2);
}

TEST_F(QaDeliveryTest, APairedDeviceBuffersItsStartUntilTheBackendIsBack) {
  LaunchPaired();
  // The pairing is remembered across the relaunch, so records are buffered before the backend has
  // confirmed it.
  Relaunch();
  TakeBackendDown();
  LaunchQa();
  for (int i = 0; i < LogBuffer::MaxMessages; ++i) TarvoQaLog::Log("FILLER", "");
  TarvoLoggingCollector::Instance().LogRemoteConfigSnapshot(std::nullopt, false);
  Advance(20);
  // The launch took 3 seconds and 20 more have passed, so attempts came at about 0, 10 and 20. The
  // next, near 30, falls into the Advance(10) below.
  EXPECT_EQ(LogCount("Pairing status failed, retrying in 10s"), 3);

  BringBackendUp();

  Advance(10);
  // One place in the buffer went to the first snapshot; the second came on top.
  EXPECT_EQ(LogCount("Logs sent count=100 "), 19);
  EXPECT_EQ(LogCount("Logs sent count=99 "), 1);
  // Records of the start got through, although the filler alone could take up the whole buffer.
  EXPECT_FALSE(Uploaded("STARTUP_STEP").empty());
  EXPECT_THAT(Uploaded("STARTUP_COMPLETE").front()["message"].Text(), HasSubstr("failed: none"));
  const List<Json> snapshots = Stored("qa-config");
  ASSERT_EQ(snapshots.Count(), 2);
  // The two snapshots may be stored in either order, so the failed fetch is found as the one whose
  // fetchId is not 1.
  const Json& failed = snapshots[snapshots[0]["fetchId"].Text() == "1" ? 0 : 1];
  EXPECT_GT(failed["beforeFetch"].Size(), 0U);
  EXPECT_EQ(failed["afterFetch"].Size(), 0U);
}

TEST_F(QaDeliveryTest, TheSessionIsRetried) {
  LaunchPaired();
  LogDeliveryService::Instance().SetLoggingEnabled(false);
  TakeBackendDown();
  // Turning logging on again needs a new session, which cannot start now. Attempts at about 0 and
  // 10 seconds fail, and the one near 20 delivers the record kept meanwhile.
  LogDeliveryService::Instance().SetLoggingEnabled(true);
  TarvoQaLog::Log("KEPT", "");
  Advance(11);
  EXPECT_EQ(LogCount("start failed, retrying in 10s"), 2);
  BringBackendUp();
  Advance(10);
  EXPECT_EQ(Uploaded("KEPT").Count(), 1);
}

TEST_F(QaDeliveryTest, ARefusedUploadFindsOutThatThePairingHasEnded) {
  LaunchPaired();
  // Ends the pairing in the backend alone; the device learns of it from the refused upload.
  Sql("DELETE FROM documents WHERE kind = 'pairing'");
  TarvoQaLog::Error("REFUSED", "");
  Advance(1);
  EXPECT_TRUE(Logged("logs rejected (403), checking pairing"));
  EXPECT_FALSE(IsLogging());
  EXPECT_FALSE(Settings::Has(LogDeliveryService::QaTestLogsEnabledKey));
  EXPECT_FALSE(IsShown("TarvoQaMonitor"));

  // A second refusal within the minute asks no more.
  for (const bool asks : {false, true}) {
    LogDeliveryService::Instance().SetLoggingEnabled(true);
    TarvoQaLog::Error("REFUSED", "");
    Advance(1);
    // The first pass falls within a minute of the last check, so the refusal changes nothing and
    // logging stays on. The shift of 60 seconds lets the second pass ask, and logging goes off.
    EXPECT_EQ(IsLogging(), !asks);
    Time::ShiftUtc(60);
  }
}

TEST_F(QaDeliveryTest, EachErrorIsCapturedOnceAndAHundredAtMost) {
  LaunchPaired();
  Log::Warning("only a warning");
  // Errors with the SDK's own tag are not captured, nor are warnings, so "twice" comes first
  // below.
  Log::Error("[TarvoSdkCheck] our own");
  std::thread([] { Log::Error("twice"); }).join();
  Log::Error("twice");
  // With "twice" these make 121 different errors. The first 100 are kept and the later ones
  // dropped.
  for (int i = 0; i < 120; ++i) Log::Error("fault {}", i);
  Advance(1);
  const List<Json> errors = Uploaded("ERROR_LOG");
  EXPECT_EQ(errors.Count(), 100);
  EXPECT_EQ(errors[0]["message"].Text(), "twice");
  EXPECT_EQ(errors[1]["message"].Text(), "fault 0");
}

TEST_F(QaDeliveryTest, NoTokenReachesALogOrAnUpload) {
  LaunchPaired();
  Relaunch();
  LaunchQa();
  for (const char* button : {"Log Device Info", "Log Tarvo Settings", "Log Remote Config Values",
                             "Log Privacy State", "Log User Info", "Send Test Log"})
    Push(button);
  Advance(2);
  const std::string token = ApiUtil::Authentication()->AccessToken();
  const std::string appToken = TarvoConfig::Instance().AdjustAppToken;
  // Shows that the settings were printed with the value masked, so the checks below do not pass
  // merely because nothing was logged.
  EXPECT_TRUE(Logged("EncryptionKey: ***"));
  for (const std::string& secret : {std::string("eyJ"), appToken, std::string("Riddlesome")})
    EXPECT_FALSE(Logged(secret)) << secret;

  // Masking has to work inside free text as well: the token and the password go, while the rest of
  // the line, "&x=1" included, stays.
  Log::Error("Careless: Bearer {}, and http://host/in?password=hunter2&x=1", token);
  Advance(1);
  EXPECT_EQ(Uploaded("ERROR_LOG").back()["message"].Text(),
            "Careless: Bearer ***, and http://host/in?password=***&x=1");
  for (const char* kind : {"qa-log", "qa-config", "session"}) {
    for (const Json& document : Stored(kind)) {
      EXPECT_THAT(document.Dump(), Not(HasSubstr("eyJ")));
      EXPECT_THAT(document.Dump(), Not(HasSubstr(appToken)));
    }
  }
}

TEST_F(QaDeliveryTest, AConsentFormLeftOpenCountsAsAStalledStart) {
  LaunchPaired();
  Relaunch();
  // The form stays unanswered for 31 seconds, long enough for a stall. Accepting it afterwards
  // must not add a second record.
  LaunchQa(R"({"consent": {"region": "eea"}})", 31);
  Press("acceptAll");
  Advance(5);
  const List<Json> stalls = Uploaded("STARTUP_STALLED");
  ASSERT_EQ(stalls.Count(), 1);
  EXPECT_THAT(stalls[0]["metadata"]["waitingSteps"].Text(),
              testing::AllOf(HasSubstr("CmpAtt,"), Not(HasSubstr("Firebase"))));
}

TEST_F(QaDeliveryTest, TimeInTheBackgroundIsNoPartOfAHeartbeat) {
  LaunchPaired();
  Advance(30);
  Application::SetPaused(true);
  Time::ShiftUtc(300);
  Application::SetPaused(false);
  Advance(50);
  EXPECT_EQ(Uploaded("APP_RESUMED").front()["message"].Text(), "App resumed after 300s");
  // Over 80 seconds of play have passed, but just 50 since the return. The heartbeat is due about
  // a minute after the return, which the next 12 seconds reach.
  EXPECT_TRUE(Uploaded("HEARTBEAT").empty());
  Advance(12);
  // Counting the 300 seconds away would have pulled the frame rate far below 60.
  EXPECT_EQ(Uploaded("HEARTBEAT").front()["metadata"]["fps"].AsDouble(), 60);
}

TEST_F(QaDeliveryTest, AdRecordsTakeTheBackendsForm) {
  LaunchPaired();
  // The value is in millionths, so 1500 becomes 0.0015, and the empty currency becomes USD.
  // "interstitial_high" is split into the ad type and the level in the metadata.
  SdkQaLog().LogAdMobAdRevenue("admob-backfill", "interstitial_high", "unit", {1500, "", "Exact"},
                               {.adSourceName = "Acme"});
  // A repeat for the same index is not recorded, so three calls leave two records.
  for (const int index : {0, 0, 1})
    SdkQaLog().LogAdBlocked("max", "banner", index, "ram", "PC", 512);
  Advance(2);
  const Json entry = Uploaded("AD_REVENUE").back();
  EXPECT_EQ(entry["message"].Text(),
            "admob-backfill interstitial_high revenue 0.0015 USD from Acme");
  EXPECT_EQ(entry["ad"].Dump(),
            R"({"type":"REVENUE","mediation":"admob-backfill","adType":"interstitial",)"
            R"("adUnit":"unit","network":"Acme","revenue":0.0015,"currency":"USD"})");
  EXPECT_EQ(entry["metadata"].Dump(), R"({"revenuePrecision":"Exact","interstitialLevel":"high"})");
  EXPECT_EQ(Uploaded("AD_BLOCKED").Count(), 2);
}

TEST_F(QaDeliveryTest, AnIdBeginsWithItsTime) {
  const std::string id = Ulid::NewId();
  int64_t time = 0;
  // The first ten symbols are base-32 digits, highest first, of the time in milliseconds.
  for (const char symbol : id.substr(0, 10))
    time = time * 32 + static_cast<int64_t>(Ulid::Alphabet.find(symbol));
  EXPECT_EQ(time, DateTime::UtcNow().UnixMilliseconds());
  EXPECT_EQ(id.size(), 26U);
  EXPECT_NE(id, Ulid::NewId());
}

}  // namespace
}  // namespace pondero
