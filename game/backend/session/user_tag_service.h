#pragma once

#include "engine/base/event.h"
#include "game/backend/services/game/user_tag.h"
#include "game/backend/session/kept_client.h"

namespace pondero {

// Fetches the account's tag and company when the session starts, and keeps them.
class UserTagService : public Owner {
 public:
  using UserTag = backend::game_api::UserTag;

  void Init();
  // Logs a failure.
  Task<> Initialize();
  // An empty company leaves the stored one as it is.
  Task<> UpdateUserTag(std::string tag, std::string company = {});

  bool HasTag() const { return userTag.has_value(); }
  std::string Tag() const { return userTag ? userTag->tag.value_or("") : ""; }
  std::string Company() const { return userTag ? userTag->company.value_or("") : ""; }

  std::optional<UserTag> userTag;
  Event<const UserTag&> UserTagUpdated;

 private:
  void Keep(UserTag received);

  backend::KeptClient<backend::game_api::UserTagRestControllerApi> _userTagApi;
};

}  // namespace pondero
