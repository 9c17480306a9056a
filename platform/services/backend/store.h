#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/json.h"
#include "engine/storage/database.h"
#include "platform/services/backend/token_signer.h"

namespace platform::services {

// Everything the local backend keeps, and the key it signs with. For one thread at a time.
// A player's data is a set of JSON documents, each with a kind and a key.
class Store {
 public:
  // A damaged file is set aside and begun anew.
  explicit Store(const std::filesystem::path& file, TokenLives lives = {});

  engine::Database& Db() { return _db; }
  const TokenSigner& Tokens() const { return _tokens; }

  std::optional<engine::Json> Find(const Account& owner, const std::string& kind,
                                   const std::string& key = {});
  // An object of all the owner's documents of a kind, by key.
  engine::Json All(const Account& owner, const std::string& kind);
  void Put(const Account& owner, const std::string& kind, const std::string& key,
           const engine::Json& value);
  // Adds to a log, of which only the newest entries are kept. False if the key is there already.
  bool Append(const Account& owner, const std::string& kind, const std::string& key,
              const engine::Json& value);

 private:
  engine::Database _db;
  TokenSigner _tokens;
};

// A GUID from the system's generator: the game's seeded one belongs to the main thread.
std::string NewId();

}  // namespace platform::services
