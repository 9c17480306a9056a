/*
 * Holds a JSON value as a kind with a text, a list of items or a list of members. Scalars live
 * wholly in the text and are converted only when an As method asks, after Require has checked the
 * kind. Look-ups by operator[] fall back to one shared null, so they chain through what is absent,
 * while Set and Add turn a null into the container they need.
 */
#include "engine/base/json.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "engine/base/strings.h"

namespace engine {
namespace {

// In the order of Json::Kind, whose value is the index.
constexpr std::string_view kKindNames[] = {"null",     "true or false", "a number",
                                           "a string", "a list",        "an object"};

// A template, so that a float is written with its own shortest digits: 0.1f gives "0.1", not the
// longer decimal of its double.
template <class T>
Json FromReal(T value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  std::string text = fmt::format("{}", value);
  // Keeps a real number recognisable: 1 becomes "1.0", while "1e+20" stays as it is.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return Json::Number(text);
}

template <class T>
bool ReadWhole(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end;
}

// Eats the text from the front by the JSON grammar and accepts it if nothing is left. "-", "1."
// and "+1" fail on the way.
bool IsNumberText(std::string_view text) {
  auto skip = [&](std::string_view chars) {
    bool found = !text.empty() && chars.find(text.front()) != std::string_view::npos;
    if (found) text.remove_prefix(1);
    return found;
  };
  auto skipDigits = [&] {
    bool any = false;
    while (skip("0123456789")) any = true;
    return any;
  };
  skip("-");
  // A leading zero is the entire whole part, so "01" leaves a 1 over and is refused at the end.
  if (!skip("0") && !skipDigits()) return false;
  if (skip(".") && !skipDigits()) return false;
  if (skip("eE")) {
    skip("+-");
    if (!skipDigits()) return false;
  }
  return text.empty();
}

[[noreturn]] void FailRange(const std::string& number) {
  throw JsonError(fmt::format("{:.40} is out of range", number));
}

const Json& NullJson() {
  static const Json null;
  return null;
}

}  // namespace

// These are defined here, where JsonMember is complete, as copying or destroying a vector of them
// needs.
Json::Json() = default;
Json::Json(std::nullptr_t) {}
Json::Json(float value) : Json(FromReal(value)) {}
Json::Json(double value) : Json(FromReal(value)) {}
Json::Json(const char* text) : Json(std::string(text)) {}
Json::Json(std::string_view text) : Json(std::string(text)) {}
Json::Json(std::string text) : Json(Kind::String, std::move(text)) {}
Json::Json(Kind kind, std::string text) : _kind(kind), _text(std::move(text)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json::~Json() = default;

// By value, so that a value may be replaced with one of its own parts.
Json& Json::operator=(Json other) noexcept {
  _kind = other._kind;
  _text.swap(other._text);
  _items.swap(other._items);
  _members.swap(other._members);
  return *this;
}

Json Json::Array() { return Json(Kind::Array, {}); }
Json Json::Object() { return Json(Kind::Object, {}); }

Json Json::Array(std::initializer_list<Json> items) {
  Json array = Array();
  array._items = items;
  return array;
}

Json Json::Object(std::initializer_list<JsonMember> members) {
  Json object = Object();
  // Set makes a repeated name keep its first place and take the last value.
  for (const auto& [name, value] : members) object.Set(name, value);
  return object;
}

Json Json::Number(std::string_view text) {
  if (!IsNumberText(text)) throw JsonError(fmt::format("\"{:.40}\" is not a number", text));
  return Json(Kind::Number, std::string(text));
}

std::string_view Json::KindName() const { return kKindNames[static_cast<int>(_kind)]; }

void Json::Require(Kind kind) const {
  if (_kind == kind) return;
  throw JsonError(
      fmt::format("expected {}, found {}", kKindNames[static_cast<int>(kind)], KindName()));
}

bool Json::AsBool() const {
  Require(Kind::Bool);
  return _text == "true";
}

int Json::AsInt() const {
  int64_t value = AsLong();
  // AsLong accepts 3000000000, but an int cannot hold it, so it throws here.
  if (!std::in_range<int>(value)) FailRange(_text);
  return static_cast<int>(value);
}

int64_t Json::AsLong() const {
  Require(Kind::Number);
  // Whole digits are read directly, as a double would turn 9007199254740993 into 9007199254740992.
  // Only forms such as "2.0" or "1e3" go on to the double below.
  if (int64_t value; ReadWhole(_text, value)) return value;
  double real = AsDouble();
  if (real != std::trunc(real)) throw JsonError(fmt::format("{:.40} is not a whole number", _text));
  // Must come before the cast, which is undefined for a value outside the range.
  if (std::abs(real) >= 0x1p63) FailRange(_text);
  return static_cast<int64_t>(real);
}

float Json::AsFloat() const {
  Require(Kind::Number);
  float value;
  // Read straight from the text and not through AsDouble, so that it is rounded once.
  if (!ReadWhole(_text, value)) FailRange(_text);
  return value;
}

double Json::AsDouble() const {
  Require(Kind::Number);
  double value;
  if (!ReadWhole(_text, value)) FailRange(_text);
  return value;
}

const std::string& Json::AsString() const {
  Require(Kind::String);
  return _text;
}

// Set and Add each insist on their own kind, so at most one of the lists is filled by them; a
// scalar gives 0.
size_t Json::Size() const { return _items.size() + _members.size(); }

const Json* Json::Find(std::string_view name) const {
  auto found = std::ranges::find(_members, name, &JsonMember::name);
  return found == _members.end() ? nullptr : &found->value;
}

Json* Json::Find(std::string_view name) {
  return const_cast<Json*>(std::as_const(*this).Find(name));
}

const Json* Json::FindIgnoringCase(std::string_view name) const {
  // With members "ID" and "id", asking for "id" gives the second; asking for "Id" gives the first
  // in order.
  if (const Json* exact = Find(name)) return exact;
  for (const JsonMember& member : _members) {
    if (EqualsIgnoreCase(member.name, name)) return &member.value;
  }
  return nullptr;
}

const Json& Json::operator[](std::string_view name) const {
  const Json* value = Find(name);
  return value ? *value : NullJson();
}

const Json& Json::operator[](size_t index) const {
  return index < _items.size() ? _items[index] : NullJson();
}

// Takes time in proportion to the members, as Find goes through them one by one. Adding a name may
// move the others, so earlier pointers from Find no longer hold.
Json& Json::Set(std::string_view name, Json value) {
  if (IsNull()) _kind = Kind::Object;
  Require(Kind::Object);
  if (Json* existing = Find(name)) {
    *existing = std::move(value);
  } else {
    _members.push_back({std::string(name), std::move(value)});
  }
  return *this;
}

Json& Json::Add(Json item) {
  if (IsNull()) _kind = Kind::Array;
  Require(Kind::Array);
  _items.push_back(std::move(item));
  return *this;
}

// Gives false for any other kind too, where Set would throw.
bool Json::Remove(std::string_view name) {
  auto found = std::ranges::find(_members, name, &JsonMember::name);
  if (found == _members.end()) return false;
  _members.erase(found);
  return true;
}

bool Json::operator==(const Json& other) const = default;

}  // namespace engine
