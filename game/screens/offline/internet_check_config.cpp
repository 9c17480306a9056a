/*
 * Repairs the settings of the connection check after they are read and picks the address to ask.
 * Bad numbers fall back to defaults or limits, while a bad address turns verification off.
 */
#include "game/screens/offline/internet_check_config.h"

#include <algorithm>

#include "engine/base/seam.h"
#include "engine/base/strings.h"
#include "game/backend/rest/addresses.h"

namespace pondero {

bool InternetCheckConfig::IsUsableUrl(std::string_view url) {
  const std::string lower = ToLower(Trim(url));
  if (!lower.starts_with("http://") && !lower.starts_with("https://")) return false;
  const std::string rest = lower.substr(lower.find("//") + 2);
  const std::string host = rest.substr(0, rest.find_first_of("/?#"));
  return !host.empty() && !Contains(host, " ");
}

InternetCheckConfig InternetCheckConfig::Sanitize() const {
  const InternetCheckConfig defaults;
  InternetCheckConfig sound = *this;
  sound.offlineLevelLimit = std::max(offlineLevelLimit, 0);
  // Written as a negation so that NaN is replaced too.
  if (!(checkIntervalSeconds > 0)) sound.checkIntervalSeconds = defaults.checkIntervalSeconds;
  // Must follow the repair above, as it builds on the repaired interval: 3 and 1 give 3.
  sound.urlVerifyIntervalSeconds = std::max(sound.checkIntervalSeconds, urlVerifyIntervalSeconds);
  if (requestTimeoutSeconds < 1) sound.requestTimeoutSeconds = defaults.requestTimeoutSeconds;
  // An address that cannot be used switches the request off rather than falling back elsewhere.
  if (!verificationUrl.empty() && !IsUsableUrl(verificationUrl)) {
    sound.verifyWithUrl = false;
    sound.verificationUrl = defaults.verificationUrl;
  }
  return sound;
}

std::string InternetCheckConfig::VerificationAddress() const {
  if (!verificationUrl.empty()) return verificationUrl;
  return Seam<backend::ILocalBackend>().Address() + "/health";
}

}  // namespace pondero
