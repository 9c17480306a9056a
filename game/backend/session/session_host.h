#pragma once

#include <optional>
#include <string>

namespace pondero {

// Seam: what the backend session needs of the SDK's configuration.
class ISessionHost {
 public:
  virtual ~ISessionHost() = default;
  // Nothing while there is no configuration at all.
  virtual std::optional<std::string> GameId() { return std::nullopt; }
};

// Seam: the QA test service, which takes its clients along with the session's own services.
class IQaSession {
 public:
  virtual ~IQaSession() = default;
  virtual void Init() {}
};

}  // namespace pondero
