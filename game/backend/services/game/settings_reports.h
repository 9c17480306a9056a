/*
 * Describes the answers about a game's networks, library versions, mediation configs and
 * validation. LibraryVersionsResponse gathers the rules for libraries, mediations, adapters and
 * properties; these share VersionRuleResponse but differ in their keys and in the platforms they
 * can name. The platform enums look alike yet do not share one numbering, so convert between them
 * by name and not by value.
 */
#pragma once

#include "game/backend/wire/record.h"

namespace pondero::backend::game_api {

// What the service reports about a game's settings: networks, version rules and validation.

struct NetworkResponse {
  Text name, key;
  bool active{};
  WIRE_RECORD(NetworkResponse, name, key, active);
};

struct MediationNetworksResponse {
  Text mediation, mediationKey, group;
  Array<NetworkResponse> networks;
  WIRE_RECORD(MediationNetworksResponse, mediation, mediationKey, group, networks);
};

struct GameNetworksResponse {
  Array<MediationNetworksResponse> mediations;
  // A flat list of texts, beside the network records nested in each mediation.
  Array<std::string> networks;
  WIRE_RECORD(GameNetworksResponse, mediations, networks);
};

// Shared by four records, so a change here reaches them all. The exact versions, the
// recommendation, the exclusions and the range are separate fields, and the record does not say
// which one wins if they disagree.
struct VersionRuleResponse {
  Array<std::string> exactVersions;
  Text recommendedVersion;
  Array<std::string> excludedVersions;
  Text minVersion, maxVersion;
  WIRE_RECORD(VersionRuleResponse, exactVersions, recommendedVersion, excludedVersions, minVersion,
              maxVersion);
};

struct LibraryVersionResponse {
  // BOTH comes first and so has the value 0, which is also what platform{} gives: a freshly made
  // record reads as BOTH.
  WIRE_ENUM(PlatformEnum, (BOTH, ANDROID, IOS));
  Text key, name;
  PlatformEnum platform{};
  std::optional<VersionRuleResponse> versions;
  bool deprecated{};
  WIRE_RECORD(LibraryVersionResponse, key, name, platform, versions, deprecated);
};

struct MediationVersionResponse {
  using PlatformEnum = LibraryVersionResponse::PlatformEnum;
  Text key, name;
  PlatformEnum platform{};
  std::optional<VersionRuleResponse> versions;
  WIRE_RECORD(MediationVersionResponse, key, name, platform, versions);
};

struct AdapterVersionResponse {
  // There is no BOTH here, so ANDROID is 0, while it is 1 in LibraryVersionResponse. A cast from
  // this enum to that one would turn ANDROID into BOTH and IOS into ANDROID.
  WIRE_ENUM(PlatformEnum, (ANDROID, IOS));
  Text mediation, mediationKey, network, key;
  PlatformEnum platform{};
  std::optional<VersionRuleResponse> versions;
  WIRE_RECORD(AdapterVersionResponse, mediation, mediationKey, network, key, platform, versions);
};

struct PropertyVersionResponse {
  using PlatformEnum = LibraryVersionResponse::PlatformEnum;
  // STRINGLIST is "STRING_LIST" on the wire.
  WIRE_ENUM(ValueTypeEnum, (VERSION, INTEGER, STRING, BOOLEAN, STRINGLIST), "STRING_LIST");
  // Starting at 1 leaves 0 without a name, and it gives ANDROID and IOS the same numbers, 1 and 2,
  // as in LibraryVersionResponse's enum.
  WIRE_ENUM(SupportedPlatformsEnum, (ANDROID = 1, IOS));
  Text key, name;
  ValueTypeEnum valueType{};
  Array<std::string> allowedValues;
  // A list, beside the single platform below. The two have different enums, and only the single
  // one can say BOTH.
  Array<SupportedPlatformsEnum> supportedPlatforms;
  PlatformEnum platform{};
  std::optional<VersionRuleResponse> versions;
  bool deprecated{};
  WIRE_RECORD(PropertyVersionResponse, key, name, valueType, allowedValues, supportedPlatforms,
              platform, versions, deprecated);
};

struct LibraryVersionsResponse {
  Array<LibraryVersionResponse> libraries;
  Array<MediationVersionResponse> mediations;
  Array<AdapterVersionResponse> adapters;
  Array<PropertyVersionResponse> properties;
  Array<LibraryVersionResponse> common;  // deprecated by the service, yet still required
  WIRE_RECORD(LibraryVersionsResponse, libraries, mediations, adapters, properties, common);
};

struct MediationConfigResponse {
  Guid id;
  Text key, name;
  Array<std::string> providers;
  // Only id is marked Optional, so use the key where an id may be missing.
  WIRE_RECORD(MediationConfigResponse, Optional(id), key, name, providers);
};

struct ValidationIssue {
  Text path, section, field, message;
  WIRE_RECORD(ValidationIssue, path, section, field, message);
};

// The verdict and its reasons are separate fields, and nothing in the record ties an empty list of
// issues to valid.
struct ValidationResponse {
  bool valid{};
  Array<ValidationIssue> issues;
  WIRE_RECORD(ValidationResponse, valid, issues);
};

}  // namespace pondero::backend::game_api
