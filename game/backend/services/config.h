/*
 * Declares the records and calls for build info, game configs, library versions and localisation
 * uploads. The classes declare different credentials: kPlayer for builds and localisation, kGameId
 * for configs and kAnonymous for library versions. BuildInfo and LibraryVersion borrow
 * ProfilerLog's platform enum, so a change to that enum reaches both.
 */
#pragma once

#include "game/backend/rest/api.h"
#include "game/backend/services/profiler.h"

namespace pondero::backend::config_api {

struct BuildInfo {
  using PlatformEnum = ProfilerLog::PlatformEnum;
  Text versionName;
  int versionCode{};
  PlatformEnum platform{};
  bool published{};
  JsonMap data;
  WIRE_RECORD(BuildInfo, versionName, versionCode, platform, published, data);
};

struct GameConfig {
  Text tag;
  JsonMap data;
  WIRE_RECORD(GameConfig, tag, data);
};

struct LibraryVersion {
  using PlatformEnum = ProfilerLog::PlatformEnum;
  // APPLOVINMAX is spelled "APPLOVIN_MAX" on the wire; the other two keep their names.
  WIRE_ENUM(SdkGroupEnum, (COMMON, APPLOVINMAX, ADMOB), "APPLOVIN_MAX");
  Guid id;
  PlatformEnum platform{};
  // Versions are held as text, and comparing them as plain strings gives the wrong order: "10.0"
  // sorts before "9.0".
  Text name, minVersion, maxVersion;
  bool active{};
  SdkGroupEnum sdkGroup{};
  Array<std::string> excludedVersions, recommended, exact;
  // Only id is marked Optional; the version lists are not.
  WIRE_RECORD(LibraryVersion, Optional(id), platform, name, minVersion, maxVersion, active,
              sdkGroup, excludedVersions, recommended, exact);
};

struct LocalizationData {
  Text name, category;
  int level{};
  WIRE_RECORD(LocalizationData, name, category, level);
};

// The form of the localisation upload.
struct Save1Request {
  std::optional<FileParameter> file;
  WIRE_RECORD(Save1Request, file);
};

// The service takes a build's whole text form as the path's last segment.
class BuildInfoRestControllerApi : public Api {
  API_CLASS(BuildInfoRestControllerApi, Service::Config, kPlayer);
  OPERATION(BuildInfo, Get, Get("/v1/buildinfo/{info}"), Path(BuildInfo, info));
  OPERATION(BuildInfo, Save2, Post("/v1/buildinfo"), Body(BuildInfo, buildInfo));
  // Takes two builds, one as the path's last segment and one as the body. They are separate
  // arguments and can differ, as when a field of the build is changed.
  OPERATION(BuildInfo, Update, Put("/v1/buildinfo/{info}"), Path(BuildInfo, info),
            Body(BuildInfo, buildInfo));
};

class GameConfigRestControllerApi : public Api {
  API_CLASS(GameConfigRestControllerApi, Service::Config, kGameId);
  // The operation has the record's name and hides it inside this class, so the type is written
  // with its namespace here and in ListConfigs.
  OPERATION(config_api::GameConfig, GameConfig, Get("/configs/{tag}"), Path(Text, tag));
  // Gives a map of config data, where ListConfigs gives an array of records that carry their tag.
  // The tag "all" would lead GameConfig to this same path.
  OPERATION(Map<JsonMap>, GetAllConfigs, Get("/configs/all"));
  OPERATION(Array<config_api::GameConfig>, ListConfigs, Get("/configs/"));
};

class LibraryVersionRestControllerApi : public Api {
  API_CLASS(LibraryVersionRestControllerApi, Service::Config, kAnonymous);
  // The game comes from the path, as the class declares no player or game credentials.
  OPERATION(Array<LibraryVersion>, GetAllLibraryVersions, Get("/v1/library-version/{gameId}"),
            Path(Guid, gameId));
};

class LocalizationDataRestControllerApi : public Api {
  API_CLASS(LocalizationDataRestControllerApi, Service::Config, kPlayer);
  // Only the file goes up as a file part; name, category and level are query values.
  OPERATION(LocalizationData, Save1, Post("/v1/localization-data"), Query(Text, name),
            Query(Text, category), Query(int, level), File(FileParameter, file));
};

}  // namespace pondero::backend::config_api
