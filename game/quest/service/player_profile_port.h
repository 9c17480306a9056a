#pragma once

#include <optional>
#include <string>

#include "engine/assets/picture.h"
#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/base/seam.h"
#include "game/libs/prelude.h"

// What the quest needs of the player's public profile: the name and avatar it shows for the
// player, the editor that a player without a name is sent to first, and the avatar pictures.
// app/wiring joins it to the profile; unwired, no profile can be read and no run starts.
namespace pondero {

struct ZibboQuestProfileView {
  std::string DisplayName;
  int AvatarIndex = 0;
  bool IsComplete = false;  // A name of more than two visible characters.
};

struct ZibboQuestProfileReadResult {
  bool IsSuccess = false;
  std::optional<ZibboQuestProfileView> Profile;
};

enum class ZibboQuestProfileGateState {
  Ready = 0,
  EditorShown = 1,
  BlockedByUnavailableProfile = 2
};

class IZibboQuestPlayerProfile {
 public:
  virtual ~IZibboQuestPlayerProfile() = default;
  virtual Task<ZibboQuestProfileReadResult> GetProfileAsync(CancellationToken token) {
    return CompletedTask(ZibboQuestProfileReadResult{});
  }
  // Ready with a complete profile; otherwise opens the editor, which runs `afterSave` once a name
  // is saved (closing first when asked), or tells that the profile cannot be read.
  virtual Task<ZibboQuestProfileGateState> RequireCompletedProfileAsync(AsyncFn<> afterSave,
                                                                        bool closeAfterSave) {
    return CompletedTask(ZibboQuestProfileGateState::BlockedByUnavailableProfile);
  }
  virtual Task<> CloseProfileEditorAsync() { return {}; }
  // The avatar catalogue of the profile.
  virtual int AvatarCount() { return 0; }
  virtual Picture AvatarPicture(int avatarIndex) { return {}; }
  virtual std::optional<Color> AvatarFrameColor(int avatarIndex) { return std::nullopt; }
  int ClampAvatarIndex(int avatarIndex) {
    return std::clamp(avatarIndex, 0, std::max(0, AvatarCount() - 1));
  }

  // After a change of the profile has been stored.
  Event<ZibboQuestProfileView> ProfileUpdated;
};

}  // namespace pondero
