/*
 * Offers a blocking and an asynchronous way to send a request, both ending in RunHttpTransfer, and
 * keeps the extra headers registered for each origin. These sit in one table for the whole
 * process, behind a mutex, and are handed out as copies, so a later change leaves a list already
 * given out as it was.
 */
#include "engine/net/http.h"

#include <map>
#include <mutex>

#include "engine/base/strings.h"
#include "engine/net/http_transfer.h"

namespace engine {
namespace {

struct OriginHeaders {
  std::mutex mutex;
  std::multimap<std::string, HttpHeader, std::less<>> byOrigin;
};

OriginHeaders& Origins() {
  static OriginHeaders origins;
  return origins;
}

// "http://host:port" of an address, as it is written.
std::string_view OriginOf(std::string_view url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return {};
  return url.substr(0, url.find_first_of("/?#", scheme + 3));
}

}  // namespace

void Http::AddOriginHeader(std::string origin, HttpHeader header) {
  const std::scoped_lock lock(Origins().mutex);
  Origins().byOrigin.emplace(std::move(origin), std::move(header));
}

void Http::RemoveOriginHeaders(const std::string& origin) {
  const std::scoped_lock lock(Origins().mutex);
  Origins().byOrigin.erase(origin);
}

std::vector<HttpHeader> Http::OriginHeadersFor(std::string_view url) {
  const std::scoped_lock lock(Origins().mutex);
  std::vector<HttpHeader> headers;
  const auto [first, last] = Origins().byOrigin.equal_range(OriginOf(url));
  for (auto it = first; it != last; ++it) headers.push_back(it->second);
  return headers;
}

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
  for (const HttpHeader& header : headers) {
    // Where a reply repeats a header, the first one is returned.
    if (EqualsIgnoreCase(header.name, name)) return header.value;
  }
  return std::nullopt;
}

Task<HttpResponse> Http::SendAsync(HttpRequest request, const CancellationToken& token) {
  // Copied out first, as the request itself moves into the closure.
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
