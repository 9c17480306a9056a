/*
 * Forwards sign-in and cloud-save lines to the engine log, and replaces a player id with "hidden"
 * once the threshold lies above info.
 */
#include "game/social/signin/social_login_log.h"

namespace pondero {

void SocialLoginLog::Write(engine::LogLevel severity, std::string_view message) {
  engine::Log::Write(severity, message);
}

bool SocialLoginLog::AllowsPlayerDetails() {
  return engine::Log::Threshold() <= engine::LogLevel::Info;
}

std::string SocialLoginLog::Id(const std::optional<std::string>& value) {
  if (!value) return "none";
  return AllowsPlayerDetails() ? *value : "hidden";
}

}  // namespace pondero
