/*
 * Runs the stage from snaps, each bound in Setup to a handler that starts a coroutine to play out
 * the result. The flute's routine marches the mice into their hole and ends in Complete; the cat's
 * carries it to Pippa and ends in Mistake; a trap's handler looks up the mouse it landed on and
 * passes the work to ThrowTrapBack. The flute and cat routines turn inputs off before their first
 * wait, so no second drag starts while they play. Prepare sets the looks that are swapped later:
 * the sleeping cat on view, the standing cat and each mouse's second character hidden.
 */
#include "levels/110/squeak.h"
#include "levels/110/trap_throw.h"

namespace pondero {

// Mice in Pippa's kitchen. The flute in the drawer, given to Pippa, plays them out of her way; the
// sleeping cat only leaps scared into her arms, and a trap on a mouse comes back onto her head.
class Level110Stage1 : public Level110TrapThrowStage {
 public:
  // The emitter tells which mouse a trap snapped to, and it is also the object that marches and is
  // hidden at the end. The second character starts hidden; both are handed to ThrowTrapBack.
  struct MouseInfo {
    // The type is qualified because the member takes the same name, which would hide the type
    // inside the struct.
    Ref<pondero::TriggerEmitter> TriggerEmitter;
    Ref<Character> Mouse1AnimatorController, Mouse2AnimatorController;
    // Read as a local position, so the point must share the mouse's parent space for the march to
    // end on it.
    Ref<Object> MoveTargetPoint;
    RECORD_FIELDS(TriggerEmitter, Mouse1AnimatorController, Mouse2AnimatorController,
                  MoveTargetPoint)
  };

 private:
  static constexpr auto PIPPA_IDLE_SHOCKED_FLUTE_ANIM_STATE = "PippaIdleShockedFlute";
  static constexpr auto PIPPA_HOLD_CAT_ANIM_STATE = "PippaHoldCat";
  static constexpr auto PIPPA_PLAY_FLUTE_ANIM_STATE = "PippaPlayFlute";
  static constexpr auto CAT_SLEEPING_ANIM_STATE = "CatSleeping";
  static constexpr auto CAT_STAND_SCARED_ANIM_STATE = "CatStandScared";
  static constexpr auto MOUSE_IDLE_ANIM_STATE = "MouseIdle";

  Sound mouseSqueakSFX, angryCatSFX, slideWhistleSFX, fluteSFX;
  Ref<Character> _pippaAnimatorController, _catLyingAnimationController,
      _catStandingAnimationController;
  Ref<Toucher> _drawerToucher;
  Ref<Snapper> _fluteSnapper, _catSnapper, _mouseTrap1Snapper, _mouseTrap2Snapper;
  Ref<Object> _drawerClosed, _drawerOpened;
  Ref<Object> _catContainer, _mouseTrapContainer;
  Ref<SortingGroup> _pippaHeadSortingGroup, _catSortingGroup;
  List<MouseInfo> _mouseInfos;
  // Tapped, a mouse only squeaks.
  List<Ref<Toucher>> _miceTouchers;
  // What is left to see of the mice once they are in their hole.
  Ref<Object> _tailInHole;
  FIELDS(Level110TrapThrowStage, mouseSqueakSFX, angryCatSFX, slideWhistleSFX, fluteSFX,
         _pippaAnimatorController, _catLyingAnimationController, _catStandingAnimationController,
         _drawerToucher, _fluteSnapper, _catSnapper, _mouseTrap1Snapper, _mouseTrap2Snapper,
         _drawerClosed, _drawerOpened, _catContainer, _mouseTrapContainer, _pippaHeadSortingGroup,
         _catSortingGroup, _mouseInfos, _miceTouchers, _tailInHole)

  void Prepare() override {
    _catStandingAnimationController->Hide();
    _drawerClosed->Show();
    _drawerOpened->Hide();
    _pippaHeadSortingGroup->SetEnabled(false);
    _pippaAnimatorController->PlayAnimation(PIPPA_IDLE_SHOCKED_FLUTE_ANIM_STATE);
    _catLyingAnimationController->PlayAnimation(CAT_SLEEPING_ANIM_STATE);
    for (auto& mouse : _mouseInfos) {
      mouse.Mouse1AnimatorController->PlayAnimation(MOUSE_IDLE_ANIM_STATE);
      mouse.Mouse2AnimatorController->Hide();
    }
  }

  void Setup() override {
    Play(mouseSqueakSFX);
    SqueakWhenPressed(*this, _miceTouchers, mouseSqueakSFX);
    On(_drawerToucher->onPress, [this] { OnDrawerTouch(); });
    On(_fluteSnapper->onSnapped, [this] { StartRoutine(OnFluteSnapped()); });
    On(_catSnapper->onSnapped, [this] { StartRoutine(OnCatSnapped()); });
    for (const auto& trap : {_mouseTrap1Snapper, _mouseTrap2Snapper}) {
      // The trap is captured by value: the braced list and the loop's reference into it are gone
      // by the time a snap calls this.
      On(trap->onSnapped,
         [this, trap](Ref<TriggerEmitter> point) { OnAnyMouseTrapSnapped(trap, point); });
      RefuseWhenDroppedInVain(*this, trap->GetDragger());
    }
    RefuseWhenDroppedInVain(*this, _fluteSnapper->GetDragger());
    RefuseWhenDroppedInVain(*this, _catSnapper->GetDragger());
  }

  void OnDrawerTouch() {
    // With the toucher off first, the drawer opens once and stays open.
    _drawerToucher->Deactivate();
    _drawerClosed->Hide();
    _drawerOpened->Show();
  }

  Routine OnFluteSnapped() {
    DisableInputs();
    _fluteSnapper->Hide();
    Play(fluteSFX);
    _pippaAnimatorController->PlayAnimation(PIPPA_PLAY_FLUTE_ANIM_STATE);
    co_await Delay(0.5f);
    // Joined moves start together, so the march lasts 1 however many mice there are; played one
    // after another, two mice would take 2.
    auto march = Sequence();
    for (const auto& mouse : _mouseInfos)
      march =
          march.Join(LocalMove(mouse.TriggerEmitter, mouse.MoveTargetPoint->LocalPosition(), 1));
    co_await march;
    // Led into their hole, the mice are gone: only the last one's tail still sticks out of it.
    for (const auto& mouse : _mouseInfos) mouse.TriggerEmitter->GetObject()->Hide();
    _tailInHole->Show();
    Complete(1);
  }

  Routine OnCatSnapped() {
    DisableInputs();
    _catSnapper->GetDragger()->Deactivate();
    _catLyingAnimationController->Hide();
    _catStandingAnimationController->Show();
    Play(angryCatSFX);
    // The cat's own order is kept aside, since 100 is meant only for the shake and the leap; it
    // goes back once the cat has landed.
    const int order = _catSortingGroup->order;
    _catSortingGroup->order = 100;
    _catStandingAnimationController->PlayAnimation(CAT_STAND_SCARED_ANIM_STATE);
    co_await Shake(_catStandingAnimationController, 0.5f, 0.5f, {.vibrato = 50, .randomness = 90});
    // The cat's parent stands at the origin, so the container's world place is its local end.
    co_await LocalMove(_catSnapper, _catContainer->Position(), 0.25f);
    _catSortingGroup->order = order;
    // Off since Prepare: her head is sorted by itself only now that the cat is in her arms.
    _pippaHeadSortingGroup->SetEnabled(true);
    _pippaAnimatorController->PlayAnimation(PIPPA_HOLD_CAT_ANIM_STATE);
    _catSnapper->SetLocalAngles({0, 180, 5});
    // A frame passes so that the hold pose has begun before the cat is hung on the container.
    co_await NextFrame();
    _catSnapper->SetParent(_catContainer);
    Mistake(0, 1);
  }

  // Serves both traps: the snap point is compared with each mouse's emitter, and the first match
  // starts a single throw. A point that belongs to no mouse starts nothing.
  void OnAnyMouseTrapSnapped(const Ref<Snapper>& trap, const Ref<TriggerEmitter>& point) {
    for (const auto& mouse : _mouseInfos) {
      if (mouse.TriggerEmitter != point) continue;
      StartRoutine(ThrowTrapBack(trap, mouse.Mouse1AnimatorController,
                                 mouse.Mouse2AnimatorController, _pippaAnimatorController,
                                 slideWhistleSFX, _mouseTrapContainer));
      return;
    }
  }
};

REGISTER_COMPONENT(Level110Stage1);

}  // namespace pondero
