/*
 * Awaits the account's own token check, and finishes at once when there is no account.
 */
#include "game/social/sync/fresh_token.h"

#include "game/backend/api_util.h"
#include "game/backend/auth/authentication.h"

namespace pondero {

Task<> FreshAccessTokenAsync() {
  if (const auto authentication = ApiUtil::Authentication())
    co_await authentication->EnsureValidToken();
}

}  // namespace pondero
