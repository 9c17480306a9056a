#pragma once

#include <optional>
#include <string>

#include "engine/async/task.h"
#include "engine/base/owner.h"
#include "game/libs/prelude.h"

namespace pondero {

// All that the privacy popups know of the privacy services.
class IPrivacyRightsService {
 public:
  virtual ~IPrivacyRightsService() = default;
  virtual std::optional<std::string> UserId() = 0;
  virtual bool IsDeleteAccountEnabled() = 0;
  virtual void CopyUserId() = 0;
  // True when the deletion went through.
  virtual Task<bool> DeleteMyDataAsync() = 0;
  virtual void RestartApp() = 0;
};

namespace PrivacyRightsServices {
// The SDK's, unless another has been wired.
IPrivacyRightsService& Current();
}  // namespace PrivacyRightsServices

struct PrivacyRightsState {
  std::optional<std::string> PlayerId;
  bool ShowDeleteRow = false;

  // An empty id, or the all-zero one, is no id.
  static PrivacyRightsState From(IPrivacyRightsService& service);
  bool CanCopy() const { return PlayerId.has_value(); }
};

// One deletion: it runs once at a time, may be tried again after a failure, and is done for good.
class DeleteAccountRequest final : public Owner {
 public:
  enum class Status { Idle, Deleting, Failed, Done };

  Status Current() const { return _current; }
  bool ButtonsInteractable() const { return _current == Status::Idle || ShowError(); }
  bool ShowError() const { return _current == Status::Failed; }
  Task<Status> SubmitAsync();

 private:
  Task<Status> RunAsync();

  Status _current = Status::Idle;
  Task<Status> _running;
};

}  // namespace pondero
