#pragma once

#include <string_view>

#include "game/backend/wire/wire_value.h"

namespace pondero::backend {

// How an operation proves who calls. The flags combine; each header is sent only if configured.
enum Security : unsigned {
  kAnonymous = 0,
  kGameId = 1,
  kBuildKey = 2,
  kBearer = 4,
  kBasic = 8,
  kPlayer = kGameId | kBearer,
};

inline constexpr const char* kGameIdHeader = "X-GAME-ID";
inline constexpr const char* kBuildKeyHeader = "X-BUILD-KEY";

// Where an operation goes.
struct Route {
  static constexpr Route Get(std::string_view path) { return {"GET", path}; }
  static constexpr Route Post(std::string_view path) { return {"POST", path}; }
  static constexpr Route Put(std::string_view path) { return {"PUT", path}; }
  static constexpr Route Delete(std::string_view path) { return {"DELETE", path}; }

  // In place of the security of its class.
  constexpr Route SecuredBy(Security own) const { return {method, path, own, alsoAccepted}; }
  // Besides JSON.
  constexpr Route AlsoAccepting(std::string_view type) const {
    return {method, path, security, type};
  }

  std::string_view method, path;
  std::optional<Security> security;
  std::string_view alsoAccepted;
};

// One argument of a call, and where in the request it goes.
struct Argument {
  enum class Place { Path, Query, OptionalQuery, Body, File };

  Place place;
  WireValue value;
  std::string_view name;
  std::string_view wireName = name;
};

}  // namespace pondero::backend
