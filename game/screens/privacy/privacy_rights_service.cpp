/*
 * Connects the privacy popups to the SDK and turns its answers into state they can show. Current
 * picks the service, From takes a snapshot of it, and DeleteAccountRequest runs a deletion from
 * Idle through Deleting to Done or Failed.
 */
#include "game/screens/privacy/privacy_rights_service.h"

#include "engine/base/guid.h"
#include "engine/base/seam.h"
#include "game/config/remote/frc_controller.h"
#include "game/sdk/privacy/tarvo_privacy.h"

namespace pondero {
namespace {

class TarvoPrivacyRightsService final : public IPrivacyRightsService {
 public:
  std::optional<std::string> UserId() override { return TarvoPrivacy::UserId(); }
  bool IsDeleteAccountEnabled() override {
    return FRCController::PrivacyDeleteAccountEnabled.Value();
  }
  void CopyUserId() override { TarvoPrivacy::CopyUserIdToClipboard(); }
  Task<bool> DeleteMyDataAsync() override { return TarvoPrivacy::DeleteMyDataAsync(); }
  void RestartApp() override { TarvoPrivacy::RestartApp(); }
};

}  // namespace

IPrivacyRightsService& PrivacyRightsServices::Current() {
  // Checked on each call, so a service wired later is used from the next call on.
  if (IsWired<IPrivacyRightsService>()) return Seam<IPrivacyRightsService>();
  return Global<TarvoPrivacyRightsService>();
}

PrivacyRightsState PrivacyRightsState::From(IPrivacyRightsService& service) {
  std::optional<std::string> id = service.UserId();
  if (id && (id->empty() || Guid::Parse(*id) == Guid())) id.reset();
  return {std::move(id), service.IsDeleteAccountEnabled()};
}

Task<DeleteAccountRequest::Status> DeleteAccountRequest::SubmitAsync() {
  // Only Idle and Failed start a run. During a deletion, or after it is done, the caller gets the
  // task already held, so two calls share one deletion.
  if (ButtonsInteractable()) _running = RunAsync();
  return _running;
}

Task<DeleteAccountRequest::Status> DeleteAccountRequest::RunAsync() {
  _current = Status::Deleting;
  // Stays false if the call throws, so an exception ends in Failed just as a refusal does.
  bool isDeleted = false;
  try {
    isDeleted = co_await PrivacyRightsServices::Current().DeleteMyDataAsync();
  } catch (const std::exception& error) {
    Log::Warning("[PrivacyRights] The deletion request threw, so it counts as not recorded: {0}",
                 error.what());
  }
  _current = isDeleted ? Status::Done : Status::Failed;
  co_return _current;
}

}  // namespace pondero
