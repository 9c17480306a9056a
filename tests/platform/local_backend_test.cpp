#include "platform/services/backend/local_backend.h"

#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/encoding.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/base/paths.h"
#include "engine/base/strings.h"
#include "engine/net/http.h"
#include "engine/storage/database.h"
#include "platform/services/provider_tokens.h"
#include "tests/support/engine_test.h"

namespace platform::services {
namespace {

using namespace engine;  // NOLINT(google-build-using-namespace)

class LocalBackendTest : public EngineTest {
 protected:
  struct Player {
    std::string id, access, refresh;
  };

  LocalBackendTest() { Reopen(); }
  void Reopen() { _backend.emplace(DataPath("backend.db")); }
  void Close() { _backend.reset(); }

  HttpResponse Send(const std::string& line, const std::string& token, std::string body = {},
                    const std::string& game = "game ",
                    const HttpHeader& extra = {"Content-Type", "application/json"}) {
    const std::vector<std::string> words = Split(line, ' ');
    return Http::Send({words[0],
                       _backend->Address() + words[1],
                       {{"X-GAME-ID", game}, {"Authorization", "Bearer " + token}, extra},
                       std::move(body)});
  }

  Player Register(const std::string& device) {
    const Json answer =
        Json::Parse(Send("POST /v1/users", "", Json::Object({{"deviceId", device}}).Dump()).body);
    return {answer["user"]["id"].AsString(), answer["token"]["access_token"].AsString(),
            answer["token"]["refresh_token"].AsString()};
  }

 private:
  std::optional<LocalBackend> _backend;
};

TEST_F(LocalBackendTest, DeviceKeepsItsUserTokenAndWalletAcrossRestarts) {
  const Player player = Register("d'); DROP TABLE users; --");
  Send("PUT /v1/wallet", player.access, R"({"a": 1, "b": {"x": 0.10}})");
  Reopen();
  EXPECT_EQ(Register("d'); DROP TABLE users; --").id, player.id);
  EXPECT_EQ(Send("PUT /v1/wallet", player.access, R"({"a": 2})").body,
            R"({"data":{"a":2,"b":{"x":0.10}}})");
  EXPECT_EQ(Send("GET /v1/wallet/b", player.access).body, R"({"x":0.10})");
  EXPECT_EQ(Send("GET /v1/wallet/c", player.access).status, 404);
}

TEST_F(LocalBackendTest, OnlyItsOwnUnexpiredAccessTokensOpenIt) {
  const Player player = Register("a"), other = Register("b");
  Send("PUT /v1/wallet", player.access, R"({"k": 1})");
  EXPECT_EQ(Send("GET /v1/wallet/k", other.access).status, 404);
  EXPECT_EQ(Send("GET /v1/wallet/k", player.access, "", "another game").status, 403);

  const auto own = Split(player.access, '.'), others = Split(other.access, '.');
  const std::string noSignature = ToBase64Url(R"({"alg":"none"})") + "." + own[1] + ".";
  for (const std::string& token :
       {std::string(), player.refresh, noSignature, own[0] + "." + own[1] + "." + others[2]}) {
    EXPECT_EQ(Send("GET /v1/wallet/k", token).status, 401) << token;
  }
  EXPECT_EQ(Send("POST /token/refresh?refreshToken=" + player.access, "").status, 401);

  Time::ShiftUtc(400 * 86400.0);
  EXPECT_EQ(Send("GET /v1/wallet/k", player.access).status, 401);
  const Json fresh =
      Json::Parse(Send("POST /token/refresh?refreshToken=" + player.refresh, "").body);
  EXPECT_EQ(Send("GET /v1/wallet/k", fresh["access_token"].Text()).body, "1");
}

TEST_F(LocalBackendTest, LinkingAttachesSwitchesOrCreates) {
  const Player first = Register("a"), second = Register("b");
  const auto link = [&](const Player& player, const char* identity) {
    const Json body = Json::Object(
        {{"provider", "GOOGLE"}, {"token", IssueProviderToken("GOOGLE", {identity, "A", ""})}});
    const Json answer =
        Json::Parse(Send("POST /v1/social/link-user", player.access, body.Dump()).body);
    return std::pair(answer["result"].Text(), answer["user"]["id"] == first.id);
  };
  using Outcome = std::pair<std::string, bool>;
  EXPECT_EQ(link(first, "x"), Outcome("ATTACHED", true));
  EXPECT_EQ(link(first, "x"), Outcome("ALREADY_ATTACHED", true));
  EXPECT_EQ(link(second, "x"), Outcome("CONFLICT_SWITCHED_TO_EXISTING_ACCOUNT", true));
  EXPECT_EQ(link(first, "y"), Outcome("CONFLICT_CREATED_NEW_ACCOUNT", false));
}

// Only what a provider's stand-in signed, for that provider and not yet expired, names an account.
TEST_F(LocalBackendTest, SocialTokensAreChecked) {
  const Player player = Register("a");
  const std::string google = IssueProviderToken("GOOGLE", {"x", "A", "a@example.com"});
  const auto parts = Split(google, '.');
  const std::string forged = parts[0] + "." +
                             ToBase64Url(R"({"iss":"GOOGLE","sub":"y","exp":99999999999})") + "." +
                             parts[2];
  for (const auto& [provider, token] : {std::pair("FACEBOOK", google), std::pair("GOOGLE", forged),
                                        std::pair("GOOGLE", std::string("x"))}) {
    const Json body = Json::Object({{"provider", provider}, {"token", token}});
    EXPECT_EQ(Send("POST /v1/social/is-linked", player.access, body.Dump()).status, 401) << token;
  }
  const Json body = Json::Object({{"provider", "GOOGLE"}, {"token", google}});
  EXPECT_EQ(Send("POST /v1/social/is-linked", player.access, body.Dump()).body, "false");
  Time::ShiftUtc(2 * 3600.0);
  EXPECT_EQ(Send("POST /v1/social/is-linked", player.access, body.Dump()).status, 401);
}

TEST_F(LocalBackendTest, DeletionLeavesNothingBehind) {
  const Player player = Register("my-device"), other = Register("b");
  Send("PUT /v1/wallet", player.access, R"({"k": "my-progress"})");
  EXPECT_EQ(Send("POST /v1/deletion-requests", player.access).status, 200);
  EXPECT_EQ(Send("GET /v1/profiles", player.access).status, 401);
  EXPECT_EQ(Send("GET /v1/profiles", other.access).status, 200);
  EXPECT_FALSE(Contains(ReadFile(DataPath("backend.db")), "my-"));
  EXPECT_NE(Register("my-device").id, player.id);
}

TEST_F(LocalBackendTest, RefusesWhatItCannotTake) {
  const Player player = Register("a");
  const std::string large = R"({"k": ")" + std::string(2 << 20, 'x') + R"("})";
  const std::tuple<const char*, std::string, int> cases[] = {
      {"POST /v1/users", "{}", 400},    {"PUT /v1/wallet", "[1]", 400},
      {"PUT /v1/wallet", "{", 400},     {"PUT /v1/profiles", R"({"displayName": "x"})", 400},
      {"PUT /v1/wallet", large, 413},   {"GET /v1/wallet/k/x", "", 404},
      {"DELETE /v1/profiles", "", 404}, {"GET /v1/leaderboards", "", 404}};
  for (const auto& [line, body, status] : cases)
    EXPECT_EQ(Send(line, player.access, body).status, status) << line;
  EXPECT_EQ(Send("PUT /v1/wallet", player.access, Gzip(large), "game", {"Content-Encoding", "gzip"})
                .status,
            413);

  // A wallet that would grow past the limit stays as it was.
  const std::string half = '"' + std::string(600 << 10, 'x') + '"';
  EXPECT_EQ(Send("PUT /v1/wallet", player.access, R"({"a": )" + half + "}").status, 200);
  EXPECT_EQ(Send("PUT /v1/wallet", player.access, R"({"b": )" + half + "}").status, 413);
  EXPECT_EQ(Send("GET /v1/wallet/b", player.access).status, 404);
}

TEST_F(LocalBackendTest, AccountsAreBoundedAndSaySoWhenFull) {
  Register("first");
  Close();
  {
    Database db(DataPath("backend.db"));
    db.Transaction([&] {
      for (int i = 0; i < 1000; ++i) {
        db.Run("INSERT INTO users VALUES(?, '{}')", {fmt::format("planted-{}", i)});
      }
    });
  }
  Reopen();
  const HttpResponse full =
      Send("POST /v1/users", "", Json::Object({{"deviceId", "another"}}).Dump());
  EXPECT_EQ(full.status, 507);
  EXPECT_THAT(full.body, testing::HasSubstr("as many accounts as it can"));
  EXPECT_FALSE(Register("first").id.empty()) << "a known device still gets in";
}

// Junk, a folder, a pipe, a link or another user's file in the store's place is set aside, and the
// backend begins afresh rather than failing every call; nothing is written through the link.
TEST_F(LocalBackendTest, DamagedDatabaseIsSetAside) {
  namespace fs = std::filesystem;
  const fs::path file = DataPath("backend.db");
  std::vector<std::pair<std::string, std::function<void()>>> cases = {
      {"junk", [&] { WriteFileAtomically(file, std::string(8192, 'x')); }},
      {"a folder", [&] { fs::create_directories(file / "inside"); }},
      {"a pipe", [&] { mkfifo(file.c_str(), 0600); }},
      {"a link", [&] { fs::create_symlink(DataPath("elsewhere.db"), file); }},
  };
  if (getuid() == 0) {
    cases.emplace_back("another user's", [&] {
      Database(DataPath("theirs.db")).RunScript("CREATE TABLE signing_key(key TEXT)");
      fs::rename(DataPath("theirs.db"), file);
      ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
    });
  }
  for (const auto& [name, plant] : cases) {
    Close();
    fs::remove_all(file);
    plant();
    Reopen();
    EXPECT_FALSE(Register("a").id.empty()) << name;
    EXPECT_TRUE(fs::exists(fs::symlink_status(file.string() + ".damaged"))) << name;
    EXPECT_TRUE(IsAbsentOrPlainFile(file)) << name;
  }
  EXPECT_FALSE(fs::exists(DataPath("elsewhere.db")));
}

}  // namespace
}  // namespace platform::services
