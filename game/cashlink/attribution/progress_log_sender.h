#pragma once

#include <string>

#include "engine/async/task.h"
#include "engine/base/guid.h"
#include "game/libs/prelude.h"

namespace pondero {

// After each won main level, reports the level reached to the backend's level service with the
// install's attribution and this account's coinvale entry offer id. Nothing is retried: a level
// whose post fails is not reported again.
class ProgressLogSender {
 public:
  // Starts the send when the backend is signed in, and does not wait for it.
  static Task<> SendLevelCompleteAsync(int level);
  // All zeros when there is none, or it takes longer than the attribution's bound.
  static Task<Guid> ResolveEntryOfferIdAsync();
  static std::string BackendRequestLine(bool adIdsAllowed);
  static std::string ProgressDiagnostic(const Guid& offerId, int level, bool adIdsAllowed);

 private:
  static Task<> SendAsync(int level);
};

}  // namespace pondero
