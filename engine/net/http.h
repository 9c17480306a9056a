#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/net/network_error.h"

namespace engine {

struct HttpHeader {
  std::string name;
  std::string value;

  bool operator==(const HttpHeader&) const = default;
};

// How far a reply's body has come. Any thread may read it.
struct HttpProgress {
  std::atomic<int64_t> receivedBytes = 0;
  std::atomic<int64_t> totalBytes = 0;  // Zero while unknown.
};

struct HttpRequest {
  std::string method = "GET";
  std::string url;  // http or https.
  // Sent in this order and as they stand. Only Host and Content-Length are added.
  std::vector<HttpHeader> headers;
  std::string body;

  double timeoutSeconds = 100;  // For the whole exchange, in the machine's time; 0 for none.
  size_t maxBodyBytes = 16 << 20;
  // Never from https to http, and Authorization and Cookie never go to another host or port.
  bool followRedirects = true;
  std::string proxy;
  std::string clientCertificateFile;  // PEM, with its key.
  std::shared_ptr<HttpProgress> progress;
  // Clear it where frames must go on during the transfer even in a test, to watch for a stall.
  bool holdsDrivenClock = true;
};

struct HttpResponse {
  bool IsSuccess() const { return status >= 200 && status < 300; }
  std::optional<std::string> Header(std::string_view name) const;  // Ignores case.

  int status = 0;
  std::string reason;
  std::vector<HttpHeader> headers;
  std::string body;
};

// The HTTP client. Certificates are always checked. Any status is a response; getting none throws
// NetworkError, TimeoutError or CancelledError, and a malformed request ArgumentError. No error
// quotes the path or query, which may hold secrets.
namespace Http {
// From the main thread; the transfer runs off it.
Task<HttpResponse> SendAsync(HttpRequest request, const CancellationToken& token = {});
// Blocks; from any thread.
HttpResponse Send(const HttpRequest& request, const CancellationToken& token = {});

// Every request to that origin, such as "http://127.0.0.1:4711", gets the header too, after its
// own: a service inside this process lets in only callers that hold its key. Any thread.
void AddOriginHeader(std::string origin, HttpHeader header);
void RemoveOriginHeaders(const std::string& origin);
// The extra headers for a request to that address.
std::vector<HttpHeader> OriginHeadersFor(std::string_view url);
}  // namespace Http

}  // namespace engine
