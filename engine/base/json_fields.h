#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/base/enum_names.h"
#include "engine/base/json.h"

// Plain structs to and from JSON, from one list of their members.
//
//   struct Offer {
//     int price = 100;                   // A member that the text lacks keeps its default.
//     std::optional<DateTime> endsAt;    // Null or absent.
//     List<Reward> rewards;
//     int bulbs = 0;
//     JSON_FIELDS(price, endsAt, rewards, JsonName("bulb_count", bulbs))
//   };
//   Offer offer = ParseJson<Offer>(text);   // Throws JsonError: "rewards[2].amount: expected..."
//   Settings::SetString(key, ToJsonText(offer));
//
// Members may be truth values, numbers, strings, enums (written as numbers, or with JsonEnumName as
// names; read as either), DateTime, TimeSpan, Guid, Json, optionals, lists, sets, maps with string,
// number or enum keys, other such structs, and any type with `Json ToJson() const` and
// `static T FromJson(const Json&)`.
//
// Reading is forgiving: names match exactly and then ignoring case, unknown members are skipped,
// "5" is a number, 5 a string, 1 true, and null an empty string or list. A struct may also have
//   void AfterRead();                                 to correct what was read;
//   static constexpr bool kNullMeansAbsent = true;    else null for a number or the like fails.
#define JSON_FIELDS(...) ENGINE_JSON_FIELDS(AsDeclared, #__VA_ARGS__, __VA_ARGS__)
// The same, with the member packSize named "pack_size" or "PackSize".
#define JSON_SNAKE_FIELDS(...) ENGINE_JSON_FIELDS(Snake, #__VA_ARGS__, __VA_ARGS__)
#define JSON_PASCAL_FIELDS(...) ENGINE_JSON_FIELDS(Pascal, #__VA_ARGS__, __VA_ARGS__)

// A template, so that only the files that read or write a struct pay for compiling it.
#define ENGINE_JSON_FIELDS(naming, names, ...)                           \
  template <class JsonVisitor>                                           \
  void VisitJsonFields(JsonVisitor& jsonVisitor) {                       \
    jsonVisitor.Visit(::engine::JsonNaming::naming, names, __VA_ARGS__); \
  }

namespace engine {

class DateTime;
struct Guid;
class TimeSpan;

enum class JsonNaming { AsDeclared, Snake, Pascal };

// In a field list: a member under a name of its own.
template <class T>
struct JsonName {
  JsonName(std::string_view name, T& value) : name(name), value(value) {}
  std::string_view name;
  T& value;
};

// In a field list: an enum that is written as its name, as in JsonEnumName("state", state).
template <class T>
struct JsonEnumName : JsonName<T> {
  JsonEnumName(std::string_view name, T& value) : JsonName<T>(name, value) {}
};

class JsonReader;
class JsonWriter;

namespace detail {

// One member with its type erased, so that the walk over a struct is compiled once.
struct JsonField {
  std::string_view declaredName;
  void* value;
  void (*read)(JsonReader&, const Json&, void*);
  Json (*write)(const JsonWriter&, const void*);
};

struct AnyJsonVisitor {
  void Visit(auto&&...) {}
};

template <class T>
concept JsonStruct = requires(T value, AnyJsonVisitor visitor) { value.VisitJsonFields(visitor); };
template <class T>
concept JsonOptional = std::same_as<T, std::optional<typename T::value_type>>;
template <class T>
concept JsonMap = requires { typename T::mapped_type; };
template <class T>
concept JsonSequence =
    !std::convertible_to<T, std::string_view> &&
    requires(T list, typename T::value_type item) { list.insert(list.end(), item); };

template <class T>
JsonField MakeJsonField(T& value);
template <class T>
JsonField MakeJsonField(JsonName<T>& named);
template <class T>
JsonField MakeJsonField(JsonEnumName<T>& named);

}  // namespace detail

class JsonReader {
 public:
  // Strict is for files that people write: exact names, no unknown members, no conversions.
  enum class Mode { Forgiving, Strict };
  explicit JsonReader(Mode mode = Mode::Forgiving) : _strict(mode == Mode::Strict) {}

  template <class T>
  void Read(const Json& json, T& value) {
    if constexpr (detail::JsonStruct<T>) {
      if (json.IsNull() && !_strict) return;
      StructVisitor visitor{*this, json, requires {requires T::kNullMeansAbsent;
    }
  };
  value.VisitJsonFields(visitor);
  if constexpr (requires { value.AfterRead(); }) value.AfterRead();
} else if constexpr (requires { T::FromJson(json); }) {
  value = T::FromJson(json);
}
else if constexpr (detail::JsonOptional<T>) {
  value.reset();
  if (!json.IsNull()) Read(json, value.emplace());
}
else if constexpr (detail::JsonMap<T>) {
  Require(json.IsObject() || (json.IsNull() && !_strict), "an object", json);
  value.clear();
  for (const JsonMember& member : json.Members()) {
    typename T::key_type key{};
    JsonReader().Read(member.name, key);
    Within(member.name, [&] { Read(member.value, value[key]); });
  }
}
else if constexpr (detail::JsonSequence<T>) {
  Require(json.IsArray() || (json.IsNull() && !_strict), "a list", json);
  value.clear();
  for (size_t i = 0; i < json.Size(); ++i) {
    typename T::value_type item{};
    Within(i, [&] { Read(json[i], item); });
    value.insert(value.end(), std::move(item));
  }
}
else if constexpr (std::is_enum_v<T>) {
  value = ReadEnum<T>(json);
}
else if constexpr (std::integral<T> && !std::same_as<T, bool>) {
  value = ReadWhole<T>(json);
}
else {
  ReadScalar(json, value);
}
}  // namespace engine

// Puts a member's name or an item's index in front of whatever error `read` throws.
void Within(const auto& place, auto read) {
  try {
    read();
  } catch (const JsonError& error) {
    RethrowWithin(place, error);
  }
}

static void Require(bool holds, std::string_view expected, const Json& found);

private:
struct StructVisitor {
  void Visit(JsonNaming naming, std::string_view names, auto&&... members) {
    reader.ReadFields(*this, naming, names, {detail::MakeJsonField(members)...});
  }
  JsonReader& reader;
  const Json& json;
  bool nullMeansAbsent;
};

template <class T>
T ReadWhole(const Json& json) const {
  const int64_t whole = AsNumber(json).AsLong();
  Require(std::in_range<T>(whole), "a number in range", json);
  return static_cast<T>(whole);
}

template <class T>
T ReadEnum(const Json& json) const {
  if constexpr (NamedEnum<T>) {
    if (const auto named = ReadEnumName(json, EnumTableOf(T{}))) return static_cast<T>(*named);
  }
  return static_cast<T>(ReadWhole<std::underlying_type_t<T>>(json));
}

std::optional<int64_t> ReadEnumName(const Json& json, const EnumTable& table) const;

void ReadFields(const StructVisitor& source, JsonNaming naming, std::string_view names,
                std::initializer_list<detail::JsonField> fields);
Json AsNumber(const Json& json) const;
void ReadScalar(const Json& json, bool& value) const;
void ReadScalar(const Json& json, float& value) const;
void ReadScalar(const Json& json, double& value) const;
void ReadScalar(const Json& json, std::string& value) const;
void ReadScalar(const Json& json, DateTime& value) const;
void ReadScalar(const Json& json, TimeSpan& value) const;
void ReadScalar(const Json& json, Guid& value) const;
void ReadScalar(const Json& json, Json& value) const { value = json; }
[[noreturn]] void RethrowWithin(std::string_view name, const JsonError& error);
[[noreturn]] void RethrowWithin(size_t index, const JsonError& error);

bool _strict;
bool _errorHasPath = false;
}
;

struct JsonWriteOptions {
  bool omitNulls = false;
};

class JsonWriter {
 public:
  explicit JsonWriter(JsonWriteOptions options) : _options(options) {}

  template <class T>
  Json Write(const T& value) const {
    if constexpr (detail::JsonStruct<T>) {
      StructVisitor visitor{*this};
      const_cast<T&>(value).VisitJsonFields(visitor);  // The one list serves both ways.
      return std::move(visitor.result);
    } else if constexpr (requires { value.ToJson(); }) {
      return value.ToJson();
    } else if constexpr (detail::JsonOptional<T>) {
      return value ? Write(*value) : Json();
    } else if constexpr (detail::JsonMap<T>) {
      Json object = Json::Object();
      for (const auto& [key, item] : value) object.Set(WriteByName(key).Text(), Write(item));
      return object;
    } else if constexpr (detail::JsonSequence<T>) {
      Json array = Json::Array();
      for (const typename T::value_type& item : value) array.Add(Write(item));
      return array;
    } else if constexpr (std::is_enum_v<T>) {
      return static_cast<int64_t>(value);
    } else if constexpr (std::convertible_to<T, Json>) {
      return value;
    } else {
      return WriteScalar(value);
    }
  }

  // As Write, but an enum as its name where it has one.
  template <class T>
  Json WriteByName(const T& value) const {
    if constexpr (NamedEnum<T>) return EnumName(value);
    return Write(value);
  }

 private:
  struct StructVisitor {
    void Visit(JsonNaming naming, std::string_view names, auto&&... members) {
      result = writer.WriteFields(naming, names, {detail::MakeJsonField(members)...});
    }
    const JsonWriter& writer;
    Json result;
  };

  Json WriteFields(JsonNaming naming, std::string_view names,
                   std::initializer_list<detail::JsonField> fields) const;
  static Json WriteScalar(const DateTime& value);
  static Json WriteScalar(const TimeSpan& value);
  static Json WriteScalar(const Guid& value);

  JsonWriteOptions _options;
};

template <class T>
Json ToJson(const T& value, JsonWriteOptions options = {}) {
  return JsonWriter(options).Write(value);
}

template <class T>
std::string ToJsonText(const T& value, JsonWriteOptions options = {}) {
  return ToJson(value, options).Dump();
}

// Null gives the defaults; ask for std::optional<T> to tell it apart.
template <class T>
T FromJson(const Json& json) {
  T value{};
  JsonReader().Read(json, value);
  return value;
}

template <class T>
T ParseJson(std::string_view text) {
  return FromJson<T>(Json::Parse(text));
}

// Nothing for text that is unreadable, blank or "null".
template <class T>
std::optional<T> TryParseJson(std::string_view text) {
  try {
    return ParseJson<std::optional<T>>(text);
  } catch (const JsonError&) {
    return std::nullopt;
  }
}

namespace detail {

template <class T>
JsonField MakeJsonField(T& value) {
  return {{},
          &value,
          [](JsonReader& reader, const Json& json, void* target) {
            reader.Read(json, *static_cast<T*>(target));
          },
          [](const JsonWriter& writer, const void* source) {
            return writer.Write(*static_cast<const T*>(source));
          }};
}

template <class T>
JsonField MakeJsonField(JsonName<T>& named) {
  JsonField field = MakeJsonField(named.value);
  field.declaredName = named.name;
  return field;
}

template <class T>
JsonField MakeJsonField(JsonEnumName<T>& named) {
  JsonField field = MakeJsonField<T>(static_cast<JsonName<T>&>(named));
  field.write = [](const JsonWriter& writer, const void* source) {
    return writer.WriteByName(*static_cast<const T*>(source));
  };
  return field;
}

}  // namespace detail
}  // namespace engine
