#pragma once

#include <exception>
#include <functional>
#include <typeinfo>

#include "engine/base/error.h"
#include "game/backend/rest/cookie_jar.h"
#include "game/backend/rest/json_codec.h"
#include "game/backend/rest/multimap.h"

namespace pondero::backend {

// What a service answered, whatever the type of its data.
class IApiResponse {
 public:
  virtual ~IApiResponse() = default;
  virtual const std::type_info& ResponseType() const = 0;
  virtual const void* Content() const = 0;
  // Fills the data from the headers and the raw content.
  virtual void Decode(const CustomJsonCodec& codec) = 0;

  Service service{};
  int statusCode = 0;
  Multimap<> headers;     // a repeated header's values are joined by commas
  std::string errorText;  // the reason phrase, also on success
  std::vector<Cookie> cookies;
  std::string rawContent;
};

template <class T>
class ApiResponse final : public IApiResponse {
 public:
  const std::type_info& ResponseType() const override { return typeid(T); }
  const void* Content() const override { return &data; }
  void Decode(const CustomJsonCodec& codec) override {
    codec.Deserialize({headers, rawContent}, data);
  }

  T data{};  // stays empty unless the status is a success
};

// A call that a service refused (the code is its status), that lacked an argument (400) or whose
// answer could not be read (500).
class ApiException : public Error {
 public:
  ApiException(Service service, int errorCode, const std::string& message, Text errorContent = {},
               Multimap<> headers = {}, std::exception_ptr innerException = {});
  std::string_view TypeName() const override { return "ApiException"; }

  Service service;
  int errorCode;
  Text errorContent;  // the raw body of a refusal
  Multimap<> headers;
  std::exception_ptr innerException;
};

// The configuration's time limit ran out. Whoever handles a cancelled call handles this too.
DECLARE_ERROR(RequestTimeoutError, CancelledError);

// Decides whether an answer is a failure, and gives the error to throw if so.
using ExceptionFactory =
    std::function<std::exception_ptr(std::string_view methodName, const IApiResponse&)>;
// A status of 400 or above is one.
std::exception_ptr DefaultExceptionFactory(std::string_view methodName,
                                           const IApiResponse& response);

}  // namespace pondero::backend
