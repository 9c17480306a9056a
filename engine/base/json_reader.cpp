/*
 * Turns JSON text into a tree of Json values. Json::Parse hands the text to nlohmann's event
 * parser, which calls JsonBuilder for each value, name and bracket. Containers still being filled
 * wait on a stack; a finished value goes into the innermost of them, or becomes the result when
 * none is open. Text that cannot be parsed ends in a JsonError, which TryParse turns into nothing.
 */
#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/base/json.h"

namespace engine {

// Builds a value from the parser's events, which still have each number's text.
class JsonBuilder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  Json result;

  bool null() override { return Put(nullptr); }
  bool boolean(bool value) override { return Put(value); }
  bool number_integer(int64_t value) override { return Put(value); }
  bool number_unsigned(uint64_t value) override { return Put(value); }
  bool string(std::string& text) override { return Put(std::move(text)); }
  bool binary(binary_t&) override { return false; }
  bool start_array(size_t) override { return Open(Json::Array()); }
  bool start_object(size_t) override { return Open(Json::Object()); }
  bool end_array() override { return Close(); }

  bool number_float(double, const std::string& text) override {
    std::string exact = text;
    std::ranges::replace(exact, ',', '.');  // The parser uses the locale's decimal sign.
    // Passes on the digits as written instead of the parser's double, which may have been rounded.
    return Put(Json(Json::Kind::Number, std::move(exact)));
  }

  bool key(std::string& name) override {
    // The name comes before its value, so the member holds null until Put fills it in.
    _open.back()._members.push_back({std::move(name), nullptr});
    return true;
  }

  bool end_object() override {
    MergeRepeatedNames(_open.back()._members);
    return Close();
  }

  // The parser's message ends by quoting the input, which may be huge or secret.
  bool parse_error(size_t, const std::string&, const nlohmann::json::exception& error) override {
    std::string_view why = error.what();
    // Drops the bracketed error id that nlohmann puts in front of its messages.
    why.remove_prefix(why.find("] ") + 2);
    throw JsonError(fmt::format("{:.160}", why.substr(0, why.find("; last read"))));
  }

 private:
  // A repeated name keeps its first place and takes its last value: {"a":1,"b":2,"a":3} becomes a
  // = 3, b = 2.
  static void MergeRepeatedNames(std::vector<JsonMember>& members) {
    std::unordered_map<std::string, size_t> places;
    std::vector<JsonMember> merged;
    merged.reserve(members.size());
    for (JsonMember& member : members) {
      // The map copies the name, as the member itself is moved away just below.
      auto [place, isNew] = places.try_emplace(member.name, merged.size());
      if (isNew) {
        merged.push_back(std::move(member));
      } else {
        merged[place->second].value = std::move(member.value);
      }
    }
    members = std::move(merged);
  }

  bool Put(Json value) {
    if (_open.empty()) {
      result = std::move(value);
    } else if (_open.back().IsArray()) {
      _open.back()._items.push_back(std::move(value));
    } else {
      _open.back()._members.back().value = std::move(value);
    }
    return true;
  }

  bool Open(Json container) {
    // Checked before the push, so at most kMaxDepth containers are ever open at once.
    if (_open.size() == Json::kMaxDepth) {
      throw JsonError(fmt::format("nested deeper than {} levels", Json::kMaxDepth));
    }
    _open.push_back(std::move(container));
    return true;
  }

  bool Close() {
    // The container leaves the stack before Put runs, so that Put finds its parent as the
    // innermost one.
    Json container = std::move(_open.back());
    _open.pop_back();
    return Put(std::move(container));
  }

  std::vector<Json> _open;
};

Json Json::Parse(std::string_view text) {
  // The parser would take a zero byte for the end, and overlook whatever follows.
  if (text.find('\0') != std::string_view::npos) throw JsonError("the text holds a zero byte");
  JsonBuilder builder;
  nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, /*strict=*/true,
                            /*ignore_comments=*/true);
  // A member of a local is not moved on return by itself; without the move the whole tree would be
  // copied.
  return std::move(builder.result);
}

std::optional<Json> Json::TryParse(std::string_view text) {
  try {
    return Parse(text);
  } catch (const JsonError&) {
    return std::nullopt;
  }
}

}  // namespace engine
