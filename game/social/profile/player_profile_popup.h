/*
 * Declares the profile editor popup, its scene references and the state of one showing. Initialize
 * comes before the popup is shown; after that the save, close and back signals lead to SaveAsync
 * or CloseWithoutSavingAsync.
 */
#pragma once

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "game/core/ui/popup_base.h"
#include "game/social/profile/player_profile_avatar_view.h"
#include "game/social/profile/player_profile_gate.h"

namespace pondero {

// The profile editor: a name and a choice of avatars. Its file is content/social/profile.yaml.
class PlayerProfilePopup final : public PopupBase {
 public:
  // Growing and rising start together and fading follows the longer of them, so a warning lasts 1
  // + 0.5 = 1.5 seconds.
  static constexpr float WarningGrowSeconds = 0.2f, WarningRiseSeconds = 1, WarningRise = 120,
                         WarningFadeSeconds = 0.5f;

  Ref<TextField> inputField;
  Ref<Button> saveButton, closeButton;
  Ref<Label> warningText;
  // May be unset: the popup then has no active cells and the selected index stays 0.
  AvatarCatalogField avatarCatalog;
  Ref<PlayerProfileAvatarDisplay> selectedAvatarDisplay;
  Ref<Object> avatarContainer;
  Template avatarViewTemplate;
  FIELDS(PopupBase, inputField, saveButton, closeButton, warningText, avatarCatalog,
         selectedAvatarDisplay, avatarContainer, avatarViewTemplate)

  // Binds it for one showing.
  void Initialize(std::optional<PlayerProfileSnapshot> profile,
                  std::shared_ptr<IPlayerProfileService> profileService,
                  ProfileSavedCallback onSavedAsync, bool closeAfterSave,
                  ProfileClosedCallback onClosedWithoutSavingAsync = {});
  Task<> SaveAsync();
  Task<> CloseWithoutSavingAsync();

  // Already clamped by the catalog; SaveAsync sends this value.
  int SelectedAvatarIndex() const { return _selectedAvatarIndex; }
  // Includes the hidden spare cells, so it can be longer than the catalog.
  const List<Ref<PlayerProfileAvatarView>>& AvatarViews() const { return _avatarViews; }

  void OnCreate() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnBackButtonSignalReceived() override { CloseWithoutSavingAsync(); }

 private:
  void BuildAvatarViews();
  void SetSelectedAvatar(int avatarIndex);
  void RefreshSaveButton();
  bool AcceptsCharacter(std::string_view character);
  void ShowUnsupportedCharacterWarning();
  void HideUnsupportedCharacterWarning();
  void ResetWarning();
  int CatalogCount() const { return avatarCatalog ? avatarCatalog->AvatarCount() : 0; }

  // A cell's position here is also its avatar index.
  List<Ref<PlayerProfileAvatarView>> _avatarViews;
  // Null until Initialize; SaveAsync does nothing while it is.
  std::shared_ptr<IPlayerProfileService> _profileService;
  ProfileSavedCallback _onSavedAsync;
  ProfileClosedCallback _onClosedWithoutSavingAsync;
  // Apart from _closeAfterSave, which the caller chooses, Initialize clears these flags for the
  // next showing.
  bool _closeAfterSave = true, _isSaving = false, _hasSaved = false,
       _hasStartedClosedContinuation = false;
  int _selectedAvatarIndex = 0;
  Tween _warningTween;
  Vec2 _warningInitialPosition;
  Vec3 _warningInitialScale;
  // Tells OnDisable whether the two values above have been read from the label.
  bool _hasWarningInitialState = false;
};

}  // namespace pondero
