/*
 * Declares the calls that create, launch, reward, list and delete cross-promotions, with the
 * records they return. Create, Delete and FindAll share one path and are told apart by the HTTP
 * verb. A promotion's state is held in its StatusEnum, which the display record CrossPromotionInfo
 * reuses, so a new status reaches both.
 */
#pragma once

#include "game/backend/rest/api.h"
#include "game/backend/services/shared_records.h"

namespace pondero::backend::cross_promotion_api {

struct Game {
  Guid id;
  Text name, description;
  WIRE_RECORD(Game, id, name, description);
};

struct Profile {
  Text displayName, avatarIconUrl;
  WIRE_RECORD(Profile, displayName, avatarIconUrl);
};

// Has the fields of auth_api::User and adds the region, platform, game, profile, game data and
// shard. The namespaces keep the two types apart.
struct User {
  Guid id;
  Text username, deviceId, vendorAdId;
  RegionEnum region{};
  std::optional<PlatformEnum> platform;
  Text game;
  std::optional<Profile> profile;
  JsonMap gameData;
  int shard{};
  // Only platform is marked Optional. profile can be empty in memory too, yet it has no such mark
  // here.
  WIRE_RECORD(User, id, username, deviceId, vendorAdId, region, Optional(platform), game, profile,
              gameData, shard);
};

struct CrossPromotion {
  WIRE_ENUM(StatusEnum, (PENDING, LAUNCHED, REWARDED, DEFAULT));
  // TYPE1 is "TYPE_1" on the wire, and TYPE2 is "TYPE_2".
  WIRE_ENUM(TypeEnum, (TYPE1, TYPE2), "TYPE_1", "TYPE_2");
  Guid id;
  // Either game can be empty, so test it before reading its name.
  std::optional<Game> source, game;
  std::optional<User> user;
  StatusEnum status{};
  TypeEnum type{};
  WIRE_RECORD(CrossPromotion, id, source, game, user, status, type);
};

// A promotion as listed for display.
struct CrossPromotionInfo {
  using StatusEnum = CrossPromotion::StatusEnum;
  // Only the three Chinese script variants need a spelling of their own: ZHHANTTW is "ZH_HANT_TW".
  // The bare ZH stays as it is.
  WIRE_ENUM(LanguageEnum,
            (EN, ES, FR, IT, ZHHANS, ZH, PT, HI, AR, RU, DE, JA, NL, FA, HE, TR, KO, VI, ID, TH,
             ZHHANTTW, ZHHANTHK),
            "ZH_HANS", "ZH_HANT_TW", "ZH_HANT_HK");
  Guid id;
  std::optional<Game> source, game;
  LanguageEnum language{};
  PlatformEnum platform{};
  Text displayName, iconUrl, trackerUrl;
  StatusEnum status{};
  // Further icons by key, beside the single iconUrl.
  Map<std::string> icons;
  WIRE_RECORD(CrossPromotionInfo, id, source, game, language, platform, displayName, iconUrl,
              trackerUrl, status, icons);
};

struct SseEmitter {
  int64_t timeout{};
  OPTIONAL_RECORD(SseEmitter, timeout);
};

class CrossPromotionRestControllerV2Api : public Api {
  API_CLASS(CrossPromotionRestControllerV2Api, Service::CrossPromotion, kPlayer);
  OPERATION(CrossPromotion, Award, Put("/v2/cross-promotions/award"), Query(Guid, game));
  // Takes no game, unlike Award, so the request itself names none.
  OPERATION(CrossPromotion, AwardTargetGame, Put("/v2/cross-promotions/award-target"));
  OPERATION(CrossPromotion, Create, Post("/v2/cross-promotions"), Query(Guid, game));
  // Takes a game's id as Create does, and gives back no record.
  OPERATION(void, Delete, Delete("/v2/cross-promotions"), Query(Guid, game));
  OPERATION(Array<CrossPromotion>, FindAll, Get("/v2/cross-promotions"));
  OPERATION(void, Launch, Put("/v2/cross-promotions/launch"));
  OPERATION(Array<CrossPromotionInfo>, ListCrossPromotionInfos,
            Get("/v2/cross-promotions/promotions"));
  // Adds the media type of server-sent events to the accepted ones, for this call alone.
  OPERATION(SseEmitter, ListenEvents,
            Get("/v2/cross-promotions/listen/{deviceId}").AlsoAccepting("text/event-stream"),
            Path(Text, deviceId));
};

}  // namespace pondero::backend::cross_promotion_api
