/*
 * Drives a LocalBackend through HTTP requests to its own address, with its store in the test's
 * data folder, and checks accounts, wallets, tokens, social links, deletion, size limits and the
 * recovery of the store. Requests go two ways: Send uses the engine's Http client, while Raw
 * writes to a bare socket so that the test decides which keys go along. Register makes or finds a
 * device's account, and the tokens it returns open the later calls. Tests that alter the store
 * behind the backend's back call Close first and Reopen after, so that the backend meets the
 * change as it starts.
 */
#include "platform/services/backend/local_backend.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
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
  // emplace destroys the old backend before it builds the new one, so two never hold the store at
  // once. Take the address and key from the backend again after this, not from before.
  void Reopen() { _backend.emplace(DataPath("backend.db")); }
  void Close() { _backend.reset(); }

  // `line` is a method and a path parted by one space, as in "GET /v1/wallet/b", so the path
  // itself may hold no space. An empty token still sends an Authorization header, with nothing
  // after "Bearer ".
  HttpResponse Send(const std::string& line, const std::string& token, std::string body = {},
                    const std::string& game = "game ",
                    const HttpHeader& extra = {"Content-Type", "application/json"}) {
    const std::vector<std::string> words = Split(line, ' ');
    return Http::Send({words[0],
                       _backend->Address() + words[1],
                       {{"X-GAME-ID", game}, {"Authorization", "Bearer " + token}, extra},
                       std::move(body)});
  }

  // As a client that holds only what it is given: no key, no device key, unless in `headers`.
  std::string Raw(const std::string& line, const std::string& headers = {},
                  const std::string& body = {}) const {
    const std::string& address = _backend->Address();
    // The port is whatever follows the last colon of the address, since the colon after the scheme
    // comes earlier.
    const int port = std::stoi(address.substr(address.rfind(':') + 1));
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{.sin_family = AF_INET,
                   .sin_port = htons(static_cast<uint16_t>(port)),
                   .sin_addr = {htonl(INADDR_LOOPBACK)}};
    EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    const std::string request =
        fmt::format("{} HTTP/1.1\r\nHost: x\r\n{}Content-Length: {}\r\n\r\n{}", line, headers,
                    body.size(), body);
    // MSG_NOSIGNAL turns a connection that the server has already closed into an error return;
    // without it SIGPIPE would end the whole test program.
    send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string all;
    char bytes[4096];
    // Reads until the server closes the connection, or an error. Content-Length is not looked at,
    // so a server that kept the connection open would leave this waiting.
    for (ssize_t count; (count = recv(fd, bytes, sizeof bytes, 0)) > 0;) all.append(bytes, count);
    close(fd);
    return all;
  }
  // Relies on the service's key being the first of the headers that Http keeps for this address.
  std::string Key() const { return Http::OriginHeadersFor(_backend->Address()).at(0).value; }

  Player Register(const std::string& device) {
    const Json answer =
        Json::Parse(Send("POST /v1/users", "", Json::Object({{"deviceId", device}}).Dump()).body);
    return {answer["user"]["id"].AsString(), answer["token"]["access_token"].AsString(),
            answer["token"]["refresh_token"].AsString()};
  }

 protected:
  std::optional<LocalBackend> _backend;
};

TEST_F(LocalBackendTest, DeviceKeepsItsUserTokenAndWalletAcrossRestarts) {
  // The quote and the statement in this id would break the query, or drop the table, if the id
  // were pasted into SQL and not bound as a value.
  const Player player = Register("d'); DROP TABLE users; --");
  Send("PUT /v1/wallet", player.access, R"({"a": 1, "b": {"x": 0.10}})");
  Reopen();
  EXPECT_EQ(Register("d'); DROP TABLE users; --").id, player.id);
  // A PUT merges at the top level: "a" goes from 1 to 2, and "b", which this body does not name,
  // stays. It also stays as 0.10, not 0.1, so numbers keep the text they came with.
  EXPECT_EQ(Send("PUT /v1/wallet", player.access, R"({"a": 2})").body,
            R"({"data":{"a":2,"b":{"x":0.10}}})");
  EXPECT_EQ(Send("GET /v1/wallet/b", player.access).body, R"({"x":0.10})");
  EXPECT_EQ(Send("GET /v1/wallet/c", player.access).status, 404);
}

// A device id is no secret. Another client that has the service's key, but not the device's, is
// not handed that device's account.
TEST_F(LocalBackendTest, AKnownDeviceIdOpensItsAccountOnlyToThatDevice) {
  const Player player = Register("device-one");
  EXPECT_EQ(Register("device-one").id, player.id);
  const std::string body = Json::Object({{"deviceId", "device-one"}}).Dump();
  const std::string keyed = "X-Local-Key: " + Key() + "\r\nX-GAME-ID: game \r\n";
  // Once with no device key at all and once with a wrong one; the service's key is right both
  // times, so the refusal can only be about the device.
  for (const std::string& deviceKey : {std::string(), std::string("X-Device-Key: guess\r\n")}) {
    const std::string answer = Raw("POST /v1/users", keyed + deviceKey, body);
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 403 ")) << answer;
    EXPECT_EQ(answer.find("access_token"), std::string::npos);
  }
  // The device's key outlives the run, as the account does.
  Reopen();
  EXPECT_EQ(Register("device-one").id, player.id);
  EXPECT_EQ(ReadOwnFile(DataPath(LocalBackend::kDeviceKeyFile)).size(), 64u);

  // An account made before devices had keys takes its device's key at its next registration.
  Close();
  // Without its deviceKey record the account looks like one from before such keys. The temporary
  // Database is gone at the end of this statement, before the backend opens the file again.
  Database(DataPath("backend.db")).Run("DELETE FROM documents WHERE kind = 'deviceKey'");
  Reopen();
  EXPECT_EQ(Register("device-one").id, player.id);
  // The header is built anew because Key() answers for the address of the backend now running. The
  // 403 below shows that the registration just made has tied the account to the device's key
  // again.
  const std::string rekeyed = "X-Local-Key: " + Key() + "\r\nX-GAME-ID: game \r\n";
  EXPECT_TRUE(Raw("POST /v1/users", rekeyed, body).starts_with("HTTP/1.1 403 "));
}

// The browser is given a one-time address for the claim page, and the page's button one of its
// own: neither holds the service's key or the player's id, and each works once.
TEST_F(LocalBackendTest, TheClaimPageHoldsNoKeyAndItsButtonWorksOnce) {
  const std::string game = "1f2e3d4c-0000-4000-8000-000000000001";
  const Json registered = Json::Parse(
      Send("POST /v1/users", "", Json::Object({{"deviceId", "device-one"}}).Dump(), game).body);
  const std::string user = registered["user"]["id"].AsString();
  const std::string address = _backend->Address();
  // The long address names the player and the device, and is handed over only to get a one-time
  // address in exchange; that one is what the browser would see.
  const std::optional<std::string> once = LoopbackServer::OneTimeAddress(
      address + "/offer-claims/create/" + game + "?partnerUserId=" + user + "&deviceId=device-one");
  ASSERT_TRUE(once);
  const std::string page = Raw("GET " + once->substr(address.size()));
  ASSERT_TRUE(page.starts_with("HTTP/1.1 200 ")) << page;
  for (const std::string& secret :
       {user, Key(), std::string("device-one"), std::string("localKey")}) {
    EXPECT_EQ(once->find(secret), std::string::npos) << secret;
    EXPECT_EQ(page.find(secret), std::string::npos) << secret;
  }
  // Skips the 8 characters of action=" and takes what stands before the next quote.
  const size_t start = page.find("action=\"") + 8;
  const std::string action = page.substr(start, page.find('"', start) - start);
  EXPECT_TRUE(action.starts_with(LoopbackServer::kTicketPath)) << action;
  // The GET that fetched the page has already used up its address, so the same request now fails.
  // The button's address is a separate ticket, still good for one POST.
  EXPECT_TRUE(Raw("GET " + once->substr(address.size())).starts_with("HTTP/1.1 401 "));
  EXPECT_TRUE(Raw("POST " + action).starts_with("HTTP/1.1 200 "));
  EXPECT_TRUE(Raw("POST " + action).starts_with("HTTP/1.1 401 "));
  // Asked for through Send, with the player's id, to show that the bare POST was credited to the
  // right player although it carried neither key nor id.
  const Json summary = Json::Parse(
      Send("GET /offer-claims/summary/by-app/" + game + "?partnerUserId=" + user, "").body);
  EXPECT_TRUE(summary[size_t{0}]["redeemed"].AsBool()) << summary.Dump();
}

TEST_F(LocalBackendTest, OnlyItsOwnUnexpiredAccessTokensOpenIt) {
  const Player player = Register("a"), other = Register("b");
  Send("PUT /v1/wallet", player.access, R"({"k": 1})");
  // The other player's token is good but opens that player's own wallet, which has no "k": hence
  // 404 and not a refusal. The next call has the right player but a game other than the one
  // registered with, which is 403.
  EXPECT_EQ(Send("GET /v1/wallet/k", other.access).status, 404);
  EXPECT_EQ(Send("GET /v1/wallet/k", player.access, "", "another game").status, 403);

  // A token is three parts joined by dots: header, claims and signature.
  const auto own = Split(player.access, '.'), others = Split(other.access, '.');
  const std::string noSignature = ToBase64Url(R"({"alg":"none"})") + "." + own[1] + ".";
  // In turn: no token, a refresh token used for access, the player's real claims under a header
  // that asks for no signature, and those claims with a signature made for the other player's.
  for (const std::string& token :
       {std::string(), player.refresh, noSignature, own[0] + "." + own[1] + "." + others[2]}) {
    EXPECT_EQ(Send("GET /v1/wallet/k", token).status, 401) << token;
  }
  // The mix-up the other way round: an access token does not serve as a refresh token.
  EXPECT_EQ(Send("POST /token/refresh?refreshToken=" + player.access, "").status, 401);

  // After 400 days the access token has run out while the refresh token still works, and the new
  // access token reaches the same wallet.
  Time::ShiftUtc(400 * 86400.0);
  EXPECT_EQ(Send("GET /v1/wallet/k", player.access).status, 401);
  const Json fresh =
      Json::Parse(Send("POST /token/refresh?refreshToken=" + player.refresh, "").body);
  EXPECT_EQ(Send("GET /v1/wallet/k", fresh["access_token"].Text()).body, "1");
}

TEST_F(LocalBackendTest, LinkingAttachesSwitchesOrCreates) {
  const Player first = Register("a"), second = Register("b");
  // Gives the result's name, and whether the account answered with is the first player's, whoever
  // asked.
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
  // Identity "x" belongs to the first player by now, so the second is moved to that account. In
  // the next line the first player already has a Google identity and brings one that nobody holds,
  // so a new account is made and the flag is false.
  EXPECT_EQ(link(second, "x"), Outcome("CONFLICT_SWITCHED_TO_EXISTING_ACCOUNT", true));
  EXPECT_EQ(link(first, "y"), Outcome("CONFLICT_CREATED_NEW_ACCOUNT", false));
}

// The provider tells the name that its account goes by; a profile with a name of its own keeps it.
TEST_F(LocalBackendTest, AnUnnamedProfileTakesTheProvidersName) {
  const Player unnamed = Register("a"), named = Register("b");
  const auto nameOf = [&](const Player& player) {
    return Json::Parse(Send("GET /v1/profiles", player.access).body)["displayName"].Text();
  };
  // The whole profile is fetched, changed and sent back, because a PUT with the name alone is
  // refused, as RefusesWhatItCannotTake checks.
  Json profile = Json::Parse(Send("GET /v1/profiles", named.access).body);
  profile.Set("displayName", "Bob");
  Send("PUT /v1/profiles", named.access, profile.Dump());
  // Both link an identity that goes by "Mina"; the two identities differ, so that neither link
  // runs into the other's account.
  for (const auto& [player, identity] : {std::pair(&unnamed, "x"), std::pair(&named, "y")}) {
    const Json body = Json::Object(
        {{"provider", "GOOGLE"}, {"token", IssueProviderToken("GOOGLE", {identity, "Mina", ""})}});
    EXPECT_EQ(Send("POST /v1/social/link-user", player->access, body.Dump()).status, 200);
  }
  EXPECT_EQ(nameOf(unnamed), "Mina");
  EXPECT_EQ(nameOf(named), "Bob");
}

// Only what a provider's stand-in signed, for that provider and not yet expired, names an account.
TEST_F(LocalBackendTest, SocialTokensAreChecked) {
  const Player player = Register("a");
  const std::string google = IssueProviderToken("GOOGLE", {"x", "A", "a@example.com"});
  const auto parts = Split(google, '.');
  // Keeps the real header and signature and swaps only the claims, with an expiry far ahead, so
  // that nothing but the signature can give it away.
  const std::string forged = parts[0] + "." +
                             ToBase64Url(R"({"iss":"GOOGLE","sub":"y","exp":99999999999})") + "." +
                             parts[2];
  // A real token shown for the wrong provider, the altered one, and text that is no token.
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
  // The device id and the wallet's value both begin with "my-", so one search of the file below
  // looks for either.
  const Player player = Register("my-device"), other = Register("b");
  Send("PUT /v1/wallet", player.access, R"({"k": "my-progress"})");
  EXPECT_EQ(Send("POST /v1/deletion-requests", player.access).status, 200);
  EXPECT_EQ(Send("GET /v1/profiles", player.access).status, 401);
  EXPECT_EQ(Send("GET /v1/profiles", other.access).status, 200);
  // Searches the raw bytes of the file, not its rows, so that text left behind in freed space
  // would be found too.
  EXPECT_FALSE(Contains(ReadFile(DataPath("backend.db")), "my-"));
  EXPECT_NE(Register("my-device").id, player.id);
}

TEST_F(LocalBackendTest, RefusesWhatItCannotTake) {
  const Player player = Register("a");
  // 2 << 20 is 2 MiB of text, before the braces and key are added.
  const std::string large = R"({"k": ")" + std::string(2 << 20, 'x') + R"("})";
  const std::tuple<const char*, std::string, int> cases[] = {
      {"POST /v1/users", "{}", 400},    {"PUT /v1/wallet", "[1]", 400},
      {"PUT /v1/wallet", "{", 400},     {"PUT /v1/profiles", R"({"displayName": "x"})", 400},
      {"PUT /v1/wallet", large, 413},   {"GET /v1/wallet/k/x", "", 404},
      {"DELETE /v1/profiles", "", 404}, {"GET /v1/leaderboards", "", 404}};
  for (const auto& [line, body, status] : cases)
    EXPECT_EQ(Send(line, player.access, body).status, status) << line;
  // A run of one letter packs down to very little, so the 413 has to come from the size after
  // unpacking, not from the bytes sent.
  EXPECT_EQ(Send("PUT /v1/wallet", player.access, Gzip(large), "game", {"Content-Encoding", "gzip"})
                .status,
            413);

  // A wallet that would grow past the limit stays as it was.
  const std::string half = '"' + std::string(600 << 10, 'x') + '"';
  // Each half is 600 KiB and the first is taken; merged, the two would make about 1,200 KiB, and
  // it is that sum which is refused. The 404 below shows that no part of "b" was kept.
  EXPECT_EQ(Send("PUT /v1/wallet", player.access, R"({"a": )" + half + "}").status, 200);
  EXPECT_EQ(Send("PUT /v1/wallet", player.access, R"({"b": )" + half + "}").status, 413);
  EXPECT_EQ(Send("GET /v1/wallet/b", player.access).status, 404);
}

TEST_F(LocalBackendTest, AccountsAreBoundedAndSaySoWhenFull) {
  Register("first");
  Close();
  {
    Database db(DataPath("backend.db"));
    // The thousand accounts are planted straight into the table, in one transaction, so they are
    // committed together and not one by one.
    db.Transaction([&] {
      for (int i = 0; i < 1000; ++i) {
        db.Run("INSERT INTO users VALUES(?, '{}')", {fmt::format("planted-{}", i)});
      }
    });
  }
  // The inner scope has closed the test's own Database by now. With "first" the store holds 1,001
  // accounts as the backend starts.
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
  // Giving a file to another user takes root, so this case is left out for anyone else.
  if (getuid() == 0) {
    cases.emplace_back("another user's", [&] {
      // A well-formed database, so that it is its owner, and not its bytes, that sets it apart.
      Database(DataPath("theirs.db")).RunScript("CREATE TABLE signing_key(key TEXT)");
      fs::rename(DataPath("theirs.db"), file);
      ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
    });
  }
  for (const auto& [name, plant] : cases) {
    // The backend lets go of the store before the file is swapped, and meets what was planted only
    // when it opens again.
    Close();
    fs::remove_all(file);
    plant();
    Reopen();
    EXPECT_FALSE(Register("a").id.empty()) << name;
    // symlink_status looks at the link itself. Following it would report nothing there, since the
    // link's target does not exist.
    EXPECT_TRUE(fs::exists(fs::symlink_status(file.string() + ".damaged"))) << name;
    EXPECT_TRUE(IsAbsentOrPlainFile(file)) << name;
  }
  EXPECT_FALSE(fs::exists(DataPath("elsewhere.db")));
}

}  // namespace
}  // namespace platform::services
