/*
 * Sends an event for a named external platform and lists that platform's events. Both calls take
 * the platform's name in the path; Save answers with a status, while FindExternalEvents gives
 * records with an id and a creation time.
 */
#pragma once

#include "game/backend/rest/api.h"

namespace pondero::backend::external_event_api {

struct ExternalEventRequest {
  Guid gameId, userId;
  Text mobilePlatform;
  JsonMap data;
  WIRE_RECORD(ExternalEventRequest, gameId, userId, mobilePlatform, data);
};

struct ExternalEventResponse {
  Guid id;
  DateTime createdAt;
  Guid gameId, userId;
  Text platform, externalPlatformName;
  JsonMap data;
  WIRE_RECORD(ExternalEventResponse, id, createdAt, gameId, userId, platform, externalPlatformName,
              data);
};

struct StatusResponse {
  bool success{};
  Text message;
  WIRE_RECORD(StatusResponse, success, message);
};

class ExternalEventRestControllerApi : public Api {
  API_CLASS(ExternalEventRestControllerApi, Service::ExternalEvent, kPlayer);
  // A hyphen cannot stand in a C++ name, so the third argument ties externalPlatformName to its
  // placeholder, and the two texts must match.
  OPERATION(Array<ExternalEventResponse>, FindExternalEvents,
            Get("/v1/events/{external-platform-name}"),
            Path(Text, externalPlatformName, "external-platform-name"));
  // Sets kBasic for this call, where the class declares kPlayer.
  OPERATION(StatusResponse, Save, Post("/v1/events/{external-platform-name}").SecuredBy(kBasic),
            Path(Text, externalPlatformName, "external-platform-name"),
            Body(ExternalEventRequest, externalEventRequest));
};

}  // namespace pondero::backend::external_event_api
