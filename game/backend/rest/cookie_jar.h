#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pondero::backend {

struct Cookie {
  std::string name, value;
  std::string host;  // empty: that of the request that brings it
  std::string path = "/";
  bool secure = false;
};

// Cookies last as long as the jar, and go back only to the very host that set them.
class CookieJar {
 public:
  void Add(Cookie cookie, std::string_view url);
  // Takes the value of a Set-Cookie header.
  void Receive(std::string_view header, std::string_view url);
  std::vector<Cookie> For(std::string_view url) const;

 private:
  void Remove(const Cookie& cookie);

  std::vector<Cookie> _cookies;
};

}  // namespace pondero::backend
