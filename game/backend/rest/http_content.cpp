#include "game/backend/rest/http_content.h"

#include "engine/base/encoding.h"
#include "engine/base/strings.h"

namespace pondero::backend {

HttpContent JsonContent(const Json& json) {
  return {"application/json; charset=utf-8", json.Dump()};
}

HttpContent FormContent(const TextMap& fields) {
  std::vector<std::string> pairs;
  for (const auto& [name, value] : fields)
    pairs.push_back(PercentEncode(name) + "=" + PercentEncode(value));
  return {kFormContentType, ReplaceAll(Join(pairs, "&"), "%20", "+")};
}

}  // namespace pondero::backend
