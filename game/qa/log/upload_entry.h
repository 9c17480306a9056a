#pragma once

#include "game/backend/services/game/qa.h"
#include "game/qa/log/log_message.h"

namespace pondero {

// Fills in what the record says, on top of the fields that describe the device and the session.
backend::game_api::TestLogRequest ToRequest(const LogMessage& record,
                                            backend::game_api::TestLogRequest entry);

// The same members, with lists and objects as their JSON text.
Json ToPrimitiveValues(const Json& values);

// Without signed tokens, and without the secrets in addresses. Error texts may quote either.
std::string WithoutSecrets(std::string text);

}  // namespace pondero
