#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/error.h"

namespace engine {

// Text that is not JSON, or a value of another kind than its reader needs.
DECLARE_ERROR(JsonError, FormatError);

struct JsonMember;

// A JSON value. Objects keep their order, a null member is not an absent one, and a number keeps
// its text, so that no decimal passes through a double on its way from reader to writer.
//
//   Json reply = Json::Object({{"id", 7}, {"tags", Json::Array({"a", "b"})}});
//   int id = Json::Parse(text)["id"].AsInt();
class Json {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };
  static constexpr int kMaxDepth = 64;

  Json();
  Json(std::nullptr_t);
  template <std::same_as<bool> T>  // A template, so that pointers do not convert.
  Json(T value) : Json(Kind::Bool, value ? "true" : "false") {}
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Json(T value) : Json(Kind::Number, std::to_string(value)) {}
  Json(float value);  // Whole values are written "1.0"; NaN and the infinities become strings.
  Json(double value);
  Json(const char* text);
  Json(std::string_view text);
  Json(std::string text);
  Json(const Json&);
  Json(Json&&) noexcept;
  Json& operator=(Json other) noexcept;
  ~Json();

  static Json Array();
  static Json Array(std::initializer_list<Json> items);
  static Json Object();
  static Json Object(std::initializer_list<JsonMember> members);
  static Json Number(std::string_view text);  // Throws unless the text is a JSON number.

  // Comments are skipped. Of two members with one name the later value holds.
  static Json Parse(std::string_view text);
  static std::optional<Json> TryParse(std::string_view text);
  std::string Dump() const;
  std::string DumpIndented() const;  // Two spaces a level.

  Kind GetKind() const { return _kind; }
  std::string_view KindName() const;  // "a number", for error texts.
  bool IsNull() const { return _kind == Kind::Null; }
  bool IsBool() const { return _kind == Kind::Bool; }
  bool IsNumber() const { return _kind == Kind::Number; }
  bool IsString() const { return _kind == Kind::String; }
  bool IsArray() const { return _kind == Kind::Array; }
  bool IsObject() const { return _kind == Kind::Object; }

  // These throw JsonError for another kind, and for a number that does not fit (2.0 is whole).
  bool AsBool() const;
  int AsInt() const;
  int64_t AsLong() const;
  float AsFloat() const;
  double AsDouble() const;
  const std::string& AsString() const;
  // A string's content, a number's exact text, "true" or "false"; empty for the other kinds.
  const std::string& Text() const { return _text; }

  // Empty for a value of another kind.
  const std::vector<Json>& Items() const { return _items; }
  const std::vector<JsonMember>& Members() const { return _members; }
  size_t Size() const;

  // Null when the member is absent. The pointer lasts until this value changes.
  const Json* Find(std::string_view name) const;
  Json* Find(std::string_view name);
  const Json* FindIgnoringCase(std::string_view name) const;  // An exact match comes first.
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  // For reading: what is absent reads as null, so look-ups can be chained.
  const Json& operator[](std::string_view name) const;
  const Json& operator[](size_t index) const;

  // A null value turns into an object or array on first use; any other kind throws.
  Json& Set(std::string_view name, Json value);  // Keeps the place of an existing member.
  Json& Add(Json item);
  bool Remove(std::string_view name);

  // Order counts, and numbers compare by their text.
  bool operator==(const Json& other) const;

 private:
  friend class JsonBuilder;

  Json(Kind kind, std::string text);
  void Require(Kind kind) const;

  Kind _kind = Kind::Null;
  std::string _text;
  std::vector<Json> _items;
  std::vector<JsonMember> _members;
};

struct JsonMember {
  std::string name;
  Json value;

  bool operator==(const JsonMember&) const = default;
};

}  // namespace engine
