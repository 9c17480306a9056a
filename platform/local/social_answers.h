#pragma once

#include <string_view>

#include "engine/base/enum_names.h"
#include "engine/base/json_fields.h"

namespace platform {

// How a social provider's stand-in answers a sign-in: with the account card, as if the player had
// cancelled, or with an error; each after `delay` seconds.
enum class SocialAnswer { Choose, Cancel, Fail };
ENUM_NAMES(SocialAnswer, Choose, Cancel, Fail)

struct GoogleSignInSettings {
  static constexpr std::string_view kSection = "googleSignIn";
  SocialAnswer answer = SocialAnswer::Choose;
  double delay = 0;
  JSON_FIELDS(answer, delay)
};

}  // namespace platform
