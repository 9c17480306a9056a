#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/async/task.h"
#include "game/backend/auth/user_manager.h"
#include "game/libs/prelude.h"

// The pieces of a sign-in that are worth a test of their own.
namespace pondero {

using SocialProvider = backend::SocialProvider;
// Success, and the token's e-mail claim (empty when it has none); or failure, and why.
using SignInDone = std::function<void(bool success, std::string payload)>;

namespace SocialLoginSignIn {

inline constexpr double SignInTimeoutSeconds = 180;
inline constexpr double AuthWaitSeconds = 90;
inline constexpr double AuthPollSeconds = 0.25;
inline constexpr double AppOpenSuppressionSeconds = 180;

// Starts a sign-in and returns at once; `onDone` comes once, or at once when one is running.
void SignIn(SocialProvider provider, SignInDone onDone);
// "google", "facebook" or "apple", as analytics name them.
std::string ProviderParameter(SocialProvider provider);
// "mi***@example.com"; "***" without an at sign; "none" for nothing.
std::string MaskEmail(const std::optional<std::string>& email);
// A token by its expiry alone, for the log.
std::string DescribeJwt(const std::optional<std::string>& token);
// Polls until the device's backend account is authenticated, for at most `seconds`.
Task<bool> WaitForAuthAsync(double seconds);

}  // namespace SocialLoginSignIn

// The e-mail claim of a provider token, read without checking it: only stored and logged masked.
namespace SocialTokenEmailParser {
std::optional<std::string> ParseEmail(const std::string& token);
}

}  // namespace pondero
