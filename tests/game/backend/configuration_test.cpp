/*
 * Checks how a client's configuration is put together and how values become text for a request.
 * Addresses come from the loaded settings, and a client's own values are laid over its service's
 * global ones. Server templates, Accept headers and parameter texts are tested directly on
 * Configuration and ClientUtils. No request is sent in these tests.
 */
#include "game/backend/rest/client_utils.h"
#include "game/backend/services/game/wallet.h"
#include "tests/game/backend/backend_test.h"

namespace pondero::backend {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using ConfigurationTest = EngineTest;

TEST_F(ConfigurationTest, AddressesComeFromTheSettings) {
  LoadConfigText(
      R"({"backend": {"address": "https://all.test/", "services": {"level": "http://own.test/api/"}}})");
  // The closing slash is cut off. AdEvent adds its own path to the shared address, while Level's
  // own address replaces the shared one.
  EXPECT_EQ(Configuration(Service::Game).basePath, "https://all.test");
  EXPECT_EQ(Configuration(Service::AdEvent).basePath, "https://all.test/ad-events");
  EXPECT_EQ(Configuration(Service::Level).basePath, "http://own.test/api");
  // A file address and a misspelt service name are refused on loading, so a typing error cannot
  // quietly leave a service on the shared address.
  for (const char* bad :
       {R"({"address": "file:///etc"})", R"({"services": {"levle": "http://a"}})"}) {
    EXPECT_THROW(LoadConfigText(fmt::format(R"({{"backend": {}}})", bad)), ConfigError) << bad;
  }
}

TEST_F(ConfigurationTest, AClientLaysItsOwnOverItsServicesGlobalOne) {
  Configuration global(Service::Game, {{"A", "global"}, {"B", "global"}}, {}, {},
                       "http://global.test");
  global.username = "me";
  global.timeout = TimeSpan::FromSeconds(1);
  GlobalConfiguration::SetInstance(global);

  Configuration own(Service::Game, {{"A", "own"}}, {}, {});
  // Cleared so that the global address can show through.
  own.basePath.reset();
  const game_api::WalletRestControllerApi wallet(own);
  // A is set in both and the client's own value wins; B is only in the global one and is
  // inherited.
  EXPECT_EQ(wallet.configuration->defaultHeaders, (TextMap{{"A", "own"}, {"B", "global"}}));
  EXPECT_EQ(wallet.GetBasePath(), "http://global.test");
  EXPECT_EQ(wallet.configuration->username, "me");
  // The timeout is not inherited: the global one is 1 second, yet the client has 100.
  EXPECT_EQ(wallet.configuration->timeout, TimeSpan::FromSeconds(100));
  EXPECT_FALSE(GlobalConfiguration::Instance(Service::Auth)->username);

  EXPECT_THAT(ErrorOf([] { game_api::WalletRestControllerApi(""); }),
              HasSubstr("basePath cannot be empty"));
  EXPECT_THROW(game_api::WalletRestControllerApi{Configuration(Service::Auth)}, ArgumentError);
}

TEST_F(ConfigurationTest, ServerLists) {
  Configuration configuration(Service::Auth);
  EXPECT_EQ(configuration.GetServerUrl(1), "http://localhost:8080");
  EXPECT_THAT(ErrorOf([&] { configuration.GetServerUrl(2); }),
              HasSubstr("Invalid index 2 when selecting the server. Must be less than 2."));
  EXPECT_FALSE(configuration.GetOperationServerUrl("Get", 0));

  // The variable lists its name, its default and the values it allows, so "eu" is used when none
  // is given and "moon" is refused.
  configuration.servers = {
      {.url = "https://{zone}.test", .variables = {{"zone", "eu", {"eu", "us"}}}}};
  EXPECT_EQ(configuration.GetServerUrl(0), "https://eu.test");
  EXPECT_EQ(configuration.GetServerUrl(0, {{"zone", "us"}}), "https://us.test");
  EXPECT_THROW(configuration.GetServerUrl(0, {{"zone", "moon"}}), InvalidOperationError);
}

TEST_F(ConfigurationTest, MediaTypes) {
  using ClientUtils::SelectHeaderAccept;
  // Newer puts JSON types first. Older keeps the given order, unless application/json itself is
  // listed in whatever case, which then stands alone.
  EXPECT_EQ(SelectHeaderAccept({"text/plain", "a/b+json"}, Generation::Newer),
            "a/b+json,text/plain");
  EXPECT_EQ(SelectHeaderAccept({"text/plain", "a/b+json"}, Generation::Older),
            "text/plain,a/b+json");
  EXPECT_EQ(SelectHeaderAccept({"text/plain", "APPLICATION/JSON"}, Generation::Older),
            "application/json");
  EXPECT_TRUE(ClientUtils::IsJsonMime("Application/JSON ; charset=utf-8"));
  for (const char* other : {"", " ", "text/json", "a/+json", "a b/c+json"})
    EXPECT_FALSE(ClientUtils::IsJsonMime(other)) << other;
}

TEST_F(ConfigurationTest, ParameterTexts) {
  const std::vector<int> list{1, 2};
  // With no format a list becomes one value joined by commas, multi gives one value per item, and
  // deepObject moves the key into the name, as in n[k].
  EXPECT_THAT(ClientUtils::ParameterToMultiMap("", "n", list)["n"], ElementsAre("1,2"));
  EXPECT_THAT(ClientUtils::ParameterToMultiMap("multi", "n", list)["n"], ElementsAre("1", "2"));
  EXPECT_THAT(ClientUtils::ParameterToMultiMap("deepObject", "n",
                                               std::map<std::string, bool>{{"k", true}})["n[k]"],
              ElementsAre("true"));
  EXPECT_EQ(ClientUtils::ParameterToString(DateTime::Utc(2031, 2, 3)),
            "2031-02-03T00:00:00.0000000Z");
  // The second character does not fit into 16 bits, so it is written as a surrogate pair.
  EXPECT_EQ(ClientUtils::ParameterToJsonString(std::string("é😀")), "\"\\u00e9\\ud83d\\ude00\"");
}

}  // namespace
}  // namespace pondero::backend
