#include <fmt/format.h>

#include <atomic>

#include "engine/base/global.h"
#include "game/backend/wire/codec.h"

namespace pondero::backend {
namespace {

using Kind = WireType::Kind;

struct WriterDefaults {
  std::atomic<bool> omitNulls = false;
};

bool HoldsDefault(WireValue value) {
  switch (value.Kind()) {
    case Kind::Bool:
      return !value.As<bool>();
    case Kind::Int:
      return value.As<int>() == 0;
    case Kind::Long:
      return value.As<int64_t>() == 0;
    case Kind::Float:
      return value.As<float>() == 0;
    case Kind::Double:
      return value.As<double>() == 0;
    case Kind::Decimal:
      return value.As<Decimal>() == 0;
    case Kind::Guid:
      return value.As<Guid>().IsEmpty();
    case Kind::DateTime:
      return value.As<DateTime>() == DateTime();
    default:
      return !value.Held();
  }
}

bool IsEnum(WireValue value) {
  return (value.Kind() == Kind::Optional ? value.Type().item->kind : value.Kind()) == Kind::Enum;
}

Json WriteEntries(WireValue container) {
  const bool isList = container.Kind() == Kind::List;
  Json json = isList ? Json::Array() : Json::Object();
  for (const auto& [key, item] : container.Entries()) {
    isList ? json.Add(WriteValue(item)) : json.Set(key, WriteValue(item));
  }
  return json;
}

}  // namespace

void OmitNullMembers(bool omit) { Global<WriterDefaults>().omitNulls = omit; }

Json WriteValue(WireValue value) {
  switch (value.Kind()) {
    case Kind::Bool:
      return value.As<bool>();
    case Kind::Int:
      return value.As<int>();
    case Kind::Long:
      return value.As<int64_t>();
    case Kind::Float:
      return value.As<float>();
    case Kind::Double:
      return value.As<double>();
    case Kind::Decimal:
      return Json::Number(value.As<Decimal>().ToString());
    case Kind::String:
      return value.As<std::string>();
    case Kind::Guid:
      return value.As<Guid>().ToString();
    case Kind::DateTime:
      return value.As<DateTime>().ToIso();
    case Kind::Enum: {
      const Text text = value.Type().members().WireText(value.Number());
      return text ? Json(*text) : Json(value.Number());
    }
    case Kind::AnyJson:
      return value.As<Json>();
    case Kind::JsonObject:
      return value.As<Json>().IsNull() ? Json::Object() : value.As<Json>();
    case Kind::File:
      return value.As<FileParameter>().name;
    case Kind::Record:
      return WriteRecord(value.Type().describe(value.Address()));
    case Kind::Schema:
      return Json::Parse(value.Type().toJson(value.Address()));
    case Kind::Optional:
      if (const std::optional<WireValue> held = value.Held()) return WriteValue(*held);
      return Json();
    case Kind::List:
    case Kind::Map:
      return WriteEntries(value);
  }
  return {};
}

Json WriteRecord(const RecordView& record) {
  const bool plain = record.style == RecordStyle::Plain;
  const bool omitNulls = Global<WriterDefaults>().omitNulls;
  Json json = Json::Object();
  for (const bool leading : {true, false}) {
    for (const WireField& field : record.fields) {
      if (leading != (!plain && IsEnum(field))) continue;
      if ((omitNulls && !field.Held()) || (!plain && field.optional && HoldsDefault(field)))
        continue;
      json.Set(field.wireName,
               plain && field.Kind() == Kind::Enum ? Json(field.Number()) : WriteValue(field));
    }
  }
  return json;
}

std::string DisplayText(WireValue value) {
  switch (value.Kind()) {
    case Kind::Bool:
      return value.As<bool>() ? "True" : "False";
    case Kind::Enum:
      return value.Type().members().Name(value.Number());
    case Kind::Record:
      return value.Type().describe(value.Address()).ToString();
    case Kind::Optional:
      if (const std::optional<WireValue> held = value.Held()) return DisplayText(*held);
      return "";
    case Kind::List:
      return "(list)";
    case Kind::Map:
    case Kind::JsonObject:
      return "(map)";
    default:
      return WriteValue(value).Text();
  }
}

}  // namespace pondero::backend
