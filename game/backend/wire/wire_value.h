#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/guid.h"
#include "engine/base/json.h"
#include "game/backend/wire/decimal.h"
#include "game/backend/wire/file_parameter.h"
#include "game/backend/wire/wire_enum.h"
#include "game/libs/prelude.h"

namespace pondero::backend {

// On the wire, texts, lists and maps may be null, which is not the same as empty.
using Text = std::optional<std::string>;
template <class Item>
using Array = std::optional<std::vector<Item>>;
template <class Item>
using Map = std::optional<std::map<std::string, Item>>;
using JsonMap = std::optional<Json>;  // a JSON object of any content

struct RecordView;

// What the codec knows about a C++ type. Each type costs one small table and no other code, which
// is what keeps hundreds of records quick to compile.
struct WireType {
  enum class Kind {
    Bool,
    Int,
    Long,
    Float,
    Double,
    Decimal,
    String,
    Guid,
    DateTime,
    Enum,
    AnyJson,
    JsonObject,
    File,
    Record,
    Schema,
    Optional,
    List,
    Map,
  };
  using Visitor = void (*)(void* context, std::string_view key, const void* item);

  Kind kind;
  // Optional, List and Map.
  const WireType* item = nullptr;
  void* (*add)(void* container, std::string_view key) = nullptr;
  void (*visit)(const void* container, Visitor visitor, void* context) = nullptr;
  // Enum.
  const WireEnum& (*members)() = nullptr;
  // Record.
  RecordView (*describe)(const void* record) = nullptr;
  // Schema.
  void (*fromJson)(void* schema, const std::string& text) = nullptr;
  std::string (*toJson)(const void* schema) = nullptr;
};

// Base of a record that stands for one of several schemas. The codec leaves such a record to its
// own ToJson and its static FromJson(text).
class AbstractOpenAPISchema {
 public:
  virtual ~AbstractOpenAPISchema() = default;
  virtual Json ActualInstance() const = 0;
  virtual void SetActualInstance(Json instance) = 0;
  virtual std::string ToJson() const = 0;
  bool IsNullable() const { return _isNullable; }
  const std::string& SchemaType() const { return _schemaType; }

 protected:
  bool _isNullable = false;
  std::string _schemaType;
};

template <class T>
consteval WireType MakeWireType() {
  if constexpr (std::is_enum_v<T>) {
    return {.kind = WireType::Kind::Enum, .members = []() -> auto& { return WireEnumOf(T{}); }};
  } else if constexpr (std::is_base_of_v<AbstractOpenAPISchema, T>) {
    return {.kind = WireType::Kind::Schema,
            .fromJson = [](void* to,
                           const std::string& text) { *static_cast<T*>(to) = T::FromJson(text); },
            .toJson = [](const void* from) { return static_cast<const T*>(from)->ToJson(); }};
  } else {
    return {.kind = WireType::Kind::Record, .describe = [](const void* record) {
              return static_cast<const T*>(record)->Describe();
            }};
  }
}

template <class T>
inline constexpr WireType kWireType = MakeWireType<T>();

#define WIRE_SCALAR(Type, name)               \
  template <>                                 \
  inline constexpr WireType kWireType<Type> { \
    WireType::Kind::name                      \
  }
WIRE_SCALAR(bool, Bool);
WIRE_SCALAR(int, Int);
WIRE_SCALAR(int64_t, Long);
WIRE_SCALAR(float, Float);
WIRE_SCALAR(double, Double);
WIRE_SCALAR(Decimal, Decimal);
WIRE_SCALAR(std::string, String);
WIRE_SCALAR(Guid, Guid);
WIRE_SCALAR(DateTime, DateTime);
WIRE_SCALAR(Json, AnyJson);
WIRE_SCALAR(FileParameter, File);
#undef WIRE_SCALAR

inline constexpr WireType kJsonObjectType{WireType::Kind::JsonObject};

template <class T>
inline constexpr WireType kWireType<std::optional<T>>{
    WireType::Kind::Optional, std::is_same_v<T, Json> ? &kJsonObjectType : &kWireType<T>,
    [](void* optional, std::string_view) -> void* {
      return &static_cast<std::optional<T>*>(optional)->emplace();
    },
    [](const void* optional, WireType::Visitor visitor, void* context) {
      if (const auto& held = *static_cast<const std::optional<T>*>(optional))
        visitor(context, {}, &*held);
    }};

template <class T>
inline constexpr WireType kWireType<std::vector<T>>{
    WireType::Kind::List, &kWireType<T>,
    [](void* list, std::string_view) -> void* {
      return &static_cast<std::vector<T>*>(list)->emplace_back();
    },
    [](const void* list, WireType::Visitor visitor, void* context) {
      for (const T& item : *static_cast<const std::vector<T>*>(list)) visitor(context, {}, &item);
    }};

template <class T>
inline constexpr WireType kWireType<std::map<std::string, T>>{
    WireType::Kind::Map, &kWireType<T>,
    [](void* map, std::string_view key) -> void* {
      return &(*static_cast<std::map<std::string, T>*>(map))[std::string(key)];
    },
    [](const void* map, WireType::Visitor visitor, void* context) {
      for (const auto& [key, item] : *static_cast<const std::map<std::string, T>*>(map)) {
        visitor(context, key, &item);
      }
    }};

// Any value that can travel, seen through its type's table. Like a string_view it owns nothing.
class WireValue {
 public:
  struct Entry;

  template <class T>
    requires(!std::is_base_of_v<WireValue, T>)
  WireValue(const T& value) : WireValue(kWireType<T>, &value) {}
  WireValue(const WireType& type, const void* address)
      : _type(&type), _address(const_cast<void*>(address)) {}

  const WireType& Type() const { return *_type; }
  WireType::Kind Kind() const { return _type->kind; }
  template <class T>
  T& As() const {
    return *static_cast<T*>(_address);
  }
  void* Address() const { return _address; }

  // What an optional holds, or the value itself if it is no optional.
  std::optional<WireValue> Held() const;
  // The items of a list or a map.
  std::vector<Entry> Entries() const;
  // Fills an optional, or adds to a list or a map, and gives the new item.
  WireValue Add(std::string_view key = {}) const;
  // An enumeration's number.
  int Number() const;
  void SetNumber(int number) const;

 private:
  const WireType* _type;
  void* _address;
};

struct WireValue::Entry {
  std::string_view key;
  WireValue value;
};

}  // namespace pondero::backend
