#pragma once

#include <filesystem>
#include <memory>
#include <mutex>

#include "platform/services/backend/token_signer.h"
#include "platform/services/loopback_server.h"

namespace platform::services {

class Store;
}  // namespace platform::services

namespace platform::tournament {
class TournamentService;
}

namespace platform::services {

// Stands in for every backend service that the game calls, over real HTTP on 127.0.0.1. The
// database is opened by the first request, on the server's thread, so starting takes no time.
// The tournament service keeps its own file, tournament.db, beside it.
//
// Each of this process's requests carries the device's key, kept in the data folder as
// kDeviceKeyFile, so that registering a known device id hands its account only to that device.
class LocalBackend {
 public:
  static constexpr const char* kDeviceKeyFile = "device.key";

  explicit LocalBackend(std::filesystem::path databaseFile, TokenLives lives = {});
  ~LocalBackend();

  const std::string& Address() const { return _server.Address(); }

 private:
  ServerReply Serve(const ServerRequest& request);
  ServerReply ServeTournament(const ServerRequest& request);

  std::filesystem::path _file;
  TokenLives _lives;
  std::mutex _mutex;  // calls take turns, each in one transaction
  std::unique_ptr<Store> _store;
  int64_t _second = 0;  // of the machine's steady clock, and the calls begun in it
  int _callsThisSecond = 0;
  std::unique_ptr<tournament::TournamentService> _tournaments;
  LoopbackServer _server;  // last, so that it stops first
};

}  // namespace platform::services
