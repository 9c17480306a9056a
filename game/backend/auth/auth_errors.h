#pragma once

#include <variant>

#include "engine/base/error.h"
#include "game/backend/auth/user_manager.h"

namespace pondero::backend {

using RegistrationRequest =
    std::variant<auth_api::UserRegistrationRequest, auth_api::UserRegistrationWithoutAdIdsRequest>;

// The server accepted a registration but sent no user.
class UserCreationException : public Error {
 public:
  UserCreationException(const std::string& message, RegistrationRequest request)
      : Error(message), request(std::move(request)) {}
  std::string_view TypeName() const override { return "UserCreationException"; }

  RegistrationRequest request;
};

// A linked account's sign-in has expired; only the player can renew it.
class SocialLoginStateException : public Error {
 public:
  SocialLoginStateException(SocialProvider provider, const std::string& message)
      : Error(message), provider(provider) {}
  std::string_view TypeName() const override { return "SocialLoginStateException"; }

  SocialProvider provider;
};

// For transports that report a refusal themselves.
class ApiError : public Error {
 public:
  ApiError(const std::string& message, std::string responseContent, int statusCode)
      : Error(message), responseContent(std::move(responseContent)), statusCode(statusCode) {}
  std::string_view TypeName() const override { return "ApiError"; }

  std::string responseContent;
  int statusCode;
};

}  // namespace pondero::backend
