#pragma once

#include <optional>

#include "engine/base/error.h"
#include "game/libs/prelude.h"

namespace pondero::backend {

// A client that a session service takes when it is initialised, and keeps with its token.
template <class Client>
class KeptClient {
 public:
  void operator=(Client client) { _client.emplace(std::move(client)); }

  const Client* operator->() const {
    if (!_client)
      throw InvalidOperationError("The backend session has not created its services yet.");
    return &*_client;
  }

 private:
  std::optional<Client> _client;
};

}  // namespace pondero::backend
