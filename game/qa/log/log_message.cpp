/*
 * Builds the kinds of QA record and derives their severity, their readable description and their
 * line in the SDK log. The constructors fill in the common type and data, and the overrides
 * compute the rest from the typed fields when asked. LogDeliveryService calls Echo on accepting a
 * record, then reads the severity to decide how soon to upload it.
 */
#include "game/qa/log/log_message.h"

#include "engine/base/strings.h"
#include "game/qa/log/sdk_check.h"

namespace pondero {
namespace {

// Errors are echoed as warnings too; only Info has a level of its own.
void EchoBySeverity(const LogMessage& message, std::string_view label) {
  if (message.Severity() == LogSeverity::Info) {
    SdkCheck::Info("[{}] {}", label, message.Description());
  } else {
    SdkCheck::Warning("[{}] {}", label, message.Description());
  }
}

}  // namespace

// Null data becomes an empty object, so LogData is an object even for a record without details.
QaLogMessage::QaLogMessage(std::string eventName, std::string category, std::string severity,
                           std::string description, Json data)
    : LogMessage(std::move(eventName), data.IsNull() ? Json::Object() : std::move(data)),
      _category(std::move(category)),
      _severity(std::move(severity)),
      _description(std::move(description)) {}

void QaLogMessage::Echo() const { EchoBySeverity(*this, LogType); }

// The base is built first and copies sdkType and errorMessage into the JSON; only then are the
// parameters moved into the members. Moving them earlier would leave the JSON with emptied
// strings.
SdkInitMessage::SdkInitMessage(std::string sdkType, bool success, Text errorMessage)
    : LogMessage(TestLogType::SdkInit, Json::Object({{"sdk", sdkType},
                                                     {"success", success ? "true" : "false"},
                                                     {"errorMessage", OrNull(errorMessage)}})),
      sdkType(std::move(sdkType)),
      success(success),
      errorMessage(std::move(errorMessage)) {}

std::string SdkInitMessage::Severity() const {
  return success ? LogSeverity::Info : LogSeverity::Error;
}

std::string SdkInitMessage::Description() const {
  return sdkType + (success ? " init succeeded" : " init failed: " + errorMessage.value_or(""));
}

void SdkInitMessage::Echo() const {
  if (success) {
    SdkCheck::Info("[SDK] {} SDK init: SUCCESS", sdkType);
  } else {
    SdkCheck::Error("{} SDK init: FAILED - {}", sdkType, errorMessage.value_or(""));
  }
}

AdLogMessage::AdLogMessage(std::string adEventType, std::string mediation, std::string adType)
    : LogMessage("AD_" + adEventType, Json::Object()),
      adEventType(std::move(adEventType)),
      mediation(std::move(mediation)),
      adType(std::move(adType)) {}

std::string AdLogMessage::Severity() const {
  // A failed load is only a warning, while a failed show is an error and so is uploaded without
  // delay.
  if (adEventType == AdLogType::LoadFailed) return LogSeverity::Warn;
  return adEventType == AdLogType::ShowFailed ? LogSeverity::Error : LogSeverity::Info;
}

std::string AdLogMessage::Description() const {
  // For mediation "max", type "banner" and event "LOADED" this gives "max banner loaded", and with
  // network "N" the whole text is "max banner loaded from N".
  const std::string what = fmt::format("{} {} {}", mediation, adType, ToLower(adEventType));
  if (adEventType == AdLogType::Loaded || adEventType == AdLogType::Shown)
    return fmt::format("{} from {}", what, network.value_or(""));
  // Fields that the maker left unset become empty text, so the words around them remain.
  if (adEventType == AdLogType::Revenue) {
    return fmt::format("{} {} {} from {}", what, revenue ? fmt::to_string(*revenue) : "",
                       currency.value_or(""), network.value_or(""));
  }
  // Both failures end here, as does an event type that the cases above do not name.
  return fmt::format("{}: {}", what, errorMessage.value_or(""));
}

void AdLogMessage::Echo() const { EchoBySeverity(*this, "AD"); }

// LogData stays null, because the two sets of values live in their own fields and are uploaded
// separately.
RemoteConfigSnapshotMessage::RemoteConfigSnapshotMessage(std::string fetchId, Json beforeFetch,
                                                         Json afterFetch)
    : LogMessage(TestLogType::RemoteConfigSnapshot),
      fetchId(std::move(fetchId)),
      beforeFetch(std::move(beforeFetch)),
      afterFetch(std::move(afterFetch)) {}

void RemoteConfigSnapshotMessage::Echo() const {
  // Writes the numbers of keys and not the values, which keeps the line short.
  SdkCheck::Info("[RC] Snapshot captured fetchId={} before={} after={} keys", fetchId,
                 beforeFetch.Size(), afterFetch.Size());
}

}  // namespace pondero
