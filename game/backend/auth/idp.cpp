/*
 * Builds the address of the social sign-in page, percent-encoding the user ID and schema so that
 * characters such as "/" or "&" in them cannot change the path or query.
 */
#include "game/backend/auth/idp.h"

#include <fmt/format.h>

#include "engine/base/encoding.h"
#include "game/backend/rest/addresses.h"

namespace pondero::backend {

std::string Idp::GetSocialLoginUrl(std::string_view userId, std::string_view schema,
                                   const Idp* idp) {
  const std::string url =
      fmt::format("https://{}/v3/users/social-login/{}?schema={}", ServiceHost(kUserService),
                  engine::PercentEncode(userId), engine::PercentEncode(schema));
  return idp ? fmt::format("{}&kc_idp_hint={}", url, idp->name) : url;
}

}  // namespace pondero::backend
