#include "game/backend/rest/request_builder.h"

#include <fmt/format.h>

#include "engine/async/worker.h"
#include "engine/base/crypto.h"
#include "engine/base/encoding.h"
#include "engine/base/seam.h"
#include "engine/base/strings.h"
#include "game/backend/rest/http_content.h"
#include "game/backend/rest/request_language.h"

namespace pondero::backend {
namespace {

constexpr size_t kMaxReplyBytes = 4 << 20;
constexpr const char* kMultipart = "multipart/form-data";

// The text itself stays out of the error: it may be a token.
std::string OneLine(const std::string& text, std::string_view header) {
  if (text.find_first_of(std::string_view("\r\n\0", 3)) == text.npos) return text;
  throw ArgumentError(
      fmt::format("The header {} may hold no line break or NUL.", PercentEncode(header)));
}

void AddHeader(HttpRequest& request, const std::string& name, const std::string& value) {
  request.headers.push_back({OneLine(name, name), OneLine(value, name)});
}

std::string Quoted(const std::string& text) {
  return '"' + ReplaceAll(OneLine(text, "Content-Disposition"), "\"", "%22") + '"';
}

HttpContent PrepareMultipartFormDataContent(const RequestOptions& options) {
  // Not Guid::New: that is seeded, and belongs to the main thread.
  const std::optional<Guid> id = Guid::Parse(ToHex(RandomBytes(16)));
  if (!id) throw InvalidOperationError("Sixteen random bytes did not make a GUID.");
  const std::string boundary = "---------" + ToUpper(id->ToString());
  std::string body;
  const auto addPart = [&](const std::string& type, const std::string& names,
                           const std::string& content) {
    body +=
        fmt::format("--{}\r\nContent-Type: {}\r\nContent-Disposition: form-data; {}\r\n\r\n{}\r\n",
                    boundary, OneLine(type, "Content-Type"), names, content);
  };
  for (const auto& [name, value] : options.formParameters)
    addPart("text/plain; charset=utf-8", "name=" + Quoted(name), value);
  for (const auto& [name, files] : options.fileParameters) {
    for (const FileParameter& file : files) {
      addPart(file.contentType, "name=" + Quoted(name) + "; filename=" + Quoted(file.name),
              file.content);
    }
  }
  return {fmt::format("{}; boundary=\"{}\"", kMultipart, boundary),
          body + "--" + boundary + "--\r\n"};
}

std::optional<HttpContent> ContentOf(const RequestOptions& options) {
  const auto* types = options.headerParameters.TryGetValue("Content-Type");
  const Text type = types ? Text(types->front()) : Text();
  if (type == kMultipart) return PrepareMultipartFormDataContent(options);
  if (type == kFormContentType) return FormContent(options.formParameters);
  if (options.file)
    return HttpContent{type.value_or("application/octet-stream"), options.file->content};
  if (options.data) return JsonContent(*options.data);
  return std::nullopt;
}

}  // namespace

HttpRequest NewRequest(const std::string& baseUrl, const ApiCall& call) {
  WebRequestPathBuilder address(baseUrl, call.path);
  address.AddPathParameters(call.options.pathParameters);
  address.AddQueryParameters(call.options.queryParameters);
  HttpRequest request{
      .method = call.method, .url = address.GetFullUri(), .maxBodyBytes = kMaxReplyBytes};

  if (const Text& userAgent = call.configuration->userAgent)
    AddHeader(request, "User-Agent", *userAgent);
  for (const auto& [name, value] : call.configuration->defaultHeaders)
    AddHeader(request, name, value);
  // A seam is the main thread's; a call made from a worker goes without.
  if (IsMainThread()) {
    if (const std::string language = Seam<IRequestLanguage>().Code(); !language.empty())
      AddHeader(request, "Accept-Language", language);
  }
  for (const auto& [name, values] : call.options.headerParameters) {
    if (EqualsIgnoreCase(name, "Content-Type")) continue;
    for (const std::string& value : values) AddHeader(request, name, value);
  }
  if (std::optional<HttpContent> content = ContentOf(call.options)) {
    AddHeader(request, "Content-Type", content->type);
    request.body = std::move(content->bytes);
  }
  return request;
}

}  // namespace pondero::backend
