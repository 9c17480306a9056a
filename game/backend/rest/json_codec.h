#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "game/backend/rest/configuration.h"
#include "game/backend/rest/multimap.h"

namespace pondero::backend {

using Bytes = std::vector<std::byte>;

// A download. If the service named it, it has also been saved as a file.
struct Stream {
  std::string content;
  Text savedPath;
};

// Writes request bodies and reads response bodies, by the rule that the result's type asks for.
class CustomJsonCodec {
 public:
  struct Body {
    const Multimap<>& headers;
    const std::string& content;
  };
  static constexpr std::string_view ContentType = "application/json";

  explicit CustomJsonCodec(IReadableConfiguration configuration)
      : _configuration(std::move(configuration)) {}

  static std::string Serialize(WireValue value) { return WriteValue(value).Dump(); }

  // JSON. An empty body is null. Throws ApiException 500 if the body does not fit the type.
  void Deserialize(Body body, WireValue result) const;
  // The body as it came, quotes and all.
  void Deserialize(Body body, Text& result) const;
  void Deserialize(Body body, std::optional<Bytes>& result) const;
  void Deserialize(Body body, std::optional<FileParameter>& result) const;
  void Deserialize(Body body, std::optional<Stream>& result) const;

 private:
  IReadableConfiguration _configuration;
};

}  // namespace pondero::backend
