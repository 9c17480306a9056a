#include "game/backend/rest/api_response.h"

#include <fmt/format.h>

#include "game/backend/rest/client_utils.h"

namespace pondero::backend {

ApiException::ApiException(Service service, int errorCode, const std::string& message,
                           Text errorContent, Multimap<> headers, std::exception_ptr innerException)
    : Error(ClientUtils::MaskSecrets(message)),
      service(service),
      errorCode(errorCode),
      errorContent(std::move(errorContent)),
      headers(std::move(headers)),
      innerException(std::move(innerException)) {}

std::exception_ptr DefaultExceptionFactory(std::string_view methodName,
                                           const IApiResponse& response) {
  if (response.statusCode < 400) return nullptr;
  return std::make_exception_ptr(
      ApiException(response.service, response.statusCode,
                   fmt::format("Error calling {0}: {1}", methodName, response.rawContent),
                   response.rawContent, response.headers));
}

}  // namespace pondero::backend
