#include <fmt/format.h>

#include "game/backend/wire/codec.h"

namespace pondero::backend {
namespace {

using Kind = WireType::Kind;

// Reads one value, and knows the way to it for the sake of error texts.
class Reader {
 public:
  Reader(const Json& json, NullRule nullRule) : _json(json), _nullRule(nullRule) {}

  void Read(WireValue target) const {
    switch (target.Kind()) {
      case Kind::Optional:
        if (!_json.IsNull()) Read(target.Add());
        return;
      case Kind::Record:
        return ReadRecord(target.Type().describe(target.Address()));
      case Kind::List:
        return ReadList(target);
      case Kind::Map:
        return ReadMap(target);
      default:
        try {
          return ReadScalar(target);
        } catch (const JsonError& error) {
          Fail(error.what());
        }
    }
  }

 private:
  Reader(const Reader& parent, std::string step, const Json& json)
      : _json(json), _nullRule(parent._nullRule), _parent(&parent), _step(std::move(step)) {}

  void ReadRecord(const RecordView& record) const {
    if (!_json.IsObject()) Fail(Expected("an object"));
    for (const WireField& field : record.fields) {
      const Json* member = _json.FindIgnoringCase(field.wireName);
      if (!member && !field.optional) {
        Fail(fmt::format("required member '{}' of {} is missing", field.wireName, record.name));
      }
      if (!member || (member->IsNull() && SkipsNull(field))) continue;
      Reader(*this, fmt::format(".{}", field.wireName), *member).Read(field);
    }
  }

  bool SkipsNull(const WireField& field) const {
    return _nullRule == NullRule::Skip || (field.optional && field.Kind() == Kind::DateTime);
  }

  void ReadList(WireValue list) const {
    if (!_json.IsArray()) Fail(Expected("a list"));
    for (size_t i = 0; i < _json.Size(); ++i) ReadEntry(list, {}, fmt::format("[{}]", i), _json[i]);
  }

  void ReadMap(WireValue map) const {
    if (!_json.IsObject()) Fail(Expected("an object"));
    for (const auto& [name, value] : _json.Members()) ReadEntry(map, name, "." + name, value);
  }

  // A null among records or texts is dropped, so that no caller has to step around one.
  void ReadEntry(WireValue container, std::string_view key, std::string step,
                 const Json& json) const {
    const Kind kind = container.Type().item->kind;
    if (json.IsNull() && (kind == Kind::Record || kind == Kind::String)) return;
    Reader(*this, std::move(step), json).Read(container.Add(key));
  }

  void ReadScalar(WireValue target) const {
    switch (target.Kind()) {
      case Kind::Bool:
        target.As<bool>() = _json.AsBool();
        break;
      case Kind::Int:
        target.As<int>() = _json.AsInt();
        break;
      case Kind::Long:
        target.As<int64_t>() = _json.AsLong();
        break;
      case Kind::Float:
        target.As<float>() = _json.AsFloat();
        break;
      case Kind::Double:
        target.As<double>() = _json.AsDouble();
        break;
      case Kind::Decimal:
        target.As<Decimal>() = Need(Decimal::Parse(_json.Text()), "a decimal number");
        break;
      case Kind::String:
        target.As<std::string>() = _json.AsString();
        break;
      case Kind::Guid:
        target.As<Guid>() = Need(Guid::Parse(_json.AsString()), "a GUID");
        break;
      case Kind::DateTime:
        target.As<DateTime>() = Need(DateTime::TryParse(_json.AsString()), "a date and time");
        break;
      case Kind::Enum:
        target.SetNumber(Need(target.Type().members().Parse(_json.Text()), "a known name"));
        break;
      case Kind::File:
        target.As<FileParameter>().name = _json.AsString();
        break;
      case Kind::Schema:
        target.Type().fromJson(target.Address(), _json.Dump());
        break;
      case Kind::JsonObject:
        if (!_json.IsObject()) throw JsonError(Expected("an object"));
        [[fallthrough]];
      default:
        target.As<Json>() = _json;
    }
  }

  template <class T>
  T Need(std::optional<T> value, std::string_view what) const {
    if (!value) throw JsonError(Expected(what));
    return *value;
  }

  // Never quotes the value, which may be a token.
  std::string Expected(std::string_view what) const {
    return fmt::format("expected {}, found {}", what, _json.KindName());
  }

  std::string Path() const { return _parent ? _parent->Path() + _step : "$"; }

  [[noreturn]] void Fail(std::string_view why) const {
    throw JsonError(fmt::format("{}: {}", Path(), why));
  }

  const Json& _json;
  NullRule _nullRule;
  const Reader* _parent = nullptr;
  std::string _step;
};

}  // namespace

void ReadValue(const Json& json, WireValue target, NullRule nullRule) {
  Reader(json, nullRule).Read(target);
}

}  // namespace pondero::backend
