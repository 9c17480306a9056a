/*
 * Tests the debug pages as a tester would use them, setting values and pushing buttons by name,
 * then reading the outcome from the log and the backend's documents. The seconds given to LaunchQa
 * matter: with 0 the pages are there but the backend has not been initialized. The last tests
 * cover the on-screen console and the build settings, which need no backend.
 */
#include "engine/text/markup.h"
#include "game/backend/api_util.h"
#include "game/qa/build_settings.h"
#include "game/qa/log/test_service.h"
#include "platform/local/local_debug_console.h"
#include "tests/game/qa/qa_test.h"
#include "tests/support/raw_server.h"

namespace pondero {
namespace {

using QaPagesTest = QaTest;

TEST_F(QaPagesTest, ButtonsSayWhyTheyCannotRunBeforeTheBackendHasStarted) {
  LaunchQa("{}", 0);
  for (const char* button : {"Pair", "Log Device Info", "Copy User Info", "Send Test Log"})
    Push(button);
  // Each button has to log why it failed; an exception out of Push would end the test.
  for (const char* line : {"Pair: TarvoApi is not initialized yet.", "LogDeviceInfo failed: ",
                           "CopyUserInfo failed: ", "SendTestLog failed: "})
    EXPECT_TRUE(Logged(line)) << line;
}

TEST_F(QaPagesTest, AFailedPairingLeavesLoggingOff) {
  LaunchQa();
  // A code made of blanks counts as empty.
  Value<std::string>("Pairing Code").set("  ");
  Push("Pair");
  EXPECT_TRUE(Logged("pairing code is empty"));
  Value<std::string>("Pairing Code").set("ABC");
  // Without its table the backend answers the pairing request with 500.
  Sql("DROP TABLE documents");
  Push("Pair");
  Advance(1);
  EXPECT_TRUE(Logged("Pairing failed (500): unexpected error"));
  EXPECT_FALSE(IsLogging());
}

TEST_F(QaPagesTest, ATestLogUsesTheLiveSessionAndTheAlias) {
  LaunchQa();
  Value<std::string>("Pairing Code").set("ABC");
  Value<std::string>("Device Alias").set("Kitchen PC");
  Push("Pair");
  Advance(2);
  const int sessions = Stored("session").Count();
  // Clearing the shown id must not open another session: the test log goes out under the live one,
  // and the count of sessions stays the same.
  Push("Clear Session Id");
  Push("Send Test Log");
  Advance(1);
  const Json entry = Uploaded("TEST_LOG").front();
  EXPECT_TRUE(Logged("Test log sent. SessionId: " + entry["sessionId"].Text()));
  EXPECT_EQ(entry["deviceAlias"].Text(), "Kitchen PC");
  EXPECT_EQ(Stored("session").Count(), sessions);
}

TEST_F(QaPagesTest, ADroppedTestLogIsNotReportedAsSent) {
  // A backend that hands out the empty session id.
  RawServer server;
  AddPages();
  TarvoLogger::SetLevel(TarvoLogger::LogLevel::Warning);
  // Starts just what the button needs, with the address of the raw server in place of the local
  // backend that LaunchQa would wire.
  LoadConfigText(R"({"backend": {"address": ")" + server.Address() + R"("}})");
  ApiUtil::Init(Guid::New().ToString(), DataRoot());
  TestService::Instance().Init();

  // The request itself succeeds with 200, but an empty id is no session, so the record is dropped
  // and the page must not claim success.
  server.Reply(200, Guid().ToString());
  Push("Send Test Log");
  Advance(1);
  EXPECT_TRUE(Logged("1 logs dropped (no session)"));
  EXPECT_FALSE(Logged("Test log sent"));
}

TEST_F(QaPagesTest, TheGamesValuesHaveFloors) {
  LaunchQa("{}", 0);
  // Values below the floor are raised to it, not refused: a level to 1 and an amount of coins to
  // 0.
  Value<int>("Selected Level").set(-5);
  Value<int>("Coin Amount").set(-1);
  Push("Select Level");
  Push("Add Coin");
  EXPECT_TRUE(Logged("[SRDebug] Select Level requested: 1"));
  EXPECT_TRUE(Logged("[SRDebug] Add Coin requested: 0"));
}

TEST_F(QaPagesTest, TheConsoleShowsAnyLogLineLetterForLetter) {
  platform::LocalDebugConsole console;
  Strike(Key::F1);
  // The letter takes two bytes in UTF-8, and the "x" moves each one to an odd offset, so a cut
  // after an even number of bytes splits a letter.
  std::string cutInMidLetter = "x";
  for (int i = 0; i < 1500; ++i) cutInMidLetter += "ش";
  Log::Info("{}", cutInMidLetter);
  Log::Info("<b>bold</b>");
  Step(2);
  // The label holds the escaped form, so that the tags are shown as text and do not turn the line
  // bold.
  EXPECT_THAT(FindObject("logText")->Get<Label>()->Text(),
              testing::HasSubstr(EscapeMarkup("<b>bold</b>")));
  Strike(Key::F1);
  EXPECT_FALSE(IsShown("logText"));
}

TEST(BuildSettingsTest, BadValuesFallBack) {
  // After trimming, the define must be an identifier: letters, digits and underscores, with no
  // digit in front. Anything else falls back to TEST_MODE.
  const std::pair<const char*, const char*> defines[] = {
      {" QA_MODE ", "QA_MODE"}, {"_", "_"},           {"A1_b", "A1_b"},
      {"2FAST", "TEST_MODE"},   {"A-B", "TEST_MODE"}, {"  ", "TEST_MODE"}};
  for (const auto& [given, effective] : defines)
    EXPECT_EQ(BuildSystemSettings{.testModeDefine = given}.EffectiveTestModeDefine(), effective);

  // The scheme is matched without regard to case and the blanks are trimmed, but the spelling is
  // kept. An ftp address gives no root.
  EXPECT_EQ(BuildSystemSettings{.remoteLoadRoot = " HTTPS://a/v "}.EffectiveRemoteLoadRoot(),
            "HTTPS://a/v");
  EXPECT_FALSE(BuildSystemSettings{.remoteLoadRoot = "ftp://a/v"}.EffectiveRemoteLoadRoot());
  EXPECT_EQ(TarvoBuildPaths::Compose(7, "Production", "Android", TarvoBuildPaths::BUILD_PATH_BASE),
            "ServerData/v7/Production/Android");
}

}  // namespace
}  // namespace pondero
