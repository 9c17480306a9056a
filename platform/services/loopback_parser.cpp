/*
 * Turns the bytes of one HTTP request into a method, path, query, headers and body. Bytes gather
 * until the blank line that ends the head; the head is then read once and gives the body's length,
 * and the body is unpacked when exactly that many bytes are there. The reader ends either complete
 * or with a refusal, and ignores further bytes after that.
 */
#include "platform/services/loopback_parser.h"

#include <charconv>

#include "engine/base/encoding.h"
#include "engine/base/strings.h"

namespace platform {
namespace {

using namespace engine;  // NOLINT(google-build-using-namespace)

constexpr std::string_view kEndOfHead = "\r\n\r\n";

std::optional<std::string> DecodeQueryPart(std::string text) {
  // Plus signs go first, so that an encoded one survives: "a%2Bb+c" becomes "a+b c".
  for (char& c : text) {
    if (c == '+') c = ' ';
  }
  return PercentDecode(text);
}

// "a=1&b=x%20y" into its pairs; false if a part cannot be decoded.
bool ReadQuery(std::string_view query, std::map<std::string, std::string>& into) {
  for (const std::string& pair : Split(query, '&')) {
    if (pair.empty()) continue;
    const size_t equals = pair.find('=');
    const auto name = DecodeQueryPart(pair.substr(0, equals));
    // A name without "=" gets an empty value.
    const auto value =
        DecodeQueryPart(equals == std::string::npos ? std::string() : pair.substr(equals + 1));
    if (!name || !value) return false;
    // The first of several equal names wins, since emplace leaves an existing entry alone. Headers
    // do the opposite: the last one wins.
    into.emplace(*name, *value);
  }
  return true;
}

}  // namespace

void RequestReader::Take(std::string_view bytes) {
  if (_isComplete || _refusal) return;
  _bytes.append(bytes);
  // Zero means that the head has not ended yet. A found body start is at least 4, the length of
  // the blank line's mark, so the two cannot be confused.
  if (_bodyStart == 0) {
    const size_t end = _bytes.find(kEndOfHead);
    if (end == std::string::npos) {
      if (_bytes.size() > LoopbackServer::kMaxHeaderSize) _refusal = 431;
      return;
    }
    // The limit is tested again here because a single large piece can bring both an oversized head
    // and its end.
    if (end > LoopbackServer::kMaxHeaderSize) {
      _refusal = 431;
      return;
    }
    _bodyStart = end + kEndOfHead.size();
    ReadHead(std::string_view(_bytes).substr(0, end));
    if (_refusal) return;
  }
  if (_bytes.size() - _bodyStart > _bodyLength) {
    _refusal = 400;  // More than it said, where a second request has no place.
  } else if (_bytes.size() - _bodyStart == _bodyLength) {
    // Without a Content-Length the expected length stays 0, so such a request is complete as soon
    // as its head is.
    _request.body = _bytes.substr(_bodyStart);
    _isComplete = Unpack();
  }
}

// A packed body counts by its unpacked size.
bool RequestReader::Unpack() {
  const auto encoding = _request.headers.find("content-encoding");
  if (encoding == _request.headers.end() || EqualsIgnoreCase(encoding->second, "identity"))
    return true;
  if (!EqualsIgnoreCase(encoding->second, "gzip")) {
    _refusal = 415;
    return false;
  }
  // The limit goes into the unpacking itself, so that a small packed body cannot grow without
  // bound in memory.
  std::optional<std::string> body = Gunzip(_request.body, LoopbackServer::kMaxBodySize);
  if (!body) {
    // Too large, or not gzip at all.
    const bool isGzip = _request.body.starts_with("\x1f\x8b");
    _refusal = isGzip ? 413 : 400;
    return false;
  }
  _request.body = std::move(*body);
  // The body is plain now. Leaving the header would tell a handler to unpack it a second time.
  _request.headers.erase(encoding);
  return true;
}

void RequestReader::ReadHead(std::string_view head) {
  std::vector<std::string> lines = Split(head, '\n');
  for (std::string& line : lines) {
    if (line.ends_with('\r')) line.pop_back();
  }
  // Method, target and version, parted by single spaces; a space inside the target makes a fourth
  // word and is refused.
  const std::vector<std::string> words = Split(lines[0], ' ');
  if (words.size() != 3 || !words[2].starts_with("HTTP/1.") || words[1].empty() ||
      words[1][0] != '/') {
    _refusal = 400;
    return;
  }
  _request.method = words[0];
  const size_t question = words[1].find('?');
  _request.path = words[1].substr(0, question);
  if (question != std::string::npos &&
      !ReadQuery(std::string_view(words[1]).substr(question + 1), _request.query)) {
    _refusal = 400;
    return;
  }
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) {
      _refusal = 400;
      return;
    }
    // Names are stored in lower case, so every look-up must use lower case too.
    _request.headers[ToLower(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
  }
  const auto& headers = _request.headers;
  if (headers.contains("transfer-encoding")) {
    _refusal = 411;
    return;
  }
  if (const auto length = headers.find("content-length"); length != headers.end()) {
    const std::string& text = length->second;
    // The whole text must be a number: "12x" stops early and "-1" does not parse as an unsigned
    // value. A number too big for the type is also an error here, so it gives 400 and not 413.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), _bodyLength);
    if (error != std::errc() || end != text.data() + text.size()) {
      _refusal = 400;
    } else if (_bodyLength > LoopbackServer::kMaxBodySize) {
      _refusal = 413;
    }
  }
}

std::string_view StatusText(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 201:
      return "Created";
    case 204:
      return "No Content";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 409:
      return "Conflict";
    case 411:
      return "Length Required";
    case 413:
      return "Content Too Large";
    case 415:
      return "Unsupported Media Type";
    case 429:
      return "Too Many Requests";
    case 431:
      return "Request Header Fields Too Large";
    case 500:
      return "Internal Server Error";
    case 503:
      return "Service Unavailable";
    default:
      // Goes by range for the rest: 302 gives "OK" and 418 gives "Error".
      return status < 400 ? "OK" : "Error";
  }
}

}  // namespace platform
