#pragma once

#include "engine/base/type_name.h"
#include "engine/net/http.h"
#include "game/backend/rest/http_content.h"
#include "game/backend/wire/codec.h"

namespace pondero::backend {

// The reward service's error body.
struct ApiErrorResponse {
  Text timestamp;
  int status{};
  Text error, errorCode, message, path;
  PLAIN_RECORD(ApiErrorResponse, timestamp, status, error, errorCode, message, path);
};

// An answer that is no success: "404 NotFound [code]: message".
class RequestException : public Error {
 public:
  RequestException(const std::string& responseContent, int statusCode);
  std::string_view TypeName() const override { return "RequestException"; }
  Text ErrorCode() const { return error ? error->errorCode : Text(); }

  std::string responseContent;
  int statusCode;
  std::optional<ApiErrorResponse> error;  // if the body holds a code or a message
};

// "NotFound" for 404; the number itself for a status without a name.
std::string StatusName(int statusCode);

// A small client for the services that have no declared operations. The typed calls give the
// default of T for an empty body, so ask for a truth value, a number or an optional.
class RestClient {
 public:
  RestClient(std::string baseUrl, const std::string& token, const std::string& gameId,
             bool followRedirects = true);

  // The raw answer, whatever its status.
  Task<HttpResponse> GetAsync(const std::string& endpoint) const {
    return Send("GET", endpoint, {});
  }

  template <class T>
  Task<T> GetAsync(const std::string& endpoint) const {
    return Typed<T>(GetAsync(endpoint));
  }
  template <class T>
  Task<T> PostAsync(const std::string& endpoint, const HttpContent& content) const {
    return Typed<T>(Send("POST", endpoint, content));
  }
  template <class T>
  Task<T> PostJsonDataAsync(const std::string& endpoint, WireValue data) const {
    return PostAsync<T>(endpoint, JsonContent(WriteValue(data)));
  }
  template <class T>
  Task<T> PostFormDataAsync(const std::string& endpoint, const TextMap& parameters) const {
    return PostAsync<T>(endpoint, FormContent(parameters));
  }
  template <class T>
  Task<T> PutAsync(const std::string& endpoint, const HttpContent& content) const {
    return Typed<T>(Send("PUT", endpoint, content));
  }
  template <class T>
  Task<T> PutJsonDataAsync(const std::string& endpoint, WireValue data) const {
    return PutAsync<T>(endpoint, JsonContent(WriteValue(data)));
  }
  template <class T>
  Task<T> PutFormDataAsync(const std::string& endpoint, const TextMap& data) const {
    return PutAsync<T>(endpoint, FormContent(data));
  }

 private:
  template <class T>
  static Task<T> Typed(Task<HttpResponse> sending) {
    T result{};
    HandleAnswer(co_await sending, result, TypeName<T>());
    co_return result;
  }

  static void HandleAnswer(const HttpResponse& answer, WireValue result,
                           const std::string& typeName);
  Task<HttpResponse> Send(std::string method, const std::string& endpoint,
                          const std::optional<HttpContent>& content) const;

  HttpRequest _prototype;
};

}  // namespace pondero::backend
