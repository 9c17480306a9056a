#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/base/type_name.h"
#include "game/config/remote/frc_controller.h"

namespace pondero {

// A record that is read from remote JSON text and always exists: blank or unreadable text gives its
// defaults. Each distinct text is parsed once. Where readers are to see another type than the one
// in the text, a Result is constructed from the Payload.
template <class Payload, class Result = Payload>
class RemoteJsonConfig {
 public:
  RemoteJsonConfig(std::string logName, std::function<std::string()> source)
      : _logName(std::move(logName)), _source(std::move(source)) {}

  const Result& Value() { return FromJson(_source()); }

  const Result& FromJson(const std::string& json) {
    if (!_cached || json != _lastJsonValue) {
      _cached = Parse(json);
      _lastJsonValue = json;
    }
    return *_cached;
  }

  Result Parse(std::string_view json) const {
    try {
      if (!IsBlank(json)) return Result(ParseJson<Payload>(json));
    } catch (const Error&) {
      Log::Warning("Failed to parse {} JSON, using default values.", _logName);
    }
    return Result(Payload{});
  }

 private:
  std::string _logName;
  std::function<std::string()> _source;
  std::string _lastJsonValue;
  std::optional<Result> _cached;
};

// Ties a record to its key. The holder's name is the one in the warning:
//   struct ShopConfigs : RemoteRecord<ShopConfigs, FRCController::ShopConfigJson, ShopConfig> {};
template <class Holder, const ParameterInfo<std::string>& kSource, class Payload,
          class Result = Payload>
class RemoteRecord {
 public:
  static const Result& Config() { return Global<Cache>().Value(); }
  static Result Parse(std::string_view json) { return Global<Cache>().Parse(json); }

 private:
  RemoteRecord() = default;
  friend Holder;

  struct Cache : RemoteJsonConfig<Payload, Result> {
    Cache()
        : RemoteJsonConfig<Payload, Result>(TypeName<Holder>(), [] { return kSource.Value(); }) {}
  };
};

// For AfterRead(): gives each of the members that is not above zero its default again.
template <class Record>
void SanitizePositive(Record& record, std::initializer_list<int Record::*> members) {
  const Record defaults;
  for (int Record::* member : members) {
    if (record.*member <= 0) record.*member = defaults.*member;
  }
}

}  // namespace pondero
