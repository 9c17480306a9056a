#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/provider_tokens.h"

namespace platform {

// The stand-in of a social provider's own sign-in screen: a card that lists the accounts made on
// this machine, offers another one (a name to type) and Cancel. Accounts live in the services'
// store, so that every data folder on it sees the same ones.
namespace AccountChooser {

// "GOOGLE" or "FACEBOOK". Nothing when the player cancels or closes the card.
void Choose(const std::string& provider,
            std::function<void(std::optional<services::ProviderAccount>)> onDone);
std::vector<services::ProviderAccount> Accounts(const std::string& provider);
// A new account of that name, kept for later.
services::ProviderAccount AddAccount(const std::string& provider, const std::string& name);

}  // namespace AccountChooser

}  // namespace platform
