/*
 * Points the backend's services at one recording local server and turns thrown exceptions into
 * text that tests can compare.
 */
#pragma once

#include "engine/base/app_config.h"
#include "engine/base/paths.h"
#include "game/backend/api_util.h"
#include "game/backend/auth/logger.h"
#include "tests/support/engine_test.h"
#include "tests/support/raw_server.h"

namespace pondero::backend {

inline constexpr const char* kGame = "11111111-2222-3333-4444-555555555555";

// "TypeName: message" of what an action throws.
inline std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    return ErrorTypeName(error) + ": " + error.what();
  }
  return "nothing was thrown";
}

// Every service is one recording server.
class BackendTest : public EngineTest {
 protected:
  // Members are built before this body runs, so the server already has its address here.
  BackendTest() { LoadConfigText(R"({"backend": {"address": ")" + server.Address() + R"("}})"); }

  void InitRegistry() { ApiUtil::Init(kGame, DataRoot(), std::make_shared<TarvoLoggerForApi>()); }

  // Await throws what the task failed with, and ErrorOf turns that into text.
  template <class T>
  std::string FailureOf(const Task<T>& task) {
    return ErrorOf([&] { Await(task); });
  }

  RawServer server;
};

}  // namespace pondero::backend
