/*
 * Turns an Invocation, which holds an operation's name, route and arguments, into an ApiCall and
 * sends it through a synchronous or an asynchronous client. Prepare chooses the media types,
 * places the arguments and adds credentials; Send and SendAsync pass the call on and then let the
 * exception factory judge the response. The constructors lead to two: one merges configurations
 * and makes its own ApiClient, the other takes clients that are ready. Once an Api that made its
 * own client is disposed, Prepare throws.
 */
#include "game/backend/rest/api.h"

#include <fmt/format.h>

#include "engine/base/encoding.h"
#include "engine/base/required.h"
#include "game/backend/rest/api_client.h"
#include "game/backend/rest/client_utils.h"

namespace pondero::backend {
namespace {

using Place = Argument::Place;

Configuration WithBasePath(Service service, Text basePath) {
  Configuration configuration(service);
  configuration.basePath = std::move(basePath);
  return configuration;
}

void AddMediaTypes(const Route& route, std::initializer_list<Argument> arguments, Service service,
                   Multimap<>& headers) {
  // Goes by where the arguments belong, not by their values. `sent` is replaced and not extended,
  // so of a body and a file the later argument decides, and with neither it stays empty.
  std::vector<std::string> sent, accepted{"application/json"};
  for (const Argument& argument : arguments) {
    if (argument.place == Place::Body) sent = {"application/json"};
    if (argument.place == Place::File) sent = {"multipart/form-data", "application/octet-stream"};
  }
  if (!route.alsoAccepted.empty()) accepted.emplace_back(route.alsoAccepted);
  if (const Text type = ClientUtils::SelectHeaderContentType(sent))
    headers.Add("Content-Type", *type);
  if (const Text type = ClientUtils::SelectHeaderAccept(accepted, ProfileOf(service).generation))
    headers.Add("Accept", *type);
}

void AddArgument(const Argument& argument, WireValue value, RequestOptions& options) {
  const std::string name(argument.wireName);
  switch (argument.place) {
    case Place::Path:
      // A path name stands for one value and is assigned, while a query argument arrives as a
      // multimap and is added to what is there.
      options.pathParameters[name] = ClientUtils::ParameterToString(value);
      break;
    case Place::Query:
    // Both kinds of query are written alike; they differ in Prepare, which lets just the optional
    // one be absent.
    case Place::OptionalQuery:
      options.queryParameters.Add(ClientUtils::ParameterToMultiMap("", name, value));
      break;
    case Place::Body:
      options.data = WriteValue(value);
      break;
    case Place::File:
      options.fileParameters.Add(name, value.As<FileParameter>());
      break;
  }
}

// A credential is sent if the operation's security flags ask for it and it is configured. One that
// is asked for but not configured is left out without an error here, and the request still goes
// out.
void AddCredentials(Security security, const Configuration& configuration, Multimap<>& headers) {
  for (const auto& [flag, header] :
       {std::pair(kGameId, kGameIdHeader), {kBuildKey, kBuildKeyHeader}}) {
    const std::string key = configuration.GetApiKeyWithPrefix(header).value_or("");
    if ((security & flag) && !key.empty()) headers.Add(header, key);
  }
  const std::string token = configuration.accessToken.value_or("");
  // Joined first, so that ":" means that neither part is set. A user name "u" without a password
  // gives "u:", which is still sent.
  const std::string login =
      configuration.username.value_or("") + ":" + configuration.password.value_or("");
  if ((security & kBearer) && !token.empty()) headers.Add("Authorization", "Bearer " + token);
  if ((security & kBasic) && login != ":") headers.Add("Authorization", "Basic " + ToBase64(login));
}

void ThrowIfRefused(const ExceptionFactory& factory, std::string_view operation,
                    const IApiResponse& response) {
  // Without a factory the response goes back unjudged. The factory returns its exception instead
  // of throwing it, and a null one means that the response is accepted.
  if (!factory) return;
  if (const std::exception_ptr error = factory(operation, response)) std::rethrow_exception(error);
}

}  // namespace

Api::Api(Identity identity, Text basePath)
    : Api(identity, WithBasePath(identity.service, std::move(basePath))) {}

Api::Api(Identity identity, const Configuration& given)
    : Api(identity, std::make_shared<HttpTransport>(), given, std::make_shared<HttpHandler>()) {}

Api::Api(Identity identity, Transport transport, Handler handler)
    : Api(identity, std::move(transport), Text(), std::move(handler)) {}

Api::Api(Identity identity, Transport transport, Text basePath, Handler handler)
    : Api(identity, std::move(transport), WithBasePath(identity.service, std::move(basePath)),
          std::move(handler)) {}

Api::Api(Identity identity, Transport transport, const Configuration& given, Handler handler)
    : _identity(identity) {
  // One service's token and address must not stray into another's requests.
  if (given.service != identity.service) {
    throw ArgumentError(fmt::format("{} cannot use a configuration of {}.", identity.className,
                                    ProfileOf(given.service).name));
  }
  // Merged once, at construction, into a new object that belongs to this Api, with the service's
  // global configuration as the base.
  configuration = std::make_shared<Configuration>(
      Configuration::MergeConfigurations(*GlobalConfiguration::Instance(identity.service), given));
  apiClient = std::make_shared<ApiClient>(identity.service, std::move(transport),
                                          GetBasePath().value_or(""), std::move(handler));
  // Both kinds of call share this one ApiClient, and apiClient also marks that the object made it
  // itself.
  client = apiClient;
  asynchronousClient = apiClient;
}

// Leaves apiClient unset, as the clients come from outside, and does not compare services.
// `this->` is needed because the parameter hides the member of the same name.
Api::Api(Identity identity, std::shared_ptr<ISynchronousClient> client,
         std::shared_ptr<IAsynchronousClient> asyncClient, IReadableConfiguration configuration)
    : client(Required(std::move(client), "client")),
      asynchronousClient(Required(std::move(asyncClient), "asyncClient")),
      _identity(identity) {
  this->configuration = Required(std::move(configuration), "configuration");
}

void Api::Dispose() {
  // Clients that were handed in are not let go: apiClient is null then, and the Api stays usable.
  // A second call returns here too.
  if (!apiClient) return;
  apiClient = nullptr;
  client = nullptr;
  asynchronousClient = nullptr;
}

ApiCall Api::Prepare(const Invocation& invocation) const {
  const auto& [name, route, arguments] = invocation;
  if (!client || !asynchronousClient)
    throw InvalidOperationError(fmt::format("{} has been disposed.", _identity.className));
  ApiCall call{std::string(route.method), std::string(route.path), {}, configuration};
  AddMediaTypes(route, arguments, _identity.service, call.options.headerParameters);
  // A value that is not held is skipped for an optional query and refused for the other places,
  // with status 400 and before anything is sent.
  for (const Argument& argument : arguments) {
    if (const std::optional<WireValue> value = argument.value.Held()) {
      AddArgument(argument, *value, call.options);
    } else if (argument.place != Place::OptionalQuery) {
      throw ApiException(_identity.service, 400,
                         fmt::format("Missing required parameter '{}' when calling {}->{}",
                                     argument.name, _identity.className, name));
    }
  }
  // The route's own security replaces that of the Api and is not added to it, so a route that
  // states an empty set of flags sends no credentials.
  AddCredentials(route.security.value_or(_identity.security), *configuration,
                 call.options.headerParameters);
  return call;
}

void Api::Send(const Invocation& invocation, IApiResponse& response) const {
  const ApiCall call = Prepare(invocation);
  response.service = _identity.service;
  client->Exec(call, response);
  ThrowIfRefused(exceptionFactory, invocation.name, response);
}

// The invocation cannot be taken by value, as its arguments are an initializer list. Both it and
// this object may be gone after the wait, so neither is used after it.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<> Api::SendAsync(const Invocation& invocation, std::shared_ptr<IApiResponse> response,
                      CancellationToken token) const {
  ApiCall call = Prepare(invocation);
  const std::string name(invocation.name);
  // Copied along with the name, so a factory set during the wait does not judge this call.
  const ExceptionFactory factory = exceptionFactory;
  // Shares ownership of the client, so Dispose during the wait does not destroy it under the
  // running request.
  const auto sender = asynchronousClient;
  response->service = _identity.service;
  // The call is handed over for good, while the response is passed as a shared pointer because it
  // is read again below.
  co_await sender->ExecAsync(std::move(call), response, token);
  ThrowIfRefused(factory, name, *response);
}

}  // namespace pondero::backend
