#pragma once

#include "game/backend/rest/api.h"
#include "game/backend/services/shared_records.h"

namespace pondero::backend::profile_api {

// The player's own profile.
struct Profile {
  WIRE_ENUM(GenderEnum, (MALE, FEMALE, UNKNOWN));
  Text displayName, avatarIconUrl;
  GenderEnum gender{};
  int age{};
  RegionEnum region{};
  PlatformEnum platform{};
  int avatarIconIndex{}, backgroundIndex{}, frameIndex{};
  Map<JsonMap> data;
  WIRE_RECORD(Profile, displayName, avatarIconUrl, gender, age, region, platform, avatarIconIndex,
              backgroundIndex, frameIndex, data);
};

// What the service shows of another player.
struct PublicProfile {
  Guid userId;
  Text displayName, avatarIconUrl;
  int avatarIconIndex{}, backgroundIndex{}, frameIndex{};
  Map<JsonMap> data;
  WIRE_RECORD(PublicProfile, userId, displayName, avatarIconUrl, avatarIconIndex, backgroundIndex,
              frameIndex, data);
};

class ProfileRestControllerApi : public Api {
  API_CLASS(ProfileRestControllerApi, Service::Profile, kPlayer);
  OPERATION(Profile, Get, Get("/v1/profiles"));
  OPERATION(Array<PublicProfile>, PublicProfilesOf, Get("/v1/profiles/public/{userIds}"),
            Path(Array<Guid>, userIds));
  OPERATION(Profile, Update, Put("/v1/profiles"), Body(Profile, profile));
};

}  // namespace pondero::backend::profile_api
