/*
 * Turns a DebugButton into a console option whose press runs the action as a task and logs a
 * std::exception it throws.
 */
#include "game/qa/pages/debug_button.h"

#include "engine/base/error.h"
#include "engine/base/log.h"

namespace pondero {
namespace {

// Taken by value: the coroutine keeps its own copy of the action alive across its waits.
Task<> Press(DebugButton button) {
  try {
    co_await button.action();
  } catch (const std::exception& error) {
    Log::Error("[SRDebug] {} failed: {}: {}", button.operation, ErrorTypeName(error), error.what());
  }
}

}  // namespace

DebugButton::operator platform::DebugOption() const {
  return {category, name, [button = *this] { Press(button); }};
}

}  // namespace pondero
