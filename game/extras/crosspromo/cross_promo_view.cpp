/*
 * Picks a clip when the view is enabled, waits frame by frame until the player has prepared it,
 * and only then reveals the container, which Update keeps supplied with frames. The chosen game
 * stays in _lastGame, where the click handler finds its store page. Hiding the view raises the
 * _playing count, which calls off a PlayVideo that is still waiting.
 */
#include "game/extras/crosspromo/cross_promo_view.h"

#include "engine/async/wait.h"
#include "engine/base/log.h"
#include "engine/base/seam.h"
#include "engine/base/time.h"
#include "game/config/analytics/firebase_event_manager.h"
#include "game/core/localization/localization.h"
#include "game/extras/crosspromo/cross_promo_controller.h"
#include "game/sdk/ads/adapters/admob/app_open_ad_adapter.h"
#include "platform/links.h"

namespace pondero {

REGISTER_COMPONENT(CrossPromoScript);

void CrossPromoScript::OnCreate() {
  for (const Ref<Button>& button : {downloadButton, playButton}) {
    if (button) On(button->onClick, [this] { OnClicked(); });
  }
}

void CrossPromoScript::OnEnable() {
  videoContainer->Hide();
  CrossPromoController* controller = CrossPromoController::Instance();
  if (!controller) {
    Log::Error(
        "CrossPromoScript --> OnEnable() --> CrossPromoController singleton is not created yet");
  } else if (!controller->IsInitialized()) {
    Log::Error("CrossPromoScript --> OnEnable() --> CrossPromoController is not initialized yet");
  } else {
    PlayVideo();
  }
}

void CrossPromoScript::OnDisable() {
  // Without the new number, a PlayVideo still waiting for the decoder would reveal and start the
  // clip after the view was hidden.
  ++_playing;
  _player.Stop();
}

Task<> CrossPromoScript::PlayVideo() {
  // The first showing takes 1, hiding makes it 2 and the next showing takes 3, so a wait begun as
  // 1 no longer matches and leaves.
  const uint64_t showing = ++_playing;
  _lastGame = CrossPromoController::Instance()->GetVideClipInformation();
  if (!_lastGame) co_return;
  const std::string language = Localization::SelectedLocale().code;
  nameText->SetPlainText(_lastGame->Name);
  buttonPlayText->SetPlainText(CrossPromoPlayText(language));
  // A decoder that gets no further fails the clip, however many frames the game draws meanwhile.
  _player.Prepare(_lastGame->LocalURL);
  while (!_player.IsPrepared()) {
    if (const std::optional<std::string> error = _player.Error()) {
      Log::Warning("The video of {} cannot be played: {}", _lastGame->Name, *error);
      co_return;
    }
    co_await NextFrame();
    if (showing != _playing || !IsAlive()) co_return;
  }
  videoContainer->Show();
  rawImage->overrideImage = _player.Frame(rawImage->GetRect()->Size());
  _player.Play();
  if (isLogFirebaseEvent && !firebaseShowEventName.empty())
    FirebaseEventManager::SendEvent(firebaseShowEventName);
}

void CrossPromoScript::Update() {
  if (!_player.IsPlaying()) return;
  // Unscaled time keeps the clip at its own speed while the game's time is slowed or stopped.
  _player.Advance(Time::UnscaledDelta());
  rawImage->overrideImage = _player.Frame(rawImage->GetRect()->Size());
}

void CrossPromoScript::OnClicked() {
  if (!_lastGame) return;
  const std::optional<std::string> store = _lastGame->AppBundleURL();
  // A game without a package id has no store page, so the click neither sets the safe exit nor
  // sends an event.
  if (!store) return;
  // The player comes back from the store with no app-open ad in the way.
  AppOpenAdAdapter::SetSafeExit();
  Seam<platform::ILinks>().Open(*store);
  if (isLogFirebaseEvent && !firebaseClickEventName.empty())
    FirebaseEventManager::SendEvent(firebaseClickEventName);
}

}  // namespace pondero
