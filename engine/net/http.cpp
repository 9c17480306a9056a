#include "engine/net/http.h"

#include "engine/base/strings.h"
#include "engine/net/http_transfer.h"

namespace engine {

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
  for (const HttpHeader& header : headers) {
    if (EqualsIgnoreCase(header.name, name)) return header.value;
  }
  return std::nullopt;
}

Task<HttpResponse> Http::SendAsync(HttpRequest request, const CancellationToken& token) {
  const bool holdsDrivenClock = request.holdsDrivenClock;
  return RunNetworkCall<HttpResponse>(
      [request = std::move(request)](const ShouldStop& shouldStop) {
        return RunHttpTransfer(request, shouldStop);
      },
      token, holdsDrivenClock);
}

HttpResponse Http::Send(const HttpRequest& request, const CancellationToken& token) {
  return RunHttpTransfer(request, [&] { return token.IsCancelled(); });
}

}  // namespace engine
