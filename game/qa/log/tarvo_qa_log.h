#pragma once

#include "game/qa/log/log_delivery_service.h"

// For the game's own records in the QA log. Any thread; while logging is off they go nowhere.
//
//   TarvoQaLog::Warning("SAVE_REPAIRED", "The wallet was reset", Json::Object({{"was", 12}}));
namespace pondero::TarvoQaLog {

inline constexpr auto Category = "game";

inline void Send(std::string eventName, std::string severity, std::string message, Json data) {
  if (eventName.empty()) return;
  LogDeliveryService::AddMessage(std::make_shared<QaLogMessage>(
      std::move(eventName), Category, std::move(severity), std::move(message), std::move(data)));
}

inline void Log(std::string eventName, std::string message, Json data = {}) {
  Send(std::move(eventName), LogSeverity::Info, std::move(message), std::move(data));
}
inline void Warning(std::string eventName, std::string message, Json data = {}) {
  Send(std::move(eventName), LogSeverity::Warn, std::move(message), std::move(data));
}
inline void Error(std::string eventName, std::string message, Json data = {}) {
  Send(std::move(eventName), LogSeverity::Error, std::move(message), std::move(data));
}

}  // namespace pondero::TarvoQaLog
