#pragma once

#include <optional>
#include <string>

#include "game/social/profile/player_profile_snapshot.h"

namespace pondero {

// Where a profile came from.
enum class PlayerProfileOperationSource : int32_t {
  None = 0,
  Backend = 1,     // the profile service answered now
  Memory = 2,      // a copy held in memory
  LocalCache = 3,  // the last complete profile kept on the device
};

// How a read or a write went. Profile operations report trouble here rather than throw.
class PlayerProfileOperationResult {
 public:
  // No profile stands for the empty one.
  static PlayerProfileOperationResult Success(std::optional<PlayerProfileSnapshot> profile,
                                              PlayerProfileOperationSource source) {
    return {true, profile ? std::move(profile) : PlayerProfileSnapshot::Empty(), {}, source};
  }
  static PlayerProfileOperationResult Failure(std::string errorMessage) {
    return {false, std::nullopt, std::move(errorMessage), PlayerProfileOperationSource::None};
  }

  bool IsSuccess() const { return _isSuccess; }
  // Present exactly on success.
  const std::optional<PlayerProfileSnapshot>& Profile() const { return _profile; }
  const std::string& ErrorMessage() const { return _errorMessage; }
  PlayerProfileOperationSource Source() const { return _source; }

 private:
  PlayerProfileOperationResult(bool isSuccess, std::optional<PlayerProfileSnapshot> profile,
                               std::string errorMessage, PlayerProfileOperationSource source)
      : _isSuccess(isSuccess),
        _profile(std::move(profile)),
        _errorMessage(std::move(errorMessage)),
        _source(source) {}

  bool _isSuccess;
  std::optional<PlayerProfileSnapshot> _profile;
  std::string _errorMessage;
  PlayerProfileOperationSource _source;
};

}  // namespace pondero
