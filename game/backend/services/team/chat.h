#pragma once

#include "game/backend/rest/api.h"

namespace pondero::backend::game_api {

// A room as it is stored with a message.
struct Room {
  WIRE_ENUM(TypeEnum, (PRIVATE, GROUP));
  Guid id;
  DateTime createdAt;
  Guid tenantId;
  TypeEnum type{};
  Text name, photoUrl;
  WIRE_RECORD(Room, Optional(id), createdAt, tenantId, type, name, photoUrl);
};

struct RoomDto {
  using TypeEnum = Room::TypeEnum;
  Guid id;
  Text name, photoUrl;
  TypeEnum type{};
  DateTime createdAt;
  WIRE_RECORD(RoomDto, id, name, photoUrl, type, createdAt);
};

struct RoomMemberDto {
  WIRE_ENUM(RoleEnum, (ADMIN, MEMBER));
  Guid userId;
  RoleEnum role{};
  DateTime joinedAt;
  WIRE_RECORD(RoomMemberDto, userId, role, joinedAt);
};

// A message as stored; MessageDto is the same as listed.
struct Message {
  WIRE_ENUM(TypeEnum, (TEXT, SYSTEM, ACTION, ADMINACTION), "ADMIN_ACTION");
  Guid id;
  DateTime createdAt;
  std::optional<Room> room;
  Guid senderId;
  Text content;
  TypeEnum type{};
  JsonMap data;
  WIRE_RECORD(Message, Optional(id), createdAt, room, Optional(senderId), content, type,
              Optional(data));
};

struct MessageDto {
  using TypeEnum = Message::TypeEnum;
  Guid id, senderId;
  TypeEnum type{};
  Text content;
  DateTime createdAt;
  JsonMap data;
  WIRE_RECORD(MessageDto, id, Optional(senderId), type, content, createdAt, Optional(data));
};

struct SendMessageRequest {
  Text content;
  WIRE_RECORD(SendMessageRequest, content);
};

class RoomRestControllerApi : public Api {
  API_CLASS(RoomRestControllerApi, Service::Game, kPlayer);
  OPERATION(Array<RoomMemberDto>, GetMembers, Get("/v1/rooms/{roomId}/members"),
            Path(Guid, roomId));
  OPERATION(RoomDto, GetRoom, Get("/v1/rooms/{roomId}/room"), Path(Guid, roomId));
};

class MessageRestControllerApi : public Api {
  API_CLASS(MessageRestControllerApi, Service::Game, kPlayer);
  OPERATION(Array<MessageDto>, GetMessages, Get("/v1/messages/{roomId}/get-messages"),
            Path(Guid, roomId));
  OPERATION(Message, SendMessage, Post("/v1/messages/{roomId}/send"), Path(Guid, roomId),
            Body(SendMessageRequest, sendMessageRequest));
};

}  // namespace pondero::backend::game_api
