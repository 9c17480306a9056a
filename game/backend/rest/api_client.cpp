#include "game/backend/rest/api_client.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/async/worker.h"
#include "engine/base/strings.h"
#include "game/backend/rest/client_utils.h"
#include "game/backend/rest/request_builder.h"

namespace pondero::backend {
namespace {

// No call takes longer, whatever its configuration says.
constexpr TimeSpan kLongestCall = TimeSpan::FromSeconds(100);
// Larger bodies are decoded on a worker, so that no reply costs a frame.
constexpr size_t kLargeBodyBytes = 16 << 10;

bool HasOwnTimeLimit(const Configuration& configuration) {
  return configuration.timeout > TimeSpan::Zero() && configuration.timeout <= kLongestCall;
}

// To be called while a TimeoutError is being handled.
[[noreturn]] void ThrowTimedOut(const HttpRequest& request, const Configuration& configuration) {
  if (!HasOwnTimeLimit(configuration)) std::throw_with_nested(CancelledError());
  std::throw_with_nested(RequestTimeoutError(fmt::format("[{0}] {1} was timeout.", request.method,
                                                         ClientUtils::MaskSecrets(request.url))));
}

HttpResponse ResultOf(PolicyOutcome outcome) {
  if (outcome.finalError) std::rethrow_exception(outcome.finalError);
  if (!outcome.result) throw NetworkError("The retry policy gave up without a response.");
  return std::move(*outcome.result);
}

[[noreturn]] void ThrowNeedsHandler(std::string_view what) {
  throw InvalidOperationError(
      fmt::format("{} not supported when the client is explicitly created without an "
                  "HttpClientHandler, use the proper constructor.",
                  what));
}

bool IsSuccess(const IApiResponse& response) { return response.statusCode / 100 == 2; }

}  // namespace

ApiClient::ApiClient(Service service, const Text& basePath)
    : ApiClient(
          service, std::make_shared<HttpTransport>(),
          basePath ? *basePath : GlobalConfiguration::Instance(service)->basePath.value_or(""),
          std::make_shared<HttpHandler>()) {}

ApiClient::ApiClient(Service service, std::shared_ptr<HttpTransport> transport,
                     std::string basePath, std::shared_ptr<HttpHandler> handler)
    : _service(service),
      _baseUrl(std::move(basePath)),
      _httpClient(std::move(transport)),
      _httpClientHandler(std::move(handler)) {
  if (!_httpClient) throw ArgumentError("client cannot be null");
  if (_baseUrl.empty()) throw ArgumentError("basePath cannot be empty");
}

void ApiClient::Exec(const ApiCall& given, IApiResponse& response) {
  const ApiCall call = WithConfiguration(given);
  const HttpRequest request = Prepare(call);
  const auto send = [&] { return _httpClient->Send(request); };
  const auto& policy = RetryConfiguration::Of(_service).retryPolicy;
  try {
    ToApiResponse(policy ? ResultOf(policy(send)) : send(), request.url, response);
  } catch (const TimeoutError&) {
    ThrowTimedOut(request, *call.configuration);
  }
  if (IsSuccess(response)) response.Decode(CustomJsonCodec(call.configuration));
}

Task<> ApiClient::ExecAsync(ApiCall given, std::shared_ptr<IApiResponse> response,
                            CancellationToken token) {
  const ApiCall call = WithConfiguration(std::move(given));
  const HttpRequest request = Prepare(call);
  const auto send = [transport = _httpClient, request, token] {
    return transport->SendAsync(request, token);
  };
  const auto policy = RetryConfiguration::Of(_service).asyncRetryPolicy;
  try {
    HttpResponse reply;
    if (policy) {
      reply = ResultOf(co_await policy(send));
    } else {
      reply = co_await send();
    }
    ToApiResponse(std::move(reply), request.url, *response);
  } catch (const TimeoutError&) {
    ThrowTimedOut(request, *call.configuration);
  }
  if (!IsSuccess(*response)) co_return;
  const auto decode = [response, codec = CustomJsonCodec(call.configuration)] {
    response->Decode(codec);
  };
  if (response->rawContent.size() > kLargeBodyBytes) co_return co_await RunOnWorker(decode);
  decode();
}

ApiCall ApiClient::WithConfiguration(ApiCall call) const {
  if (!call.configuration) call.configuration = GlobalConfiguration::Instance(_service);
  return call;
}

HttpRequest ApiClient::Prepare(const ApiCall& call) const {
  const Configuration& configuration = *call.configuration;
  HttpRequest request = NewRequest(_baseUrl, call);
  request.timeoutSeconds =
      (HasOwnTimeLimit(configuration) ? configuration.timeout : kLongestCall).TotalSeconds();
  if (_httpClientHandler) {
    ApplyHandler(call, request);
  } else if (configuration.proxy) {
    ThrowNeedsHandler("Configuration `Proxy`");
  } else if (configuration.clientCertificates) {
    ThrowNeedsHandler("Configuration `ClientCertificates`");
  } else if (!call.options.cookies.empty()) {
    ThrowNeedsHandler("Request property `CookieContainer`");
  }
  return request;
}

void ApiClient::ApplyHandler(const ApiCall& call, HttpRequest& request) const {
  auto& [mutex, proxy, certificates, jar] = *_httpClientHandler;
  const std::lock_guard lock(mutex);
  request.proxy = proxy = call.configuration->proxy.value_or(proxy);
  for (const std::string& file :
       call.configuration->clientCertificates.value_or(std::vector<std::string>())) {
    if (std::ranges::count(certificates, file) == 0) certificates.push_back(file);
  }
  if (!certificates.empty()) request.clientCertificateFile = certificates.back();

  for (const Cookie& cookie : call.options.cookies) jar.Add(cookie, request.url);
  std::vector<std::string> pairs;
  for (const Cookie& cookie : jar.For(request.url))
    pairs.push_back(cookie.name + "=" + cookie.value);
  if (!pairs.empty()) request.headers.push_back({"Cookie", Join(pairs, "; ")});
}

void ApiClient::ToApiResponse(HttpResponse reply, const std::string& url,
                              IApiResponse& response) const {
  response.service = _service;
  response.statusCode = reply.status;
  response.errorText = std::move(reply.reason);
  response.rawContent = std::move(reply.body);
  Multimap<> headers;
  for (const auto& [name, value] : reply.headers) headers.Add(name, value);
  for (const auto& [name, values] : headers) response.headers.Add(name, Join(values, ","));

  if (!_httpClientHandler) return;
  const std::lock_guard lock(_httpClientHandler->mutex);
  for (const auto& [name, value] : reply.headers) {
    if (EqualsIgnoreCase(name, "Set-Cookie")) _httpClientHandler->cookies.Receive(value, url);
  }
  response.cookies = _httpClientHandler->cookies.For(url);
}

}  // namespace pondero::backend
