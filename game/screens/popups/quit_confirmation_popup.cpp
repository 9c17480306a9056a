/*
 * Reports the player's answer to the quit question, then either asks the application to quit or
 * hides the popup. All the buttons end in Answer, which sends the event before it acts, so the
 * answer is sent ahead of a quit.
 */
#include "game/screens/popups/quit_confirmation_popup.h"

#include "engine/base/seam.h"
#include "engine/scene/application.h"
#include "game/config/analytics/event_values.h"
#include "game/config/analytics/firebase_event_manager.h"
#include "game/core/services/level_identity.h"

namespace pondero {

REGISTER_COMPONENT(QuitConfirmationPopup);

void QuitConfirmationPopup::OnCreate() {
  PopupBase::OnCreate();
  On(yesButton->onClick, [this] { Answer(true); });
  for (const Ref<Button>& button : {noButton, closeButton, closeButton2})
    On(button->onClick, [this] { Answer(false); });
}

void QuitConfirmationPopup::OnVisibilityChanged(bool isVisible) {
  // A "no" leaves both buttons switched off while the popup hides, so each showing has to switch
  // them on again.
  if (isVisible) yesButton->interactable = noButton->interactable = true;
}

void QuitConfirmationPopup::Answer(bool quits) {
  ICurrentLevel& level = Seam<ICurrentLevel>();
  FirebaseEventManager::SendEvent("c_exit_popup_open",
                                  {{"level_no", EventValues::Level(level.LevelNo())},
                                   {"level_id", level.LevelID()},
                                   {"result", quits ? "yes" : "no"}});
  if (quits) return Application::RequestQuit();
  yesButton->interactable = noButton->interactable = false;
  SetActivationStateAsync(false);
}

}  // namespace pondero
