/*
 * Shows a door's hint on a shared board when it is clicked, and plays out one of four endings when
 * Selka is dragged into a door. CheckDoor turns the door's tag into a number, and GoThrough builds
 * a single sequence: an opening common to the doors, then the steps for that number. The doors are
 * driven through their children by index, so they must share one layout. Door 3 completes the
 * stage and the others end in a mistake.
 */
#include "engine/text/world_text.h"
#include "game/core/localization/font_localizer.h"
#include "levels/kit/gags.h"

namespace pondero {

// Four doors, and a sign over each that says what waits behind it. Only one of them is harmless
// by now: the chocolate guard dog has had a week in the sun.
class Level63Stage2 : public Stage {
  Ref<Character> selkaAnimator;
  Ref<TriggerEmitter> selkaTriggerEmitter;
  Ref<Object> vampire, vampireEndRef;
  List<Ref<Toucher>> doorHints;
  // Matched to doorHints by index, so there must be at least as many strings as hints.
  List<LocalizedString> doorHintLocalizedStrings;
  Ref<Sprite> board;
  Ref<WorldText> boardText;
  Sound hintPopupSFX, doorOpenSFX, selkaWalkSFX, vampireAppearSFX, selkaFrozenSFX, selkaBurnSFX;
  FIELDS(Stage, selkaAnimator, selkaTriggerEmitter, vampire, vampireEndRef, doorHints,
         doorHintLocalizedStrings, board, boardText, hintPopupSFX, doorOpenSFX, selkaWalkSFX,
         vampireAppearSFX, selkaFrozenSFX, selkaBurnSFX)

  List<std::string> _doorHintTexts;
  Tween _boardTextAnimation;

  void Prepare() override { selkaAnimator->PlayAnimation("SelkaIdle"); }

  void Setup() override {
    RefuseWhenDroppedInVain(*this, selkaTriggerEmitter->Get<Dragger>());
    On(selkaTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) { CheckDoor(other); });
    for (const auto& hint : doorHintLocalizedStrings) _doorHintTexts.push_back(hint.Get());
    for (size_t i = 0; i < doorHints.size(); ++i) {
      // Each handler holds its own copy of the text and does not depend on the list afterwards.
      On(doorHints[i]->onClick, [this, text = _doorHintTexts[i]] { ShowHint(text); });
    }
  }

  void ShowHint(const std::string& text) {
    Play(hintPopupSFX);
    ShowTranslation(boardText->GetObject(), text);
    // The board is shared, so an earlier hint's sequence is killed first; otherwise its fade-out
    // would hide the new text. A full showing lasts 0.3 + 1 + 0.3 = 1.6 seconds.
    _boardTextAnimation.Kill();
    _boardTextAnimation = Sequence()
                              .Append(Fade(board, 1, 0.3f))
                              .Join(Fade(boardText, 1, 0.3f))
                              .Wait(1)
                              .Append(Fade(board, 0, 0.3f))
                              .Join(Fade(boardText, 0, 0.3f));
  }

  void CheckDoor(const Ref<Collider>& other) {
    // She enters a door only while she is held, not when she touches one in any other way.
    if (!selkaTriggerEmitter->Get<Dragger>()->IsDragging()) return;
    for (int door = 1; door <= 4; ++door) {
      if (other->HasTag(fmt::format("CustomTag{}", door))) {
        GoThrough(other->GetObject(), door);
        return;
      }
    }
  }

  // Her size within a door, whose scale she takes on: small enough to fit its frame.
  static constexpr float kInDoor = 0.75f, kCheering = 0.6f;

  // Moves Selka onto one of the door's spots.
  Tween MoveTo(const Ref<Object>& door, int spot, float seconds) {
    // As a child of the spot she has only to reach its origin, wherever the door stands.
    selkaAnimator->SetParent(door->Child(spot));
    return LocalMove(selkaAnimator, Vec3{}, seconds);
  }

  // Children 5 and 6 are swapped as the door opens, child 0 is shown behind it, and 1, 2 and 3 are
  // spots for her to stand on. The door is captured by value because the steps run after this call
  // has returned.
  void GoThrough(Ref<Object> door, int number) {
    DisableInputs();
    selkaAnimator->Get<Dragger>()->Deactivate();
    // Tweens started inside a Call run beside the sequence, which does not wait for them, so each
    // Wait has to cover their length. The opening takes 0.2 + 0.3 + 1.2 + 0.5 = 2.2 seconds.
    auto walk =
        Sequence()
            .Call([this, door] {
              door->Child(5)->Hide();
              door->Child(6)->Show();
              MoveTo(door, 1, 0.2f);
              ScaleTo(selkaAnimator, Vec3{kInDoor, kInDoor, 1}, 0.2f);
            })
            .Wait(0.2f)
            .Call([this, door, number] {
              if (number == 2 || number == 4) Play(doorOpenSFX);
              door->Child(0)->Show();
              if (number == 2) {
                vampire->Show();
                Play(vampireAppearSFX);
              }
            })
            .Wait(0.3f)
            .Call([this, door, number] {
              if (number == 2 || number == 4) Play(selkaWalkSFX);
              selkaAnimator->PlayAnimation("SelkaWalk");
              selkaAnimator->SetParent(door->Child(2));
              auto step = Sequence();
              // Doors 1 and 3 mirror her with an x scale of -0.75, door 4 keeps 0.75, and door 2
              // leaves her as she is. The tween is so short that she turns before she walks.
              if (number != 2)
                step.Append(ScaleX(selkaAnimator, number == 4 ? kInDoor : -kInDoor, 0.001f));
              step.Append(LocalMove(selkaAnimator, Vec3{}, 1.2f));
            })
            .Wait(1.2f)
            .Wait(0.5f);
    // The endings are added to the same sequence, so they begin after the opening. The three bad
    // ones each take 1.1 seconds, which puts the mistake at 3.3 seconds from the start.
    switch (number) {
      case 1:
        walk.Call([this, door] {
              Play(selkaBurnSFX);
              selkaAnimator->PlayAnimation("SelkaBurn");
              MoveTo(door, 3, 0.7f);
            })
            .Wait(0.7f)
            .Wait(0.4f)
            .Call([this] { Mistake(1); });
        break;
      case 2:
        walk.Call([this, door] {
              selkaAnimator->PlayAnimation("SelkaBitten");
              MoveTo(door, 3, 0.7f);
              LocalMove(vampire, vampireEndRef->LocalPosition(), 0.7f);
            })
            .Wait(0.7f)
            .Wait(0.4f)
            .Call([this] { Mistake(1); });
        break;
      case 3:
        // Out in the light, she turns round glad of it, a step further out so that her raised
        // arms and ponytail stay within the doorway.
        walk.Call([this] {
          selkaAnimator->PlayAnimation("SelkaOut");
          // The x scale stays negative, as it was for the walk through this door, so she shrinks
          // from 0.75 to 0.6 without flipping on the way.
          ScaleTo(selkaAnimator, Vec3{-kCheering, kCheering, 1}, 0.3f);
          Complete(1);
        });
        break;
      default:
        walk.Call([this, door] {
              Play(selkaFrozenSFX);
              selkaAnimator->PlayAnimation("SelkaFrozen");
              MoveTo(door, 1, 0.3f);
            })
            .Wait(0.3f)
            .Call([this, door] { MoveTo(door, 3, 0.4f); })
            .Wait(0.4f)
            .Wait(0.4f)
            .Call([this] { Mistake(1); });
    }
  }
};

REGISTER_COMPONENT(Level63Stage2);

}  // namespace pondero
