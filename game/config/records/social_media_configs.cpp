/*
 * Fills in missing or unusable social media addresses from the defaults, network by network.
 */
#include "game/config/records/social_media_configs.h"

namespace pondero {

SocialMediaPlatform SocialMediaConfig::Resolve(const SocialMediaPlatform& given,
                                               const SocialMediaPlatform& defaults) {
  const std::string& web = IsWebAddress(given.webUrl) ? given.webUrl : defaults.webUrl;
  // An intent address may have any scheme, while the web address must be https.
  if (IsAddress(given.intentUrl)) return {web, given.intentUrl};
  // Without a usable intent, a custom web address serves for both, so that the default intent
  // cannot lead to another page.
  return {web, web == defaults.webUrl ? defaults.intentUrl : web};
}

bool SocialMediaConfig::IsWebAddress(std::string_view value) {
  return ToLower(value).starts_with("https://");
}

bool SocialMediaConfig::IsAddress(std::string_view value) { return Contains(value, "://"); }

void SocialMediaConfig::AfterRead() {
  using C = SocialMediaConfig;
  const C defaults;
  for (auto network : {&C::youtube, &C::tiktok, &C::instagram, &C::facebook}) {
    this->*network = Resolve(this->*network, defaults.*network);
  }
}

}  // namespace pondero
