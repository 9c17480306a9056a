#pragma once

#include <string>
#include <string_view>

namespace pondero::backend {

// An identity provider of the user service's sign-in page.
struct Idp {
  static const Idp Google, Facebook, Apple, Twitter, Instagram;

  // Without a provider the page lets the player choose.
  static std::string GetSocialLoginUrl(std::string_view userId, std::string_view schema = "tarvo",
                                       const Idp* idp = nullptr);

  std::string_view name;
};

inline constexpr Idp Idp::Google{"google"}, Idp::Facebook{"facebook"}, Idp::Apple{"apple"},
    Idp::Twitter{"twitter"}, Idp::Instagram{"instagram"};

}  // namespace pondero::backend
