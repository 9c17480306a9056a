/*
 * Tests the sign-in code without reaching a provider: what the log may show, when a sign-in is
 * refused, how settings are repaired, when the reminder is due and when a start asks for a fresh
 * sign-in. The last two tests follow the detector: PrepareForAuth reads the auth files and
 * Settings and may set the reauth flag, then AfterAuth clears the pending mark and ends the link
 * if the user has changed.
 */
#include "engine/base/encoding.h"
#include "engine/base/files.h"
#include "engine/base/paths.h"
#include "engine/storage/settings.h"
#include "game/social/reminder/save_progress_reminder.h"
#include "game/social/signin/expired_social_session_detector.h"
#include "game/social/signin/social_login_configs.h"
#include "game/social/signin/social_login_service.h"
#include "game/social/signin/social_login_sign_in.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

namespace D = ExpiredSocialSessionDetector;

// Only the header and claims are real base64url; the signature is a fixed word, so the token suits
// code that reads claims without verifying them.
std::string Jwt(const std::string& claims) {
  return ToBase64Url(R"({"alg":"HS256"})") + "." + ToBase64Url(claims) + ".signature";
}

class SignInTest : public EngineTest {
 protected:
  // Without tokens the file is not written, but one left from before is not removed either; the
  // caller has to do that.
  void WriteAuthFiles(std::optional<std::string> tokens, std::string provider = "GOOGLE") {
    if (tokens) WriteFileAtomically(DataPath(D::TOKEN_DATA_FILE), *tokens);
    WriteFileAtomically(DataPath(D::SOCIAL_PROVIDER_FILE), provider);
    WriteFileAtomically(DataPath(D::USER_DATA_FILE), R"({"id": "user-1"})");
  }
  bool AsksForReauth() { return Settings::GetString(D::PACKAGE_REAUTH_KEY) == "1"; }
};

TEST_F(SignInTest, TokensAndAddressesAreLoggedOnlyInPart) {
  using namespace SocialLoginSignIn;  // NOLINT(google-build-using-namespace)
  // At most two characters before the @ are kept: mina.k becomes mi, m stays m. Text with no @ is
  // hidden whole.
  EXPECT_EQ(MaskEmail("mina.k@example.com"), "mi***@example.com");
  EXPECT_EQ(MaskEmail("m@x.org"), "m***@x.org");
  EXPECT_EQ(MaskEmail("no-at-sign"), "***");
  EXPECT_EQ(MaskEmail(std::nullopt), "none");
  EXPECT_EQ(DescribeJwt(std::string(40, 'a')), "NOT-JWT len=40");
  EXPECT_EQ(DescribeJwt(Jwt(R"({"sub": "x"})")), "JWT no-exp");
  EXPECT_EQ(DescribeJwt(""), "EMPTY");
  // An expiry of 1 lies in 1970, so the time left is negative; its size depends on the clock, so
  // only the start is compared.
  EXPECT_THAT(DescribeJwt(Jwt(R"({"exp": 1})")), testing::StartsWith("JWT expIn=-"));
  EXPECT_EQ(SocialTokenEmailParser::ParseEmail(Jwt(R"({"email": "a@b.c"})")), "a@b.c");
  EXPECT_EQ(SocialTokenEmailParser::ParseEmail("opaque-access-token"), std::nullopt);
}

TEST_F(SignInTest, ASecondSignInIsRefusedAndAppleIsNotOffered) {
  std::vector<std::string> answers;
  const auto record = [&](bool success, const std::string& text) {
    answers.push_back((success ? "ok " : "no ") + text);
  };
  SocialLoginSignIn::SignIn(SocialProvider::APPLE, record);
  EXPECT_THAT(answers, testing::ElementsAre("no Apple Sign-In only works on iOS."));
  // A refusal must leave the service free, or the next sign-in would be turned away as already in
  // progress.
  EXPECT_FALSE(SocialLoginService::IsBusy());
  SocialLoginService::SetBusy(true);
  SocialLoginSignIn::SignIn(SocialProvider::GOOGLE, record);
  EXPECT_EQ(answers.back(), "no Social login already in progress.");
  SocialLoginService::SetBusy(false);
}

TEST_F(SignInTest, TheSettingsAreMadeSound) {
  const SocialLoginConfig config = SocialLoginConfigs::Parse(
      R"({"enabled": true, "apple_enabled": true, "promo_first_level": 0,
          "promo_repeat_levels": -1, "promo_daily_cap": 4})");
  // Zero and negative levels give way to 3 and 50, while a usable value such as 4 is kept.
  EXPECT_EQ(config.PromoFirstLevel, 3);
  EXPECT_EQ(config.PromoRepeatLevels, 50);
  EXPECT_EQ(config.PromoDailyCap, 4);
  EXPECT_FALSE(SocialLoginAvailability::IsAvailable(config, false));
  EXPECT_TRUE(SocialLoginAvailability::IsAvailable(config, true));
  for (const char* text : {"", "{}", "{broken", "null"})
    EXPECT_FALSE(SocialLoginConfigs::Parse(text).Enabled) << text;
  EXPECT_FALSE(SocialLoginAvailability::IsAvailable());  // no remote values yet
}

TEST_F(SignInTest, TheReminderComesAtItsLevelsOnly) {
  SocialLoginConfig config = SocialLoginConfigs::Parse(R"({"promo_enabled": true})");
  struct Case {
    bool linked;
    int level, lastShown, today;
    bool due;
  };
  // The first reminder is due at 3, the next 50 levels after the last one: shown at 3, it is not
  // due at 52 but is at 53. A last level of -1 means never shown, and a linked account or one
  // reminder already shown today holds it back.
  for (const Case& c :
       {Case{false, 2, -1, 0, false}, Case{false, 3, -1, 0, true}, Case{true, 3, -1, 0, false},
        Case{false, 52, 3, 0, false}, Case{false, 53, 3, 0, true}, Case{false, 53, 3, 1, false}}) {
    EXPECT_EQ(SaveProgressReminder::IsDue(config, true, c.linked, c.level, c.lastShown, c.today),
              c.due)
        << c.level << " after " << c.lastShown;
  }
  EXPECT_FALSE(SaveProgressReminder::IsDue(config, false, false, 3, -1, 0));
  EXPECT_FALSE(SaveProgressReminder::IsDue(std::nullopt, true, false, 3, -1, 0));
  SaveProgressReminder::MarkShown(3);
  SaveProgressReminder::MarkShown(53);
  EXPECT_EQ(SaveProgressReminder::TodayCount(), 2);
  EXPECT_THROW(
      SaveProgressReminderFlowStopStep([](int) { return true; },
                                       [](int, CancellationToken) -> Task<bool> { co_return true; },
                                       [] { return 1; }, {}),
      ArgumentError);
}

TEST_F(SignInTest, AnExpiredOrLostSocialSessionAsksForAFreshSignIn) {
  // Ten seconds ago; with 10,000 added, the other time is 9,990 seconds ahead, so the test's own
  // run time does not matter.
  const int64_t past = DateTime::UtcNow().UnixSeconds() - 10;
  const int64_t future = past + 10'000;
  struct Case {
    std::optional<std::string> tokens;
    std::string provider;
    bool reauth;
  };
  for (const Case& c : {
           Case{fmt::format(R"({{"refresh_token": "{}"}})",
                            Jwt(fmt::format(R"({{"exp": {}}})", future))),
                "GOOGLE", false},
           Case{fmt::format(R"({{"refresh_token": "{}"}})",
                            Jwt(fmt::format(R"({{"exp": {}}})", past))),
                "GOOGLE", true},
           Case{fmt::format(R"({{"refresh_token": "{}"}})",
                            Jwt(fmt::format(R"({{"exp": {}}})", past))),
                " null ", false},
           Case{R"({"refresh_token": "not-a-jwt"})", "GOOGLE", false},
           // A refresh that failed once deletes the token file and leaves the provider.
           Case{std::nullopt, "GOOGLE", true},
           Case{"{damaged", "FACEBOOK", true},
       }) {
    Settings::DeleteAll();
    // The case without tokens needs the file gone, and WriteAuthFiles would leave the previous
    // case's in place.
    std::filesystem::remove(DataPath(D::TOKEN_DATA_FILE));
    WriteAuthFiles(c.tokens, c.provider);
    D::PrepareForAuth(DataRoot());
    EXPECT_EQ(AsksForReauth(), c.reauth) << c.tokens.value_or("no file") << " " << c.provider;
  }
  EXPECT_EQ(Settings::GetString(D::PREVIOUS_USER_KEY), "user-1");
}

TEST_F(SignInTest, AnUnfinishedStartForcesASignInAndAnotherUserEndsTheLink) {
  Settings::SetInt(D::AUTH_PENDING_KEY, 1);
  // The token is far from expiry, so the pending mark alone brings about the request.
  WriteAuthFiles(fmt::format(R"({{"refresh_token": "{}"}})", Jwt(R"({"exp": 99999999999})")));
  D::PrepareForAuth(DataRoot());
  EXPECT_TRUE(AsksForReauth());

  // Linked before the listener is added, so that changes counts only the loss of the link. The
  // second AfterAuth finds no link to end, and the count stays at 1.
  SocialLoginService::RecordLink("GOOGLE", "a@b.c");
  Owner listener;
  int changes = 0;
  listener.On(SocialLoginService::LinkStateChanged, [&] { ++changes; });
  D::AfterAuth();  // no backend here: the user reads as none, which is another
  EXPECT_FALSE(Settings::Has(D::AUTH_PENDING_KEY));
  EXPECT_FALSE(SocialLoginService::IsLinked());
  EXPECT_EQ(changes, 1);
  D::AfterAuth();
  EXPECT_EQ(changes, 1);
  ClearLog();
}

}  // namespace
}  // namespace pondero
