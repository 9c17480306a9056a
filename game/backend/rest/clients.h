#pragma once

#include <memory>
#include <string>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "game/backend/rest/api_response.h"
#include "game/backend/rest/request_options.h"

namespace pondero::backend {

// One request to be made. The path may hold "{name}" for each path parameter.
struct ApiCall {
  std::string method, path;
  RequestOptions options;
  IReadableConfiguration configuration;  // null: the service's global one
};

#define FOR_EACH_VERB(Do)                                                              \
  Do(Get, "GET") Do(Post, "POST") Do(Put, "PUT") Do(Delete, "DELETE") Do(Head, "HEAD") \
      Do(Options, "OPTIONS") Do(Patch, "PATCH")

// Makes a request and waits for the answer: for worker threads. No status is an error here.
class ISynchronousClient {
 public:
  virtual ~ISynchronousClient() = default;
  virtual void Exec(const ApiCall& call, IApiResponse& response) = 0;

#define BLOCKING_VERB(Verb, method)                                                          \
  template <class T>                                                                         \
  ApiResponse<T> Verb(std::string path, RequestOptions options = {},                         \
                      IReadableConfiguration configuration = {}) {                           \
    ApiResponse<T> response;                                                                 \
    Exec({method, std::move(path), std::move(options), std::move(configuration)}, response); \
    return response;                                                                         \
  }
  FOR_EACH_VERB(BLOCKING_VERB)
#undef BLOCKING_VERB
};

// Hands over a response once the task that fills it has succeeded.
template <class T>
Task<ApiResponse<T>> WhenFilled(Task<> filling, std::shared_ptr<ApiResponse<T>> response) {
  co_await filling;
  co_return std::move(*response);
}

// The same for the main thread, which goes on meanwhile.
class IAsynchronousClient {
 public:
  virtual ~IAsynchronousClient() = default;
  virtual Task<> ExecAsync(ApiCall call, std::shared_ptr<IApiResponse> response,
                           CancellationToken token) = 0;

#define ASYNC_VERB(Verb, method)                                                         \
  template <class T>                                                                     \
  Task<ApiResponse<T>> Verb##Async(std::string path, RequestOptions options = {},        \
                                   IReadableConfiguration configuration = {},            \
                                   CancellationToken token = {}) {                       \
    const auto response = std::make_shared<ApiResponse<T>>();                            \
    ApiCall call{method, std::move(path), std::move(options), std::move(configuration)}; \
    return WhenFilled(ExecAsync(std::move(call), response, std::move(token)), response); \
  }
  FOR_EACH_VERB(ASYNC_VERB)
#undef ASYNC_VERB
};

#undef FOR_EACH_VERB

}  // namespace pondero::backend
