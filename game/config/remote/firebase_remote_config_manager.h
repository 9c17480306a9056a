#pragma once

#include "engine/async/task.h"
#include "engine/base/event.h"
#include "game/libs/prelude.h"

namespace pondero {

// The game's view of remote configuration: how far it has come, and a retry loop for when the first
// fetch fails. The values themselves are read through FRCController.
class FirebaseRemoteConfigManager {
 public:
  static constexpr int FIRST_FETCH_WAIT_MS = 5000;

  // Once, before the suite starts.
  static void BindToTarvoFirebase();

  static bool IsSafeToRead();           // The suite has started; until then values are defaults.
  static bool IsFirebaseInitialized();  // The first fetch has ended, well or not.
  static bool IsInitialized();          // A fetch has succeeded.

  // Raised once each, with the flags above. A late subscriber is called at once.
  static LatchedEvent<>& OnFirebaseInitialized();
  static LatchedEvent<>& OnInitialized();

  // Ends with the first fetch or after FIRST_FETCH_WAIT_MS, whichever comes first.
  static Task<> WaitForFirstFetchAsync();
  static Task<> FetchDataAsync();
  // Fetches unless a fetch has succeeded, waiting ten seconds at most. Never fails.
  static Task<> InitAsync();
};

}  // namespace pondero
