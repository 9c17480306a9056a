#pragma once

#include "engine/async/task.h"
#include "engine/base/json.h"
#include "engine/base/time_span.h"
#include "game/libs/prelude.h"

namespace pondero {

// Registers the SDK's defaults with the suite, and tells how its fetches went.
class FirebaseRemoteConfigAdapter {
 public:
  Task<> InitializeAsync();                         // Logs a failure and passes it on.
  Task<bool> FetchAsync(TimeSpan cacheExpiration);  // Fetches and activates; never throws.
  bool IsInitialized() const { return _isInitialized; }
  void Dispose() { _isInitialized = false; }

  // A host's extra defaults by key. The registration takes them over and empties this.
  Json additionalParameters = Json::Object();

 private:
  void MergeAdditionalParameters(Json& defaults) const;

  bool _isInitialized = false;
};

}  // namespace pondero
