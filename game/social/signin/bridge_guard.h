#pragma once

#include <fmt/format.h>

#include <functional>
#include <string_view>

#include "engine/async/task.h"
#include "engine/base/error.h"
#include "game/libs/prelude.h"
#include "game/social/signin/social_login_log.h"

// Calls from sign-in and the cloud save into the rest of the game. What such a call throws becomes
// one error line, and a fallback, and goes no further.
namespace pondero::BridgeGuard {

inline void LogThrow(std::string_view member, const std::exception& error) {
  SocialLoginLog::Error(fmt::format("[SocialLogin] Bridge {} threw: {}: {}", member,
                                    ErrorTypeName(error), error.what()));
}

inline void Run(std::string_view member, const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    LogThrow(member, error);
  }
}

template <class T>
T Get(std::string_view member, const std::function<T()>& function, T fallback) {
  try {
    return function();
  } catch (const std::exception& error) {
    LogThrow(member, error);
    return fallback;
  }
}

inline Task<> RunAsync(std::string member, std::function<Task<>()> asyncFunction) {
  try {
    co_await asyncFunction();
  } catch (const std::exception& error) {
    LogThrow(member, error);
  }
}

}  // namespace pondero::BridgeGuard
