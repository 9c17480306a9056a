/*
 * Builds clients for the authentication server. All of them share the one transport and the one
 * handler made in the constructor, while each gets its own configuration, put together when it is
 * created from the game ID header and the token the provider returns at that time.
 */
#include "game/backend/auth/api_client_factory.h"

#include "game/backend/rest/transport.h"
#include "game/backend/services/auth.h"

namespace pondero::backend {

ApiClientFactory::ApiClientFactory(std::string gameId,
                                   std::function<std::string()> accessTokenProvider)
    : _gameId(std::move(gameId)),
      _accessTokenProvider(std::move(accessTokenProvider)),
      _httpClientHandler(std::make_shared<HttpHandler>()),
      _httpClient(std::make_shared<HttpTransport>()) {}

Configuration ApiClientFactory::GetConfiguration() const {
  Configuration configuration(Service::Auth);
  configuration.apiKeyPrefix = GetApiKeyPrefix();
  // The provider is asked on each call, so a token saved since the last client was made is picked
  // up without a new factory.
  configuration.accessToken = _accessTokenProvider();
  return configuration;
}

TextMap ApiClientFactory::GetApiKeyPrefix() const { return {{kGameIdHeader, _gameId}}; }

auth_api::UserRestControllerApi ApiClientFactory::CreateUserApi() const {
  return auth_api::UserRestControllerApi(_httpClient, GetConfiguration(), _httpClientHandler);
}

auth_api::SocialLoginRestControllerApi ApiClientFactory::CreateSocialLoginApi() const {
  return auth_api::SocialLoginRestControllerApi(_httpClient, GetConfiguration(),
                                                _httpClientHandler);
}

}  // namespace pondero::backend
