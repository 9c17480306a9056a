/*
 * Follows a player's account through anonymous registration, token refresh, social linking, logout
 * and damaged files. The account lives in tokenData.dat, user.dat and socialProvider.dat under the
 * data root, so a test sets its starting point by writing those files or by a first registration.
 * Ensure then runs an authentication attempt and counts its callbacks, and the tests compare
 * files, log lines and recorded requests. InitRegistry puts a new Authentication instance in place
 * while the files stay, much like a restart of the game.
 */
#include "game/backend/auth/authentication.h"

#include <fstream>
#include <thread>

#include "engine/base/encoding.h"
#include "engine/base/files.h"
#include "game/backend/auth/idp.h"
#include "game/backend/auth/token_manager.h"
#include "game/backend/auth/user_manager.h"
#include "game/backend/services/auth.h"
#include "tests/game/backend/backend_test.h"

namespace pondero::backend {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
namespace fs = std::filesystem;

// The claims go base64url-encoded into the middle of three parts; "h" and "s" merely fill the
// places of header and signature.
std::string Jwt(const std::string& claims) { return "h." + ToBase64Url(claims) + ".s"; }

// Doubled braces are fmt's way to write single ones. A negative number of seconds gives a token
// that has already expired.
std::string ExpiringIn(int seconds) {
  return Jwt(fmt::format(R"({{"exp":{}}})", DateTime::UtcNow().UnixSeconds() + seconds));
}

std::string SignedIn(const std::string& username) {
  return fmt::format(
      R"({{"user": {{"id": "{}", "username": "{}"}}, "token": {{"access_token": "{}", "refresh_token": "R"}}}})",
      kGame, username, ExpiringIn(60));
}

class AuthenticationTest : public BackendTest {
 protected:
  AuthenticationTest() { InitRegistry(); }

  // Looked up on each call, because InitRegistry may have replaced the instance since the last
  // one.
  static Authentication& Account() { return *Authentication::Instance(); }
  // Writes the file past the token manager, as if an earlier run had left it.
  static void StoreTokens(const TokenData& pair) {
    WriteFileAtomically(DataPath("tokenData.dat"), pair.ToJson());
  }

  // 1000 is the first retry delay in milliseconds. The callbacks capture the fixture, so the task
  // must not outlive the test.
  Task<> Ensure(int maxRetries = 5) {
    return Account().EnsureAuthenticatedWithRetry(
        auth_api::UserRegistrationWithoutAdIdsRequest{.deviceId = "d"}, maxRetries, 1000,
        {[this] { ++successes; }, [this](auto&) { ++errors; }});
  }

  int successes = 0, errors = 0;
};

TEST_F(AuthenticationTest, ExpiryIsReadFromTheToken) {
  const DateTime now = DateTime::FromUnixSeconds(100);
  // The claim acts as if rounded to whole seconds and must lie after now. With now at 100, 100.6
  // counts as 101 and is still good, while 100.5 in the next list counts as 100 and has expired.
  for (const char* claims : {R"({"exp":101})", R"({"exp":100.6})", R"({"exp":1.5e3})"}) {
    EXPECT_FALSE(TokenData::IsExpired(now, Jwt(claims))) << claims;
  }
  // A claim that is text, null, out of range or missing counts as expired, and so do claims that
  // are no object or broken JSON; nothing is thrown.
  for (const char* claims :
       {R"({"exp":100})", R"({"exp":100.5})", R"({"exp":"999"})", R"({"exp":null})",
        R"({"exp":1e300})", R"({"exp":1e999})", R"({"exp":-1e300})", "{}", "[]", "{"}) {
    EXPECT_TRUE(TokenData::IsExpired(now, Jwt(claims))) << claims;
  }
  for (const char* token : {"", "a.b", "..", "a.!.c"})
    EXPECT_TRUE(TokenData::IsExpired(now, token));
}

TEST_F(AuthenticationTest, FirstStartRegistersAndTheSecondSendsNothing) {
  server.Reply(200, SignedIn("me"));
  Await(Ensure());
  // ExpiringIn is worked out again here, so the comparison needs UnixSeconds to be the same as
  // when the answer was queued.
  EXPECT_EQ(ReadFile(DataPath("tokenData.dat")),
            "{\n  \"access_token\": \"" + ExpiringIn(60) + "\",\n  \"refresh_token\": \"R\"\n}");
  EXPECT_EQ(ReadFile(DataPath("user.dat")), fmt::format(R"({{"id":"{}","username":"me"}})", kGame));
  // The new instance finds the account in the files and its token still good, so the second Ensure
  // succeeds without a request.
  InitRegistry();
  Await(Ensure());
  EXPECT_THAT(server.RequestLines(), ElementsAre("POST /v1/users/without-ad-ids"));
  EXPECT_EQ(successes, 2);
}

TEST_F(AuthenticationTest, FilesArePrivateAndNeverRewrittenInPlace) {
  const FileStorage storage(DataRoot(), ApiUtil::Logger());
  WriteFileAtomically(DataPath("a"), "old", fs::perms(0644));
  WriteFileAtomically(DataPath("b"), "old", fs::perms(0644));
  for (const std::string name : {"a", "b"})
    fs::create_hard_link(DataPath(name), DataPath(name + ".before"));
  // Each .before name is a hard link to the old content. Writing in place would change it too, so
  // it keeps "old" only if a new file takes over the name.
  storage.WriteData("a", "new");
  storage.Copy("a", "b");
  for (const std::string name : {"a", "b"}) {
    EXPECT_EQ(storage.ReadData(name), "new");
    EXPECT_EQ(storage.ReadData(name + ".before"), "old");
    // The new file is open to its owner alone, whatever the 0644 of the one it replaced.
    EXPECT_EQ(fs::status(DataPath(name)).permissions(), fs::perms(0600));
  }
}

TEST_F(AuthenticationTest, AFailedRegistrationIsReportedAndNotRepeated) {
  // Three ways to fail: a refusal, an answer without user and token, and one where both are empty.
  // Each Ensure uses up one answer, so three requests for three calls mean that none was repeated.
  server.Reply(500, "down");
  server.Reply(200, "{}");
  server.Reply(200, R"({"user": {}, "token": {}})");
  for (int i = 0; i < 3; ++i) Await(Ensure());
  EXPECT_EQ(std::tuple(successes, errors, server.Requests().size()), std::tuple(0, 3, 3));
  EXPECT_TRUE(Logged("Anonymous Login Error: Error calling CreateByDeviceIdWithoutAdIds: down"));
  EXPECT_FALSE(FileExists(DataPath("tokenData.dat")) || FileExists(DataPath("user.dat")));
}

TEST_F(AuthenticationTest, AnExpiredTokenIsRefreshed) {
  StoreTokens({ExpiringIn(-60), "R1"});
  server.Reply(200, R"({"access_token": "A2", "refresh_token": "R2"})");
  const auto task = Ensure();
  InitRegistry();  // the attempt finishes on the instance that began it
  Await(task);
  EXPECT_THAT(server.RequestLines(), ElementsAre("POST /token/refresh?refreshToken=R1"));
  // This is the new instance, so it can know A2 only from what the earlier one stored.
  EXPECT_EQ(Account().AccessToken(), "A2");
  EXPECT_EQ(successes, 1);
}

TEST_F(AuthenticationTest, AFailedRefreshLeadsToANewRegistration) {
  StoreTokens({ExpiringIn(-60), "R1"});
  server.Reply(401, "no");
  server.Reply(200, SignedIn("me"));
  const auto task = Ensure();
  // This stops just short of the 1000 ms delay. The refused refresh has ended the first attempt,
  // and the registration belongs to the second, which has not begun.
  Advance(0.9);
  EXPECT_FALSE(Account().Authenticated());
  EXPECT_TRUE(Logged("EnsureAuthenticated attempt 1 failed. Retrying in 1000ms."));
  Await(task, 0.5);
  EXPECT_TRUE(Account().Authenticated() && Account().HasUser());
}

TEST_F(AuthenticationTest, RetriesEnd) {
  EXPECT_THAT(FailureOf(Ensure(0)), HasSubstr("Max retries must be greater than 0"));
  // The token is good for ten minutes, so no request is needed. What fails is the success
  // callback, and its exception counts as a failed attempt.
  StoreTokens({ExpiringIn(600), ""});
  const auto failing =
      Account().EnsureAuthenticatedWithRetry({}, 4, 1000, {[] { throw Error("boom"); }});
  EXPECT_EQ(FailureOf(failing), "Error: boom");
  // The delay doubles from 1000 to 2000 to 4000 ms. After the fourth attempt the callback's own
  // exception reaches the caller.
  EXPECT_TRUE(Logged("attempt 3 failed. Retrying in 4000ms"));
  EXPECT_TRUE(Logged("EnsureAuthenticated failed after 4 attempts. Last error: boom"));

  // A recorded social provider makes Ensure fail with its own exception type, and no anonymous
  // registration is sent in its place.
  WriteFileAtomically(DataPath("socialProvider.dat"), "APPLE");
  EXPECT_THROW(Ensure().Result(), SocialLoginStateException);
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(AuthenticationTest, LinkingKeepsBackupsAndSurvivesABadAnswer) {
  const auth_api::SocialLoginRequest request{SocialProvider::FACEBOOK, "hush"};
  // No account is stored yet, so there is nothing to back up and linking ends in an IoError.
  EXPECT_THROW(Account().LinkSocialUser(request), IoError);
  server.Reply(200, SignedIn("anonymous"));
  Await(Ensure());

  // The answer has a user but no tokens. Linking fails, and the anonymous account must stay
  // usable.
  server.Reply(200, R"({"user": {"username": "no tokens"}})");
  EXPECT_THROW(Account().LinkSocialUser(request), InvalidOperationError);
  EXPECT_TRUE(Account().Authenticated());

  server.Reply(200, SignedIn("linked"));
  EXPECT_EQ(Account().LinkSocialUser(request).username, "linked");
  // The request carries the anonymous account's token; "h." is how the tokens from Jwt begin.
  EXPECT_THAT(server.Requests().back(), HasSubstr("Authorization: Bearer h."));
  EXPECT_EQ(ReadFile(DataPath("socialProvider.dat")), "FACEBOOK");
  EXPECT_FALSE(Logged("hush"));

  Account().Logout();
  EXPECT_FALSE(Account().HasUser() || FileExists(DataPath("socialProvider.dat")));
  // Logout has removed the user and the provider. What comes back is the backup kept at linking,
  // so the name is the anonymous one and not "linked".
  Account().RestoreCredentials();
  EXPECT_EQ(Account().User().username, "anonymous");
}

TEST_F(AuthenticationTest, DamagedFilesCountAsNoAccount) {
  for (const char* content : {"{", "null", "[1]", R"({"id": 7, "access_token": 7})"}) {
    WriteFileAtomically(DataPath("user.dat"), content);
    WriteFileAtomically(DataPath("tokenData.dat"), content);
    EXPECT_EQ(Account().User().deviceId, "user-device-id") << content;
    EXPECT_FALSE(Account().Authenticated()) << content;
  }
}

TEST_F(AuthenticationTest, EveryAnswerIsStoredAndEveryQueryReadsTheFile) {
  const TokenManager tokens(FileStorage(DataRoot(), ApiUtil::Logger()), ApiUtil::Logger(), {});
  // A response with only a refresh token is stored as it is, but without an access token nobody is
  // authenticated.
  auth_api::TokenResponse refreshOnly;
  refreshOnly.refreshToken = "R2";
  tokens.SaveTokenResponse(refreshOnly);
  EXPECT_EQ(tokens.TokenData().refreshToken, "R2");
  EXPECT_FALSE(tokens.IsAuthenticated());
  EXPECT_THROW(tokens.SaveTokenResponse(std::nullopt), InvalidOperationError);

  // Written beside the manager, in the same instant and at the same length.
  WriteFileAtomically(DataPath("user.dat"), R"({"username":"ann"})");
  const auto written = fs::last_write_time(DataPath("user.dat"));
  EXPECT_EQ(Account().User().username, "ann");
  WriteFileAtomically(DataPath("user.dat"), R"({"username":"bob"})");
  fs::last_write_time(DataPath("user.dat"), written);
  EXPECT_EQ(Account().User().username, "bob");
}

// A user left alone long enough is answered from the last read, and any change to its file since,
// by whatever means, is read at once.
TEST_F(AuthenticationTest, TheStoredUserIsReadAgainOnceItsFileMayHaveChanged) {
  constexpr auto kSettle = std::chrono::milliseconds(100);
  const UserManager users(FileStorage(DataRoot(), ApiUtil::Logger(), kSettle), ApiUtil::Logger());
  const fs::path file = DataPath("user.dat");
  // Waits twice the settling time, in real time, so that the file surely counts as left alone.
  const auto settle = [&] { std::this_thread::sleep_for(2 * kSettle); };
  // Puts the old time of writing back after the change, so comparing times cannot reveal it. In
  // place, the same file is emptied and filled; otherwise a new file takes over the name.
  const auto rewrite = [&](const std::string& text, bool inPlace) {
    const auto written = fs::last_write_time(file);
    if (inPlace) {
      std::ofstream(file, std::ios::trunc) << text;
    } else {
      WriteFileAtomically(file, text, kOwnerOnly);
    }
    fs::last_write_time(file, written);
  };

  // A damaged file logs each read of it: once settled, it is read once.
  WriteFileAtomically(file, "{", kOwnerOnly);
  settle();
  users.CurrentUser();
  users.CurrentUser();
  EXPECT_EQ(LogCount("Failed to deserialize user data"), 1);

  // Each change comes to a user that has been read and left alone; each keeps the length and the
  // time of writing, and the file written whole twice may take its first place on the disk again.
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"in place", [&] { rewrite(R"({"username":"bob"})", true); }},
      {"whole", [&] { rewrite(R"({"username":"bob"})", false); }},
      {"whole twice",
       [&] {
         rewrite(R"({"username":"eve"})", false);
         rewrite(R"({"username":"bob"})", false);
       }},
      {"removed", [&] { fs::remove(file); }},
  };
  for (const auto& [name, change] : changes) {
    WriteFileAtomically(file, R"({"username":"ann"})", kOwnerOnly);
    settle();
    EXPECT_EQ(users.CurrentUser().username, "ann") << name;
    // This read may be answered from memory, which is the state that the change has to break
    // through.
    EXPECT_EQ(users.CurrentUser().username, "ann") << name;
    change();
    // Once the file is gone, the default user answers, whose name is "username".
    EXPECT_EQ(users.CurrentUser().username, fs::exists(file) ? "bob" : "username") << name;
  }
}

TEST_F(AuthenticationTest, AFolderInPlaceOfTheTokensIsSetAsideAndTheAccountMadeAgain) {
  // A folder under this name can be neither read nor replaced as a file, so it has to be moved
  // aside before tokens can be stored.
  std::filesystem::create_directory(DataPath("tokenData.dat"));
  server.Reply(200, SignedIn("me"));
  Await(Ensure());
  EXPECT_EQ(successes, 1);
  EXPECT_TRUE(std::filesystem::is_directory(DataPath("tokenData.dat.damaged")));
  EXPECT_THAT(ReadFile(DataPath("tokenData.dat")), HasSubstr("\"refresh_token\": \"R\""));
}

TEST_F(AuthenticationTest, AddressesForTheBrowserAndTheSocket) {
  const std::string host = server.Address().substr(7);
  StoreTokens({"T", ""});
  EXPECT_EQ(ApiUtil::TournamentApiWebSocketUrl(),
            "wss://" + host + "/v1.0.11/ws?token=T&gameId=" + kGame);
  EXPECT_EQ(Idp::GetSocialLoginUrl("u1"),
            "https://" + host + "/v3/users/social-login/u1?schema=tarvo");
  EXPECT_THAT(Idp::GetSocialLoginUrl("u1", "s", &Idp::Apple),
              HasSubstr("?schema=s&kc_idp_hint=apple"));
}

}  // namespace
}  // namespace pondero::backend
