#pragma once

#include "game/backend/rest/configuration.h"
#include "game/backend/rest/cookie_jar.h"
#include "game/backend/rest/multimap.h"

namespace pondero::backend {

// The parts of one request, before they are joined.
struct RequestOptions {
  TextMap pathParameters;
  Multimap<> queryParameters, headerParameters;
  TextMap formParameters;
  Multimap<FileParameter> fileParameters;
  std::vector<Cookie> cookies;
  // The body: a file as it is, or else JSON.
  std::optional<FileParameter> file;
  std::optional<Json> data;
};

// Joins base address, path and query. Values are escaped; names are not.
class WebRequestPathBuilder {
 public:
  WebRequestPathBuilder(std::string baseUrl, std::string path)
      : _baseUrl(std::move(baseUrl)), _path(std::move(path)) {}

  void AddPathParameters(const TextMap& parameters);
  void AddQueryParameters(const Multimap<>& parameters);
  std::string GetFullUri() const { return _baseUrl + _path + _query; }

 private:
  std::string _baseUrl, _path, _query;
};

}  // namespace pondero::backend
