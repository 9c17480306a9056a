#include "game/social/signin/expired_social_session_detector.h"

#include <fmt/format.h>

#include "engine/base/date_time.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/base/seam.h"
#include "engine/base/strings.h"
#include "engine/storage/settings.h"
#include "game/backend/api_util.h"
#include "game/backend/auth/authentication.h"
#include "game/backend/auth/token_data.h"
#include "game/social/signin/social_login_log.h"
#include "game/social/signin/social_login_service.h"
#include "platform/device.h"

namespace pondero {

namespace D = ExpiredSocialSessionDetector;
using engine::Json;
using engine::Settings;

namespace {

std::optional<Json> ReadJsonFile(const std::filesystem::path& file) {
  const std::optional<std::string> text = engine::TryReadFile(file);
  if (!text) return std::nullopt;
  std::optional<Json> json = Json::TryParse(*text);
  return json && json->IsObject() ? json : std::nullopt;
}

bool IsReachable() { return engine::Seam<platform::IDevice>().IsNetworkReachable(); }

}  // namespace

bool D::HasSocialProvider(const std::optional<std::string>& content) {
  if (!content || engine::IsBlank(*content)) return false;
  return engine::Trim(*content) != "null";
}

std::optional<int64_t> D::ReadExp(const std::optional<std::string>& jwt) {
  if (!jwt || jwt->empty()) return std::nullopt;
  const std::optional<Json> claims = backend::JwtClaims(*jwt);
  if (!claims || !(*claims)["exp"].IsNumber()) return std::nullopt;
  try {
    return (*claims)["exp"].AsLong();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool D::ShouldForceReauth(bool hasSocialProvider, std::optional<int64_t> refreshExp, int64_t now,
                          bool previousAuthUnfinished, bool tokenFileReadable) {
  if (!hasSocialProvider) return false;
  if (previousAuthUnfinished || !tokenFileReadable) return true;
  return refreshExp && now >= *refreshExp;
}

std::optional<std::string> D::ReadUserId(const std::filesystem::path& dataDirectory) {
  const std::optional<Json> user = ReadJsonFile(dataDirectory / USER_DATA_FILE);
  if (!user || !(*user)["id"].IsString() || (*user)["id"].Text().empty()) return std::nullopt;
  return (*user)["id"].Text();
}

void D::RequestReauth(const std::optional<std::string>& previousUserId) {
  Settings::SetString(PACKAGE_REAUTH_KEY, "1");
  if (previousUserId && !previousUserId->empty())
    Settings::SetString(PREVIOUS_USER_KEY, *previousUserId);
  Settings::Flush();
}

void D::PrepareForAuth(const std::filesystem::path& dataDirectory) {
  const bool previousAuthUnfinished = Settings::GetInt(AUTH_PENDING_KEY) == 1;
  try {
    const std::optional<std::string> providerFile =
        engine::TryReadFile(dataDirectory / SOCIAL_PROVIDER_FILE);
    if (!providerFile) return;
    const bool hasSocialProvider = HasSocialProvider(providerFile);
    // A refresh that failed once deletes the token file and leaves the provider: without this the
    // backend would refuse every later start.
    const std::optional<Json> tokens = ReadJsonFile(dataDirectory / TOKEN_DATA_FILE);
    const bool tokenFileReadable = tokens && (*tokens)["refresh_token"].IsString();
    const std::optional<std::string> refreshToken =
        tokenFileReadable ? std::optional((*tokens)["refresh_token"].Text()) : std::nullopt;
    const int64_t now = engine::DateTime::UtcNow().UnixSeconds();
    if (hasSocialProvider) {
      Settings::SetInt(AUTH_PENDING_KEY, 1);
      Settings::Flush();
    }
    if (!IsReachable()) return;
    if (ShouldForceReauth(hasSocialProvider, ReadExp(refreshToken), now, previousAuthUnfinished,
                          tokenFileReadable)) {
      SocialLoginLog::Warning(
          "[ExpiredSocialSession] Social refresh token expired; asking the package to "
          "re-authenticate.");
      RequestReauth(ReadUserId(dataDirectory));
    }
  } catch (const std::exception& error) {
    SocialLoginLog::Warning(fmt::format("[ExpiredSocialSession] Pre-auth check failed: {}: {}",
                                        engine::ErrorTypeName(error), error.what()));
  }
}

void D::AfterAuth() {
  Settings::Delete(AUTH_PENDING_KEY);
  Settings::Flush();
  const std::string previous = Settings::GetString(PREVIOUS_USER_KEY);
  if (previous.empty()) return;
  Settings::Delete(PREVIOUS_USER_KEY);
  Settings::Flush();
  std::optional<std::string> current;
  try {
    if (const auto account = ApiUtil::Authentication()) current = account->User().id.ToString();
  } catch (const std::exception&) {
  }
  if (current == previous) {
    SocialLoginLog::Log(
        "[ExpiredSocialSession] Re-authenticated after an expired social session; same user "
        "restored.");
    return;
  }
  SocialLoginLog::Warning(fmt::format(
      "[ExpiredSocialSession] Re-auth returned a different user (prev={} new={}); clearing the "
      "link state.",
      SocialLoginLog::Id(previous), SocialLoginLog::Id(current)));
  SocialLoginService::ClearLinkState();
}

}  // namespace pondero
