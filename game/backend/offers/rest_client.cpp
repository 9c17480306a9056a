/*
 * Sends HTTP requests to services and turns their answers into values or exceptions. The
 * constructor fixes what requests have in common in a prototype, and Send copies it and adds the
 * method, endpoint and content. For the typed calls, HandleAnswer then fills the result or throws
 * a RequestException, whose text Describe builds from the status and the body.
 */
#include "game/backend/offers/rest_client.h"

#include <fmt/format.h>

#include "engine/base/strings.h"
#include "game/backend/rest/client_utils.h"
#include "game/backend/rest/route.h"

namespace pondero::backend {
namespace {

struct StatusNames {
  // Values count up from the last one given, so a gap in the codes needs a new number: UseProxy
  // comes out as 305, and TemporaryRedirect has to state 307.
  WIRE_ENUM(Code,
            (Continue = 100, SwitchingProtocols, OK = 200, Created, Accepted,
             NonAuthoritativeInformation, NoContent, ResetContent, PartialContent,
             MultipleChoices = 300, MovedPermanently, Found, SeeOther, NotModified, UseProxy,
             TemporaryRedirect = 307, PermanentRedirect, BadRequest = 400, Unauthorized,
             PaymentRequired, Forbidden, NotFound, MethodNotAllowed, NotAcceptable,
             ProxyAuthenticationRequired, RequestTimeout, Conflict, Gone, LengthRequired,
             PreconditionFailed, RequestEntityTooLarge, RequestUriTooLong, UnsupportedMediaType,
             RequestedRangeNotSatisfiable, ExpectationFailed, UnprocessableEntity = 422, Locked,
             FailedDependency, TooManyRequests = 429, InternalServerError = 500, NotImplemented,
             BadGateway, ServiceUnavailable, GatewayTimeout, HttpVersionNotSupported));
};

bool HasText(const Text& text) { return text && !text->empty(); }

std::optional<ApiErrorResponse> ErrorIn(const std::string& body) {
  try {
    const auto error = ReadText<ApiErrorResponse>(body);
    // JSON with neither a code nor a message is not taken for an error body, so Describe shows the
    // raw text instead of an empty message.
    return error && (HasText(error->errorCode) || HasText(error->message)) ? error : std::nullopt;
  } catch (const JsonError&) {
    return std::nullopt;
  }
}

// For status 404, a blank body gives "404 NotFound", the plain text "oops" gives "404 NotFound:
// oops", and an error body with just the code "X" gives "404 NotFound [X]: ".
std::string Describe(const std::string& body, int status) {
  const std::string head = fmt::format("{0} {1}", status, StatusName(status));
  const auto error = ErrorIn(body);
  if (!error) return IsBlank(body) ? head : head + ": " + body;
  const std::string code =
      HasText(error->errorCode) ? " [" + error->errorCode.value_or("") + "]" : "";
  return head + code + ": " + error->message.value_or("");
}

}  // namespace

// Masking covers the exception's own text alone. responseContent and error keep the body as it
// came, so prefer what() for logs.
RequestException::RequestException(const std::string& responseContent, int statusCode)
    : Error(ClientUtils::MaskSecrets(Describe(responseContent, statusCode))),
      responseContent(responseContent),
      statusCode(statusCode),
      error(ErrorIn(responseContent)) {}

std::string StatusName(int statusCode) { return NameOf(StatusNames::Code(statusCode)); }

// An empty token or game id leaves its header out altogether. The body limit, 256 << 10, is 262144
// bytes.
RestClient::RestClient(std::string baseUrl, const std::string& token, const std::string& gameId,
                       bool followRedirects)
    : _prototype{.url = std::move(baseUrl),
                 .maxBodyBytes = 256 << 10,
                 .followRedirects = followRedirects} {
  if (!token.empty()) _prototype.headers.push_back({"Authorization", "Bearer " + token});
  if (!gameId.empty()) _prototype.headers.push_back({kGameIdHeader, gameId});
}

void RestClient::HandleAnswer(const HttpResponse& answer, WireValue result,
                              const std::string& typeName) {
  if (!answer.IsSuccess()) throw RequestException(answer.body, answer.status);
  // Leaves the result as the caller made it, which for Typed is a value-initialized T, such as
  // false for a bool. A body of mere blanks is not empty and goes to the parser.
  if (answer.body.empty()) return;
  ReadValue(Json::Parse(answer.body), result);
  if (!result.Held())
    throw InvalidOperationError("Failed to deserialize response of type " + typeName);
}

Task<HttpResponse> RestClient::Send(std::string method, const std::string& endpoint,
                                    const std::optional<HttpContent>& content) const {
  // Works on a copy, so calls that overlap do not see each other's method, headers or body.
  HttpRequest request = _prototype;
  request.method = std::move(method);
  request.url += endpoint;
  if (content) {
    request.headers.push_back({"Content-Type", content->type});
    request.body = content->bytes;
  }
  // This is a plain function and not a coroutine: the request already owns copies of the endpoint
  // and the content, so the caller's references need not outlive the call.
  return Http::SendAsync(std::move(request));
}

}  // namespace pondero::backend
