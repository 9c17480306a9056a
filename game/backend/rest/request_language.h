#pragma once

#include <string>

namespace pondero::backend {

// The language that the player reads the game in, sent with each call as Accept-Language so that
// a service can answer in it. The backend knows no languages: the game lends it its own. Unwired,
// no language is sent.
class IRequestLanguage {
 public:
  virtual ~IRequestLanguage() = default;
  virtual std::string Code() { return ""; }
};

}  // namespace pondero::backend
