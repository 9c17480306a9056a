#pragma once

#include <functional>

#include "game/backend/rest/configuration.h"

namespace pondero::backend {

class HttpTransport;
struct HttpHandler;
namespace auth_api {
class SocialLoginRestControllerApi;
class UserRestControllerApi;
}  // namespace auth_api

// Makes the authentication server's clients. Each carries the token stored at that moment.
class ApiClientFactory {
 public:
  ApiClientFactory(std::string gameId, std::function<std::string()> accessTokenProvider);

  Configuration GetConfiguration() const;
  TextMap GetApiKeyPrefix() const;
  auth_api::UserRestControllerApi CreateUserApi() const;
  auth_api::SocialLoginRestControllerApi CreateSocialLoginApi() const;

 private:
  std::string _gameId;
  std::function<std::string()> _accessTokenProvider;
  std::shared_ptr<HttpHandler> _httpClientHandler;
  std::shared_ptr<HttpTransport> _httpClient;
};

}  // namespace pondero::backend
