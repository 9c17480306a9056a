#pragma once

#include <string>

#include "engine/base/json_fields.h"
#include "game/config/remote/frc_controller.h"
#include "game/config/remote/remote_json_config.h"

namespace pondero {

struct InternetCheckConfig {
  // Empty: the local backend's health address, so that no default reaches beyond this machine.
  static constexpr std::string_view DefaultVerificationUrl = "";

  bool enabled = false;
  int offlineLevelLimit = 10;  // The highest reached level that may be played offline.
  float checkIntervalSeconds = 3;
  bool verifyWithUrl = false;  // Confirms a reachable network with a request.
  std::string verificationUrl{DefaultVerificationUrl};
  float urlVerifyIntervalSeconds = 60;
  int requestTimeoutSeconds = 10;

  static bool IsUsableUrl(std::string_view url);
  // The address to ask: the one set, or else the local backend's.
  std::string VerificationAddress() const;
  InternetCheckConfig Sanitize() const;

  static constexpr bool kNullMeansAbsent = true;
  JSON_SNAKE_FIELDS(enabled, offlineLevelLimit, checkIntervalSeconds, verifyWithUrl,
                    verificationUrl, urlVerifyIntervalSeconds, requestTimeoutSeconds)
  void AfterRead() { *this = Sanitize(); }
};

struct InternetCheckConfigParser
    : RemoteRecord<InternetCheckConfig, FRCController::InternetCheckConfigJson,
                   InternetCheckConfig> {};

}  // namespace pondero
