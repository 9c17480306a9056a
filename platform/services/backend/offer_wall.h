#pragma once

#include <string>

namespace platform::services {

// The partner's offer wall as the local backend serves it: one page, one offer, one button.
namespace OfferWall {
inline constexpr const char* kOfferId = "6b1f3c2e-5d4a-4e7b-9c8d-0a1b2c3d4e5f";

// `action` is where its button posts.
std::string Page(const std::string& action, const std::string& notice);
std::string DonePage();
// "service ipcheck down": the IP check answers no request until it is up again.
void SetIpCheckDown(bool down);
}  // namespace OfferWall

}  // namespace platform::services
