/*
 * Drives the manual's pages, the counter and the explosion for the stages built on this class. One
 * page shows at a time, chosen by currentBookPage. The countdown and the explosion both check that
 * the stage is still being played, so a late timer changes nothing after the end.
 */
#include "levels/008/bomb_stage.h"

#include "levels/kit/gags.h"

namespace pondero {

void Level8BombStage::Prepare() {
  for (const auto& page : bookSwiper->Children())
    page->SetActive(page->SiblingIndex() == currentBookPage);
  ShowCounter(kFullCounter);
}

void Level8BombStage::TurnPage() {
  // At the last page there is nothing more to read.
  if (currentBookPage + 1 >= bookSwiper->ChildCount()) return void(Refuse(bookSwiper));
  Play(bookPageTurnSFX);
  bookSwiper->Child(currentBookPage)->Hide();
  bookSwiper->Child(++currentBookPage)->Show();
}

void Level8BombStage::ShowCounter(int seconds) { bombCounterText->text = std::to_string(seconds); }

Routine Level8BombStage::CountDown() {
  for (int seconds = kFullCounter; seconds > 0; --seconds) {
    co_await Delay(1);
    if (!IsPlaying()) co_return;
    ShowCounter(seconds);
  }
  Explode();
}

void Level8BombStage::Explode() {
  if (!IsPlaying()) return;
  DeactivateTools();
  Mistake(1, 1.1f);
  Play(bombExplosionSFX);
  Sequence()
      .Append(ScaleTo(explosion, explosionRef, 0.4f))
      .Call([this] { bomb->Hide(); })
      .Wait(0.2f)
      .Append(ScaleTo(explosion, 0, 0.2f));
}

TweenSequence Level8BombStage::Tip(const Ref<Dragger>& bottle, const Ref<Object>& pose) {
  bottle->Deactivate();
  // A bottle still sliding home would otherwise be pulled two ways by that animation and the move
  // below.
  bottle->CancelResetPositionAnimation();
  // Returned unfinished so that callers can await it or append to it; the tipping itself lasts 0.7
  // seconds.
  return Sequence().Append(Move(bottle, pose, 0.2f)).Wait(0.2f).Append(Rotate(bottle, pose, 0.3f));
}

void Level8BombStage::ShowCut(const Ref<Object>& wire) {
  // Hides the wire's own sprite but not its object, since the halves are its children.
  wire->Get<Sprite>()->SetEnabled(false);
  for (const auto& half : wire->Children()) half->Get<Sprite>()->SetEnabled(true);
}

}  // namespace pondero
