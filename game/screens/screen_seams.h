#pragma once

#include <optional>

#include "engine/assets/picture.h"
#include "engine/async/task.h"
#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/base/seam.h"
#include "game/libs/prelude.h"

// What the screens ask of optional features. Unwired, each answers "nothing there", and the screens
// hide its buttons.
namespace pondero {

class ISocialSignIn {
 public:
  virtual ~ISocialSignIn() = default;
  virtual bool IsAvailable() { return false; }
  // Empty while no account is linked.
  virtual std::string LinkedProvider() { return {}; }
  virtual Task<> ShowPopupAsync() { return {}; }

  Event<> LinkStateChanged;
};

// How the player shows on the home screen.
struct ProfileBadge {
  Picture avatar;
  Color frameColor;
  std::string displayName;  // empty until the player has chosen one
};

class IPlayerProfile {
 public:
  virtual ~IPlayerProfile() = default;
  virtual bool IsAvailable() { return false; }
  virtual bool IsReady() { return false; }
  // Empty if the profile could not be had.
  virtual Task<std::optional<ProfileBadge>> GetBadgeAsync() { return {}; }
  virtual Task<> ShowProfileEditorAsync() { return {}; }

  Event<> Ready;
  Event<ProfileBadge> ProfileUpdated;
};

class IQuestGameplay {
 public:
  virtual ~IQuestGameplay() = default;
  virtual Task<> SubmitIntentionalQuitWithoutContinueAsync() { return {}; }
};

class INotifications {
 public:
  virtual ~INotifications() = default;
  virtual bool IsAvailable() { return false; }
  virtual bool IsNotificationsAllowed() { return false; }
  // Turning them on asks for the permission first, so they may stay off.
  virtual void ReverseNotificationStatus() {}
  virtual void RequestPermissionAndScheduleNotifications() {}
  // The levels at whose start the player is asked.
  virtual List<int> PermissionLevels() { return {}; }
  virtual int PreNotificationBulbAmount() { return 0; }

  Event<bool> OnNotificationStatusChanged;
};

}  // namespace pondero
