#pragma once

#include "game/config/remote/remote_json_config.h"

namespace pondero {

// The studio's page on one network. Both links are empty until remote configuration sets them up.
struct SocialMediaPlatform {
  std::string webUrl;     // For a browser.
  std::string intentUrl;  // For the network's app; tried first.
};

struct SocialMediaConfig {
  SocialMediaPlatform youtube;
  SocialMediaPlatform tiktok;
  SocialMediaPlatform instagram;
  SocialMediaPlatform facebook;

  // A web link must be https and an app link must have a scheme. A web link of its own without an
  // app link serves as both, as the default app link would lead to another page.
  static SocialMediaPlatform Resolve(const SocialMediaPlatform& given,
                                     const SocialMediaPlatform& defaults);
  static bool IsWebAddress(std::string_view value);
  static bool IsAddress(std::string_view value);

  static constexpr bool kNullMeansAbsent = true;
  JSON_FIELDS(JsonName("youtube_web_url", youtube.webUrl),
              JsonName("youtube_intent", youtube.intentUrl),
              JsonName("tiktok_web_url", tiktok.webUrl),
              JsonName("tiktok_intent", tiktok.intentUrl),
              JsonName("instagram_web_url", instagram.webUrl),
              JsonName("instagram_intent", instagram.intentUrl),
              JsonName("facebook_web_url", facebook.webUrl),
              JsonName("facebook_intent", facebook.intentUrl))
  void AfterRead();
};

struct SocialMediaConfigs
    : RemoteRecord<SocialMediaConfigs, FRCController::SocialMediaConfigJson, SocialMediaConfig> {};

}  // namespace pondero
