#pragma once

#include <optional>
#include <string>
#include <string_view>

// The tokens with which the two social providers' stand-ins vouch for an account, and the local
// backend's check of them. They are JSON Web Tokens signed with a key of the services' store, so
// that every device on that store trusts them and nothing else can make one.
namespace platform::services {

struct ProviderAccount {
  std::string id;  // stable, unique to the provider
  std::string name, email;
};

// "GOOGLE" or "FACEBOOK". Valid for an hour.
std::string IssueProviderToken(std::string_view provider, const ProviderAccount& account);
// The account that the token vouches for, when it was issued by the stand-in of that provider and
// is still valid.
std::optional<ProviderAccount> CheckProviderToken(std::string_view provider,
                                                  std::string_view token);

}  // namespace platform::services
