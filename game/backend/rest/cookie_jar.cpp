#include "game/backend/rest/cookie_jar.h"

#include <algorithm>

#include "engine/base/strings.h"
#include "game/libs/prelude.h"

namespace pondero::backend {
namespace {

struct UrlParts {
  explicit UrlParts(std::string_view url) : secure(url.starts_with("https:")) {
    url = url.substr(0, url.find('?'));
    url.remove_prefix(std::min(url.find("//") + 2, url.size()));
    const size_t slash = std::min(url.find('/'), url.size());
    host = ToLower(url.substr(0, slash));
    path = slash < url.size() ? url.substr(slash) : "/";
  }

  bool secure;
  std::string host, path;
};

std::pair<std::string, std::string> SplitPair(std::string_view text) {
  const size_t equals = text.find('=');
  return {std::string(Trim(text.substr(0, equals))),
          equals == text.npos ? "" : std::string(Trim(text.substr(equals + 1)))};
}

bool IsWithin(const std::string& path, const std::string& folder) {
  return path == folder || path.starts_with(folder.ends_with('/') ? folder : folder + '/');
}

}  // namespace

void CookieJar::Add(Cookie cookie, std::string_view url) {
  if (cookie.host.empty()) cookie.host = UrlParts(url).host;
  Remove(cookie);
  _cookies.push_back(std::move(cookie));
}

void CookieJar::Receive(std::string_view header, std::string_view url) {
  if (IsBlank(header)) return;
  const UrlParts from(url);
  const std::vector<std::string> parts = Split(header, ';');
  const auto [name, value] = SplitPair(parts[0]);
  Cookie cookie{name, value, from.host,
                from.path.substr(0, std::max<size_t>(from.path.rfind('/'), 1))};
  bool ended = false;
  for (size_t i = 1; i < parts.size(); ++i) {
    const auto [attribute, setting] = SplitPair(parts[i]);
    if (EqualsIgnoreCase(attribute, "Path") && setting.starts_with('/')) cookie.path = setting;
    if (EqualsIgnoreCase(attribute, "Secure")) cookie.secure = true;
    if (EqualsIgnoreCase(attribute, "Max-Age")) ended = ParseInt64(setting).value_or(1) <= 0;
  }
  ended || name.empty() ? Remove(cookie) : Add(cookie, url);
}

std::vector<Cookie> CookieJar::For(std::string_view url) const {
  const UrlParts to(url);
  std::vector<Cookie> matching;
  for (const Cookie& cookie : _cookies) {
    if (cookie.host == to.host && IsWithin(to.path, cookie.path) && (to.secure || !cookie.secure)) {
      matching.push_back(cookie);
    }
  }
  return matching;
}

void CookieJar::Remove(const Cookie& cookie) {
  std::erase_if(_cookies, [&](const Cookie& kept) {
    return kept.name == cookie.name && kept.host == cookie.host && kept.path == cookie.path;
  });
}

}  // namespace pondero::backend
