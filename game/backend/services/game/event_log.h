/*
 * Opens logging sessions and posts events to the game service's log. A session request describes
 * the device and the game's build; events are free-form JSON maps, so the compiler checks none of
 * their keys. A session can be opened with or without advertising ids, each way with its own
 * record and path.
 */
#pragma once

#include "game/backend/rest/api.h"
#include "game/backend/services/shared_records.h"

namespace pondero::backend::game_api {

struct SessionCreateRequest {
  Text deviceId;
  JsonMap deviceInfo;
  // Both ids are marked Optional in the record; deviceId is not.
  Text idfv, vendorId;
  int gameVersionCode{};
  Text gameVersionName;
  PlatformEnum platform{};
  WIRE_RECORD(SessionCreateRequest, deviceId, deviceInfo, Optional(idfv), Optional(vendorId),
              gameVersionCode, gameVersionName, platform);
};

// Leaves out idfv and vendorId and otherwise has the fields of SessionCreateRequest.
struct SessionCreateWithoutAdIdsRequest {
  Text deviceId;
  JsonMap deviceInfo;
  int gameVersionCode{};
  Text gameVersionName;
  PlatformEnum platform{};
  WIRE_RECORD(SessionCreateWithoutAdIdsRequest, deviceId, deviceInfo, gameVersionCode,
              gameVersionName, platform);
};

// Opens a logging session. The answer is the session's id as bare text.
class SessionRestControllerApi : public Api {
  API_CLASS(SessionRestControllerApi, Service::Game, kPlayer);
  OPERATION(Text, Create, Post("/v1/eventlog/session"),
            Body(SessionCreateRequest, sessionCreateRequest));
  OPERATION(Text, CreateWithoutAdIds, Post("/v1/eventlog/session/without-ad-ids"),
            Body(SessionCreateWithoutAdIdsRequest, sessionCreateWithoutAdIdsRequest));
};

class EventLogRestControllerApi : public Api {
  API_CLASS(EventLogRestControllerApi, Service::Game, kPlayer);
  // Posts to the bare path, while IndexEvent adds the index's name: "clicks" would give a path
  // ending in "/index/clicks".
  OPERATION(Json, IndexAdEvent, Post("/v1/eventlog/index"), Body(JsonMap, requestBody));
  OPERATION(Json, IndexEvent, Post("/v1/eventlog/index/{indexName}"), Path(Text, indexName),
            Body(JsonMap, requestBody));
};

}  // namespace pondero::backend::game_api
