#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "game/libs/prelude.h"

namespace pondero {

// Whenever a main level starts, has the levels that come soon fetched in the background.
class RemoteLevelDownloadManager final : public Component {
 public:
  // Level numbers, both ends included.
  struct Window {
    int first = 0, last = 0;
  };

  // The level's block of ten and the next, less the levels that every installation has.
  static std::optional<Window> TryGetPrefetchWindow(int levelNo);
  static void DownloadMainLevels(int levelNo);

  void OnStart() override;
};

}  // namespace pondero
