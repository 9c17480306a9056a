#include "game/backend/rest/client_utils.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/strings.h"

namespace pondero::backend {
namespace {

using Kind = WireType::Kind;

constexpr std::string_view kJson = "application/json";

// Takes one character off well-formed UTF-8.
char32_t TakeCodePoint(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const size_t length = std::min<size_t>(lead < 0xC0   ? 1
                                         : lead < 0xE0 ? 2
                                         : lead < 0xF0 ? 3
                                                       : 4,
                                         text.size());
  char32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (const char next : text.substr(1, length - 1)) code = code << 6 | (next & 0x3F);
  text.remove_prefix(length);
  return code;
}

}  // namespace

std::string ClientUtils::ParameterToString(WireValue parameter,
                                           const Configuration* configuration) {
  const std::optional<WireValue> value = parameter.Held();
  if (!value) return "";
  if (value->Kind() == Kind::Record) return DisplayText(*value);
  if (value->Kind() == Kind::DateTime) {
    const bool roundTrip =
        !configuration || configuration->DateTimeFormat() == Configuration::ISO8601_DATETIME_FORMAT;
    const DateTime& time = value->As<DateTime>();
    return roundTrip ? time.ToRoundTrip() : time.Format(configuration->DateTimeFormat());
  }
  if (value->Kind() != Kind::List) return WriteValue(*value).Text();
  std::vector<std::string> items;
  for (const auto& entry : value->Entries())
    items.push_back(ParameterToString(entry.value, configuration));
  return Join(items, ",");
}

Multimap<> ClientUtils::ParameterToMultiMap(std::string_view collectionFormat,
                                            const std::string& name, WireValue parameter) {
  const WireValue value = parameter.Held().value_or(parameter);
  Multimap<> pairs;
  if (value.Kind() == Kind::List && collectionFormat == "multi") {
    for (const auto& entry : value.Entries()) pairs.Add(name, ParameterToString(entry.value));
  } else if (value.Kind() == Kind::Map) {
    for (const auto& [key, item] : value.Entries()) {
      pairs.Add(
          collectionFormat == "deepObject" ? fmt::format("{}[{}]", name, key) : std::string(key),
          ParameterToString(item));
    }
  } else {
    pairs.Add(name, ParameterToString(value));
  }
  return pairs;
}

std::string ClientUtils::ParameterToJsonString(WireValue value) {
  const std::string json = WriteValue(value).Dump();
  std::string ascii;
  for (std::string_view rest = json; !rest.empty();) {
    const uint32_t code = TakeCodePoint(rest);
    if (code >= 32 && code <= 126) {
      ascii += static_cast<char>(code);
    } else if (code <= 0xFFFF) {
      ascii += fmt::format("\\u{:04x}", code);
    } else {
      ascii += fmt::format("\\u{:04x}\\u{:04x}", 0xD7C0 + (code >> 10), 0xDC00 + (code & 0x3FF));
    }
  }
  return ascii;
}

Text ClientUtils::SelectHeaderContentType(const std::vector<std::string>& contentTypes) {
  if (contentTypes.empty()) return {};
  const auto json = std::ranges::find_if(contentTypes, IsJsonMime);
  return json == contentTypes.end() ? contentTypes[0] : *json;
}

Text ClientUtils::SelectHeaderAccept(std::vector<std::string> accepts, Generation generation) {
  if (accepts.empty()) return {};
  if (generation == Generation::Newer) {
    std::ranges::stable_partition(accepts, IsJsonMime);
  } else if (std::ranges::any_of(accepts,
                                 [](auto& type) { return EqualsIgnoreCase(type, kJson); })) {
    return std::string(kJson);
  }
  return Join(accepts, ",");
}

bool ClientUtils::IsJsonMime(std::string_view mime) {
  std::string type = ToLower(mime.substr(0, mime.find(';')));
  type.erase(type.find_last_not_of(" \t") + 1);
  const std::vector<std::string> halves = Split(type, '/');
  return type == kJson ||
         (halves.size() == 2 && !halves[0].empty() && halves[1].ends_with("+json") &&
          halves[1] != "+json" && type.find_first_of(" \t") == type.npos);
}

std::string ClientUtils::SanitizeFilename(std::string_view filename) {
  return std::string(filename.substr(filename.find_last_of("/\\") + 1));
}

std::string ClientUtils::MaskSecrets(std::string text) {
  constexpr std::string_view kSecrets[] = {
      "refreshToken=", "refresh_token=", "password=", "key=", "token="};
  std::string masked;
  for (size_t at = 0; at < text.size();) {
    masked += text[at++];
    if (masked.back() != '?' && masked.back() != '&') continue;
    for (const std::string_view name : kSecrets) {
      if (text.compare(at, name.size(), name) != 0) continue;
      masked.append(name).append("***");
      at = std::min(text.find_first_of("& \"'\r\n", at), text.size());
      break;
    }
  }
  return masked;
}

DateTime OpenAPIDateConverter::Read(const Json& json) {
  const std::optional<DateTime> date = DateTime::TryParse(json.AsString());
  if (!date || Write(*date) != json) throw JsonError("expected a date such as 2030-01-31");
  return *date;
}

}  // namespace pondero::backend
