/*
 * Declares the calls that create accounts, link them to social logins and issue tokens. The
 * classes differ in the credentials they declare: kGameId for registration, kAnonymous for tokens
 * and certificates, kPlayer for social linking. A UserResponse can bring tokens along with the
 * account, and the refresh token in a TokenResponse is what GrantTokenByRefreshToken takes.
 */
#pragma once

#include "game/backend/rest/api.h"
#include "game/backend/services/auth_records.h"

namespace pondero::backend::auth_api {

// The server's public keys and its description, as text.
class CertControllerApi : public Api {
  API_CLASS(CertControllerApi, Service::Auth, kAnonymous);
  OPERATION(Text, Certificates, Get("/certs"));
  OPERATION(Text, Certificates1, Get("/realms/tarvo/protocol/openid-connect/certs"));
  OPERATION(Text, Issuer, Get("/realms/tarvo"));
};

// LinkUser answers with a user and a result, and some results stand for a change of account, so
// take the user from the answer. SocialUserLinked sends the same body but answers only yes or no.
class SocialLoginRestControllerApi : public Api {
  API_CLASS(SocialLoginRestControllerApi, Service::Auth, kPlayer);
  OPERATION(UserResponse, LinkUser, Post("/v1/social/link-user"),
            Body(SocialLoginRequest, socialLoginRequest));
  OPERATION(bool, SocialUserLinked, Post("/v1/social/is-linked"),
            Body(SocialLoginRequest, socialLoginRequest));
};

class TokenControllerApi : public Api {
  API_CLASS(TokenControllerApi, Service::Auth, kAnonymous);
  OPERATION(TokenResponse, GrantToken, Post("/token"), Query(Text, clientId),
            Query(Text, deviceId));
  // The grant type decides which optional values belong in the call: in OAuth 2.0 a "password"
  // grant goes with the username and password, a "refresh_token" grant with the refresh token.
  OPERATION(TokenResponse, GrantToken1, Post("/realms/tarvo/protocol/openid-connect/token"),
            Query(Text, grantType, "grant_type"), Query(Text, clientId, "client_id"),
            OptionalQuery(Text, username), OptionalQuery(Text, password),
            OptionalQuery(Text, refreshToken, "refresh_token"));
  // refreshToken2 fills the query value "refresh_token", a second spelling beside refreshToken.
  OPERATION(TokenResponse, GrantTokenByRefreshToken, Post("/token/refresh"),
            OptionalQuery(Text, refreshToken), OptionalQuery(Text, refreshToken2, "refresh_token"));
};

// Registers a device as an anonymous account.
class UserRestControllerApi : public Api {
  API_CLASS(UserRestControllerApi, Service::Auth, kGameId);
  OPERATION(UserResponse, Create, Post("/v1/users/anonymous"),
            Body(UserRegistrationRequest, userRegistrationRequest));
  OPERATION(UserResponse, CreateByDeviceId, Post("/v1/users"),
            Body(UserRegistrationRequest, userRegistrationRequest));
  // This body has no field for vendorAdId or idfv.
  OPERATION(UserResponse, CreateByDeviceIdWithoutAdIds, Post("/v1/users/without-ad-ids"),
            Body(UserRegistrationWithoutAdIdsRequest, userRegistrationWithoutAdIdsRequest));
};

}  // namespace pondero::backend::auth_api
