#pragma once

#include <initializer_list>
#include <memory>

#include "game/backend/rest/clients.h"
#include "game/backend/rest/operation_macros.h"
#include "game/backend/rest/route.h"
#include "game/backend/wire/record.h"

namespace pondero::backend {

class ApiClient;
class HttpTransport;
struct HttpHandler;

// Base of every class of operations (see OPERATION). It keeps the token that it was made with, and
// a call under way does not need it to stay alive.
class Api {
 public:
  struct Identity {
    std::string_view className;
    Service service;
    Security security;
  };
  using Transport = std::shared_ptr<HttpTransport>;
  using Handler = std::shared_ptr<HttpHandler>;

  // These lay what they are given over the service's global configuration.
  explicit Api(Identity identity, Text basePath = {});
  Api(Identity identity, const Configuration& given);
  Api(Identity identity, Transport transport, Handler handler = {});
  Api(Identity identity, Transport transport, Text basePath, Handler handler = {});
  Api(Identity identity, Transport transport, const Configuration& given, Handler handler = {});
  // This takes all three as they are.
  Api(Identity identity, std::shared_ptr<ISynchronousClient> client,
      std::shared_ptr<IAsynchronousClient> asyncClient, IReadableConfiguration configuration);

  Text GetBasePath() const { return configuration->basePath; }
  // Lets go of the client that this object made. Its destructor does as much.
  void Dispose();

  // Another configuration changes the headers and limits of later calls, but not their address.
  IReadableConfiguration configuration;
  std::shared_ptr<ApiClient> apiClient;  // null if the two clients were given
  std::shared_ptr<ISynchronousClient> client;
  std::shared_ptr<IAsynchronousClient> asynchronousClient;
  ExceptionFactory exceptionFactory = DefaultExceptionFactory;  // empty lets every status through

 protected:
  struct Invocation {
    std::string_view name;
    Route route;
    std::initializer_list<Argument> arguments;
  };

  template <class R>
  ApiResponse<ResponseData<R>> Call(const Invocation& invocation) const {
    ApiResponse<ResponseData<R>> response;
    Send(invocation, response);
    return response;
  }

  template <class R>
  auto CallAsync(const Invocation& invocation, const CancellationToken& token) const {
    const auto response = std::make_shared<ApiResponse<ResponseData<R>>>();
    return WhenFilled(SendAsync(invocation, response, token), response);
  }

  template <class R>
  Task<Held<R>> DataAsync(const Invocation& invocation, const CancellationToken& token) const {
    const auto response = std::make_shared<ApiResponse<ResponseData<R>>>();
    return DataWhenFilled<R>(SendAsync(invocation, response, token), response);
  }

 private:
  template <class R>
  static Task<Held<R>> DataWhenFilled(Task<> filling,
                                      std::shared_ptr<ApiResponse<ResponseData<R>>> response) {
    co_await filling;
    co_return static_cast<Held<R>>(std::move(response->data));
  }

  ApiCall Prepare(const Invocation& invocation) const;
  void Send(const Invocation& invocation, IApiResponse& response) const;
  Task<> SendAsync(const Invocation& invocation, std::shared_ptr<IApiResponse> response,
                   CancellationToken token) const;

  Identity _identity;
};

}  // namespace pondero::backend
