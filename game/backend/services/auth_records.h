/*
 * Holds the bodies and answers of the auth calls. The requests describe a device or a social
 * login, and UserResponse joins an account with its tokens. Each record here is an
 * OPTIONAL_RECORD, so code that reads one must be ready for missing fields.
 */
#pragma once

#include "game/backend/services/shared_records.h"

namespace pondero::backend::auth_api {

struct UserRegistrationRequest {
  Text brand, model, osVersion, deviceId, vendorAdId;
  // std::optional keeps a platform that was not given apart from the enum's zero value.
  std::optional<PlatformEnum> platform;
  Text idfv;
  OPTIONAL_RECORD(UserRegistrationRequest, brand, model, osVersion, deviceId, vendorAdId, platform,
                  idfv);
};

// UserRegistrationRequest without vendorAdId and idfv; a change to the device fields probably
// concerns both records.
struct UserRegistrationWithoutAdIdsRequest {
  Text brand, model, osVersion, deviceId;
  std::optional<PlatformEnum> platform;
  OPTIONAL_RECORD(UserRegistrationWithoutAdIdsRequest, brand, model, osVersion, deviceId, platform);
};

struct SocialLoginRequest {
  WIRE_ENUM(ProviderEnum, (GOOGLE, FACEBOOK, APPLE));
  std::optional<ProviderEnum> provider;
  Text token;  // issued by the social provider
  OPTIONAL_RECORD(SocialLoginRequest, provider, Secret(token));
};

struct TokenResponse {
  Text accessToken, refreshToken;
  // accessToken goes by "access_token", the OAuth 2.0 spelling. Both tokens are marked Secret, as
  // is the one in SocialLoginRequest; a new credential field needs the same mark.
  OPTIONAL_RECORD(TokenResponse, Secret(Named(accessToken, "access_token")),
                  Secret(Named(refreshToken, "refresh_token")));
};

struct User {
  Guid id;
  Text username, deviceId, vendorAdId;
  OPTIONAL_RECORD(User, id, username, deviceId, vendorAdId);
};

struct UserResponse {
  // The strings spell the enumerators that lack their underscores: ALREADYATTACHED is
  // "ALREADY_ATTACHED". CREATED, EXISTING and ATTACHED need no string.
  WIRE_ENUM(ResultEnum,
            (CREATED, EXISTING, ATTACHED, ALREADYATTACHED, CONFLICTSWITCHEDTOEXISTINGACCOUNT,
             CONFLICTCREATEDNEWACCOUNT),
            "ALREADY_ATTACHED", "CONFLICT_SWITCHED_TO_EXISTING_ACCOUNT",
            "CONFLICT_CREATED_NEW_ACCOUNT");
  // The three parts are separate optionals, so an answer can hold a user without a token; test
  // each before use.
  std::optional<User> user;
  std::optional<TokenResponse> token;
  std::optional<ResultEnum> result;
  OPTIONAL_RECORD(UserResponse, user, token, result);
};

}  // namespace pondero::backend::auth_api
