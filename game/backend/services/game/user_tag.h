#pragma once

#include "game/backend/rest/api.h"

namespace pondero::backend::game_api {

struct UserTag {
  Guid id;
  Text tag, company;
  WIRE_RECORD(UserTag, Optional(id), tag, company);
};

class UserTagRestControllerApi : public Api {
  API_CLASS(UserTagRestControllerApi, Service::Game, kPlayer);
  OPERATION(UserTag, Get, Get("/v1/user-tags"));
  OPERATION(Text, Save, Post("/v1/user-tags"), OptionalQuery(Text, tag),
            OptionalQuery(Text, company));
};

}  // namespace pondero::backend::game_api
