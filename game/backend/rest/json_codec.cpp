#include "game/backend/rest/json_codec.h"

#include <span>

#include "engine/base/files.h"
#include "engine/base/paths.h"
#include "engine/base/strings.h"
#include "game/backend/rest/api_response.h"
#include "game/backend/rest/client_utils.h"

namespace pondero::backend {
namespace {

std::string_view WithoutByteOrderMark(std::string_view text) {
  return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}

// The name counts only as the header's last parameter, and only without blanks in it.
Text FileNameIn(const Multimap<>& headers) {
  constexpr std::string_view kKey = "filename=", kQuotes = "'\"";
  for (const auto& [header, values] : headers) {
    const size_t key = ToLower(values[0]).rfind(kKey);
    if (!EqualsIgnoreCase(header, "Content-Disposition") || key == std::string::npos) continue;
    std::string_view name = std::string_view(values[0]).substr(key + kKey.size());
    if (name.find_first_of(kQuotes) == 0) name.remove_prefix(1);
    if (!name.empty() && name.find_last_of(kQuotes) == name.size() - 1) name.remove_suffix(1);
    if (name.empty() || name.find_first_of("'\" \t") != name.npos) continue;
    return ClientUtils::SanitizeFilename(name);
  }
  return {};
}

}  // namespace

void CustomJsonCodec::Deserialize(Body body, WireValue result) const {
  const Service service = _configuration->service;
  const std::string_view text = WithoutByteOrderMark(body.content);
  try {
    ReadValue(IsBlank(text) ? Json() : Json::Parse(text), result, ProfileOf(service).nullRule);
  } catch (const Error& error) {
    throw ApiException(service, 500, error.what());
  }
}

void CustomJsonCodec::Deserialize(Body body, Text& result) const {
  result = WithoutByteOrderMark(body.content);
}

void CustomJsonCodec::Deserialize(Body body, std::optional<Bytes>& result) const {
  const auto bytes = std::as_bytes(std::span(body.content));
  result.emplace(bytes.begin(), bytes.end());
}

void CustomJsonCodec::Deserialize(Body body, std::optional<FileParameter>& result) const {
  result = FileParameter{.content = body.content};
  if (const Text name = FileNameIn(body.headers)) result->name = *name;
}

void CustomJsonCodec::Deserialize(Body body, std::optional<Stream>& result) const {
  result = Stream{body.content};
  const Text name = FileNameIn(body.headers);
  if (!name) return;
  if (name == "" || name == "." || name == "..")
    throw IoError("'" + *name + "' cannot name a download.");
  // The server chooses the name, so the file must not lie where other users can prepare a trap.
  // Writing by rename replaces a link rather than following it.
  const std::filesystem::path folder =
      _configuration->UsesSystemTempFolder()
          ? DataPath("backend-downloads")
          : std::filesystem::path(_configuration->TempFolderPath());
  CreatePrivateFolder(folder);
  WriteFileAtomically(folder / *name, body.content);
  result->savedPath = folder / *name;
}

}  // namespace pondero::backend
