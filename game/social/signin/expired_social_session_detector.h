#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// Keeps a device with a social link from a dead end: a run-out social session, or one whose
// tokens are gone, makes the backend refuse to start. Before the backend signs in, it asks for a
// fresh device account instead; after, it clears the link if the account changed.
namespace pondero::ExpiredSocialSessionDetector {

inline constexpr const char* TOKEN_DATA_FILE = "tokenData.dat";
inline constexpr const char* SOCIAL_PROVIDER_FILE = "socialProvider.dat";
inline constexpr const char* USER_DATA_FILE = "user.dat";
inline constexpr const char* AUTH_PENDING_KEY = "tarvo_social_auth_pending";
inline constexpr const char* PREVIOUS_USER_KEY = "tarvo_reauth_prev_user";
inline constexpr const char* PACKAGE_REAUTH_KEY = "migrate_authentication_fix";

void PrepareForAuth(const std::filesystem::path& dataDirectory);
void AfterAuth();

// A missing refresh token counts as run out.
bool ShouldForceReauth(bool hasSocialProvider, std::optional<int64_t> refreshExpUnixSeconds,
                       int64_t nowUnixSeconds, bool previousAuthUnfinished = false,
                       bool tokenFileReadable = true);
bool HasSocialProvider(const std::optional<std::string>& socialProviderFileContent);
std::optional<int64_t> ReadExp(const std::optional<std::string>& jwt);
std::optional<std::string> ReadUserId(const std::filesystem::path& dataDirectory);
void RequestReauth(const std::optional<std::string>& previousUserId);

}  // namespace pondero::ExpiredSocialSessionDetector
