/*
 * Drives the profile editor: filters typing, lets the player pick an avatar and sends both name
 * and avatar to the profile service. OnCreate wires the controls, and Initialize then binds a
 * profile, a service and the callbacks for a showing. Typed characters go through AcceptsCharacter
 * and a changed text through RefreshSaveButton, while a chosen cell ends in SetSelectedAvatar.
 * SaveAsync and CloseWithoutSavingAsync can overlap, so _hasSaved and
 * _hasStartedClosedContinuation settle between them which callback runs.
 */
#include "game/social/profile/player_profile_popup.h"

#include "engine/base/strings.h"
#include "engine/ui/rect.h"
#include "game/screens/offline/no_internet_connection_popup.h"

namespace pondero {

REGISTER_COMPONENT(PlayerProfilePopup);

void PlayerProfilePopup::OnCreate() {
  PopupBase::OnCreate();
  // Read before a warning first moves or shrinks the label; later animations start from these
  // values and return to them.
  _warningInitialPosition = warningText->GetRect()->AnchoredPosition();
  _warningInitialScale = warningText->Scale();
  _hasWarningInitialState = true;
  inputField->characterLimit = PlayerProfileValidator::MaxLength;
  On(inputField->onValueChanged, [this] { RefreshSaveButton(); });
  inputField->acceptsCharacter = [this](std::string_view c) { return AcceptsCharacter(c); };
  On(saveButton->onClick, [this] { SaveAsync(); });
  On(closeButton->onClick, [this] { CloseWithoutSavingAsync(); });
  HideUnsupportedCharacterWarning();
}

void PlayerProfilePopup::OnDisable() {
  PopupBase::OnDisable();
  // Without the flag, a disable that came before OnCreate would give the label a position and
  // scale that were never read from it.
  if (_hasWarningInitialState) HideUnsupportedCharacterWarning();
}

void PlayerProfilePopup::OnDestroy() {
  _warningTween.Kill();
  // The filter captures this, so it is taken off the field before the popup goes.
  if (inputField) inputField->acceptsCharacter = {};
}

void PlayerProfilePopup::Initialize(std::optional<PlayerProfileSnapshot> profile,
                                    std::shared_ptr<IPlayerProfileService> profileService,
                                    ProfileSavedCallback onSavedAsync, bool closeAfterSave,
                                    ProfileClosedCallback onClosedWithoutSavingAsync) {
  // Thrown before a member changes, so a refused call leaves the previous binding as it was.
  if (!profileService) throw ArgumentError("profileService");
  _profileService = std::move(profileService);
  _onSavedAsync = std::move(onSavedAsync);
  _onClosedWithoutSavingAsync = std::move(onClosedWithoutSavingAsync);
  _closeAfterSave = closeAfterSave;
  _isSaving = _hasSaved = _hasStartedClosedContinuation = false;
  // The cells have to exist before SetSelectedAvatar marks one of them below.
  BuildAvatarViews();
  inputField->SetText(profile ? profile->DisplayName() : "");
  SetSelectedAvatar(profile ? profile->AvatarIndex() : 0);
  HideUnsupportedCharacterWarning();
  RefreshSaveButton();
}

// Cells are made as the catalog needs them and kept; spare ones stay hidden.
void PlayerProfilePopup::BuildAvatarViews() {
  const int count = CatalogCount();
  while (_avatarViews.Count() < count) {
    const Ref<Object> cell = avatarViewTemplate.Instantiate(avatarContainer);
    // The count before the push is the new cell's index: the third cell is named
    // "player_avatar_02".
    cell->SetName(PlayerProfileAvatarIds::FromIndex(_avatarViews.Count()));
    _avatarViews.push_back(cell->Get<PlayerProfileAvatarView>());
  }
  for (int i = 0; i < _avatarViews.Count(); ++i) {
    const Ref<PlayerProfileAvatarView>& view = _avatarViews[i];
    view->GetObject()->SetActive(i < count);
    if (i < count) view->Initialize(i, [this](int index) { SetSelectedAvatar(index); });
  }
}

void PlayerProfilePopup::SetSelectedAvatar(int avatarIndex) {
  _selectedAvatarIndex = avatarCatalog ? avatarCatalog->ClampIndex(avatarIndex) : 0;
  for (const Ref<PlayerProfileAvatarView>& view : _avatarViews)
    view->SetSelected(view->AvatarIndex() == _selectedAvatarIndex);
  selectedAvatarDisplay->ApplyAvatarIndex(_selectedAvatarIndex);
}

void PlayerProfilePopup::RefreshSaveButton() {
  saveButton->interactable = !_isSaving && PlayerProfileValidator::IsComplete(inputField->Text());
}

bool PlayerProfilePopup::AcceptsCharacter(std::string_view character) {
  const std::u32string points = CodePoints(character);
  // Code points are counted, so U+015F passes although it takes two bytes in UTF-8. An empty
  // string, or two letters at once, is refused with the warning.
  if (points.size() == 1 && PlayerProfileValidator::ValidateCharacter(points[0]) != U'\0') {
    return true;
  }
  ShowUnsupportedCharacterWarning();
  return false;
}

void PlayerProfilePopup::ShowUnsupportedCharacterWarning() {
  // A second refused character restarts the animation; the old tween would otherwise go on moving
  // and fading the same label.
  _warningTween.Kill();
  const Ref<Rect> rect = warningText->GetRect();
  rect->SetAnchoredPosition(_warningInitialPosition);
  warningText->SetScale(Vec3(0, 0, 0));
  warningText->color.a = 1;
  warningText->SetActive(true);
  _warningTween = Sequence()
                      .Append(ScaleTo(warningText, _warningInitialScale, WarningGrowSeconds))
                      .Join(AnchoredMove(rect, _warningInitialPosition + Vec2(0, WarningRise),
                                         WarningRiseSeconds))
                      .Append(Fade(Ref<Graphic>(warningText), 0, WarningFadeSeconds))
                      .OnComplete([this] {
                        // The tween has ended by itself here, so its handle is dropped and only
                        // the label is reset, with no Kill from inside its own callback.
                        _warningTween = {};
                        ResetWarning();
                      })
                      .SetUnscaled();
}

void PlayerProfilePopup::HideUnsupportedCharacterWarning() {
  _warningTween.Kill();
  ResetWarning();
}

void PlayerProfilePopup::ResetWarning() {
  warningText->GetRect()->SetAnchoredPosition(_warningInitialPosition);
  warningText->SetScale(_warningInitialScale);
  warningText->color.a = 0;
  warningText->SetActive(false);
}

Task<> PlayerProfilePopup::SaveAsync() {
  if (_isSaving || !_profileService) co_return;
  const std::string name = PlayerProfileValidator::SanitizeDisplayName(inputField->Text());
  if (!PlayerProfileValidator::IsComplete(name)) co_return RefreshSaveButton();
  // Set before the first co_await, so a second click during the request returns at the top.
  _isSaving = true;
  RefreshSaveButton();
  // The local pointer keeps this service alive through the request, even if Initialize binds
  // another one meanwhile.
  const auto service = _profileService;
  const PlayerProfileOperationResult result =
      co_await service->UpdateProfileAsync(name, _selectedAvatarIndex);
  if (!result.IsSuccess()) {
    co_await NoInternetConnectionPopup::InitializeAndShowAsync({}, {},
                                                               NoInternetPopupMode::Informational);
  } else {
    // Set before the popup is hidden or the callback awaited, so a close that arrives during
    // either does not count as leaving without saving.
    _hasSaved = true;
    if (_closeAfterSave) co_await SetActivationStateAsync(false);
    // If the player closed the popup while the request ran, the closed callback has already
    // started and this one is skipped. Profile() can be dereferenced because a successful result
    // holds one.
    if (_onSavedAsync && !_hasStartedClosedContinuation) co_await _onSavedAsync(*result.Profile());
  }
  _isSaving = false;
  RefreshSaveButton();
}

Task<> PlayerProfilePopup::CloseWithoutSavingAsync() {
  co_await SetActivationStateAsync(false);
  // Checked after the hiding, since a save may have succeeded while it was awaited.
  if (!_onClosedWithoutSavingAsync || _hasSaved || _hasStartedClosedContinuation) co_return;
  _hasStartedClosedContinuation = true;
  // The button and back handlers do not await this task, so a failure of the callback is logged
  // here instead of being passed on.
  try {
    co_await _onClosedWithoutSavingAsync();
  } catch (const std::exception& error) {
    Log::Error("{0} closed-without-saving continuation failed: {1}", "PlayerProfilePopup",
               ErrorTypeName(error) + ": " + error.what());
  }
}

}  // namespace pondero
