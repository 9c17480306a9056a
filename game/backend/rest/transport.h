#pragma once

#include <functional>
#include <mutex>

#include "engine/net/http.h"
#include "game/backend/rest/cookie_jar.h"
#include "game/backend/rest/service.h"

namespace pondero::backend {

// Sends a finished request. Tests, and callers with needs of their own, may give a client another.
class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  virtual HttpResponse Send(const HttpRequest& request) { return Http::Send(request); }
  virtual Task<HttpResponse> SendAsync(HttpRequest request, const CancellationToken& token) {
    return Http::SendAsync(std::move(request), token);
  }
};

// What stays from one request to the next. Clients may share one, across threads.
struct HttpHandler {
  std::mutex mutex;
  std::string proxy;
  std::vector<std::string> clientCertificates;  // the newest is the one shown
  CookieJar cookies;
};

// What came of sending under a retry policy: a response, or the last attempt's error.
struct PolicyOutcome {
  std::optional<HttpResponse> result;
  std::exception_ptr finalError;
};

// A service's retry policies, each given a function that makes one attempt. Without one, a request
// is sent once.
struct RetryConfiguration {
  static RetryConfiguration& Of(Service service);

  std::function<PolicyOutcome(const std::function<HttpResponse()>& send)> retryPolicy;
  AsyncFn<PolicyOutcome(AsyncFn<HttpResponse()> send)> asyncRetryPolicy;
};

}  // namespace pondero::backend
