/*
 * Links two drags into the way to win: sauce carried onto cheese sets IsSauced, and sauced cheese
 * carried onto a mouse sets IsMouseFainted; once every mouse has that flag, the stage completes.
 * The net and the cat lead to Mistake instead. Handlers bound in Setup sift the trigger and snap
 * events, then start coroutines that play out the result. Cheese and mice are passed about as list
 * indexes, and the flags in those lists are the state that the routines share. The net and cat
 * routines turn inputs off at once, FeedMouse only for the last mouse.
 */
#include "levels/110/squeak.h"

namespace pondero {

// Mice feast round Pippa. Hot sauce from the cabinet, poured over the cheese, knocks out each mouse
// that eats a spiced piece; the net thrown over a mouse comes back over Pippa, and the cat set on a
// mouse that is still up leaps at Pippa instead.
class Level110Stage4 : public Stage {
 public:
  // The emitter reports what the cheese runs into, while the collider is how the sauce tells which
  // piece it has reached. IsSauced is play state, left out of RECORD_FIELDS.
  struct CheeseInfo {
    Ref<pondero::Dragger> Dragger;
    Ref<pondero::TriggerEmitter> TriggerEmitter;
    Ref<Collider> Collider2D;
    Ref<Sprite> SpriteRenderer;
    bool IsSauced = false;
    RECORD_FIELDS(Dragger, TriggerEmitter, Collider2D, SpriteRenderer)
  };
  // One mouse has two characters, and one is on view at a time: the first gnaws and keels over,
  // the second stands, cheers and throws the net. A routine must therefore swap them before
  // playing an animation of the other.
  struct MouseInfo {
    Ref<pondero::TriggerEmitter> TriggerEmitter;
    Ref<Character> Mouse1AnimatorController, Mouse2AnimatorController;
    bool PlayGnawingAnimation = false;
    // Set as soon as the mouse is fed, not when it has fallen, so no second piece is spent on it
    // meanwhile.
    bool IsMouseFainted = false;
    RECORD_FIELDS(TriggerEmitter, Mouse1AnimatorController, Mouse2AnimatorController,
                  PlayGnawingAnimation)
  };

 private:
  static constexpr auto PIPPA_IDLE_SHOCKED_FLUTE_ANIM_STATE = "PippaIdleShockedFlute";
  static constexpr auto PIPPA_CAT_ATTACK_ANIM_STATE = "PippaCatAttack";
  static constexpr auto PIPPA_HAPPY_ANIM_STATE = "PippaHappy";
  static constexpr auto PIPPA_MOUSETRAP_ON_HEAD_ANIM_STATE = "PippaMousetrapOnHead";
  static constexpr auto CAT_STAND_ATTACK_ANIM_STATE = "CatStandAttack";
  static constexpr auto MOUSE_GNAWING_ANIM_STATE = "MouseGnawing";
  static constexpr auto MOUSE_FAIL_ANIM_STATE = "MouseFail";
  static constexpr auto MOUSE_STAND_HAPPY_ANIM_STATE = "MouseStandHappy";
  static constexpr auto MOUSE_STAND_THROW_NET_ANIM_STATE = "MouseStansThrowNet";
  // Tilts are timed by angle, not by a fixed duration: from upright to 95.26 degrees takes about
  // 0.26 seconds, and a tilt caught halfway returns in half that.
  static constexpr float kTiltDegreesPerSecond = 360;
  // Won, how far she steps back from the mice towards the cabinet (the mouse at her feet rolls a
  // little the other way).
  static constexpr Vec3 kWonStepBack{-0.68f, 0, 0};
  // The offset is added to the cheese's position: cheese at (2, 1, 0) puts the sauce at (2.403,
  // 1.349, 0). The angles are for the picture alone.
  static constexpr Vec3 kPourOffset{0.403f, 0.349f, 0}, kPourAngles{0, 0, 95.26f};

  Sound mouseSqueakSFX, slideWhistleSFX, angryCatSFX, fallCrashSFX, cupboardOpenSFX, potionBrewSFX,
      bonkSFX;
  Ref<Character> _pippaAnimatorController, _catAnimatorController;
  Ref<Toucher> _cabinetToucher;
  Ref<Dragger> _sauceDragger, _catDragger;
  Ref<TriggerEmitter> _sauceTriggerEmitter, _catTriggerEmitter;
  Ref<Snapper> _netSnapper;
  Ref<Object> _cabinetOpen, _netContainer, _catJumpPoint, _crumbs;
  Ref<SortingGroup> _netSortingGroup, _pippaSortingGroup;
  List<CheeseInfo> _cheeseInfos;
  // Order matters here: FeedMouse moves the first entry aside when the stage is won, so that must
  // be the mouse at Pippa's feet.
  List<MouseInfo> _mouseInfos;
  // Tapped, a mouse only squeaks.
  List<Ref<Toucher>> _miceTouchers;
  FIELDS(Stage, mouseSqueakSFX, slideWhistleSFX, angryCatSFX, fallCrashSFX, cupboardOpenSFX,
         potionBrewSFX, bonkSFX, _pippaAnimatorController, _catAnimatorController, _cabinetToucher,
         _sauceDragger, _catDragger, _sauceTriggerEmitter, _catTriggerEmitter, _netSnapper,
         _cabinetOpen, _netContainer, _catJumpPoint, _crumbs, _netSortingGroup, _pippaSortingGroup,
         _cheeseInfos, _mouseInfos, _miceTouchers)

  Tween _sauceRotationTween;
  Vec3 _hotSauceVisualInitialEulerRotation;

  // Only the first child is tilted, so the dragged object keeps its own angles. The picture has to
  // stay child 0.
  Ref<Object> SauceLook() const { return _sauceDragger->GetObject()->Child(0); }

  void Prepare() override {
    _cabinetOpen->Hide();
    // Read before anything tilts the picture, as this is the rest pose that each later tilt
    // returns to.
    _hotSauceVisualInitialEulerRotation = SauceLook()->LocalAngles();
    _pippaSortingGroup->SetEnabled(false);
    _pippaAnimatorController->PlayAnimation(PIPPA_IDLE_SHOCKED_FLUTE_ANIM_STATE);
    for (const auto& mouse : _mouseInfos) {
      // With PlayGnawingAnimation set, the first character is shown gnawing and the second hidden;
      // without it, the second stands cheering and the first is hidden.
      const auto& shown = mouse.PlayGnawingAnimation ? mouse.Mouse1AnimatorController
                                                     : mouse.Mouse2AnimatorController;
      const auto& hidden = mouse.PlayGnawingAnimation ? mouse.Mouse2AnimatorController
                                                      : mouse.Mouse1AnimatorController;
      hidden->Hide();
      shown->Show();
      shown->PlayAnimation(mouse.PlayGnawingAnimation ? MOUSE_GNAWING_ANIM_STATE
                                                      : MOUSE_STAND_HAPPY_ANIM_STATE);
    }
  }

  void Setup() override {
    Play(mouseSqueakSFX);
    SqueakWhenPressed(*this, _miceTouchers, mouseSqueakSFX);
    On(_cabinetToucher->onPress, [this] { OnCabinetTouch(); });
    On(_sauceDragger->onDragEnded, [this] { OnSauceDragEnded(); });
    On(_sauceTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnSauceTriggerEnter2D(other); });
    for (int i = 0; i < _cheeseInfos.Count(); ++i)
      On(_cheeseInfos[i].TriggerEmitter->onTriggerEnter2D,
         [this, i](Ref<Collider> other) { OnAnyCheeseTriggerEnter2D(i, other); });
    On(_netSnapper->onSnapped, [this](Ref<TriggerEmitter> point) { OnNetSnapped(point); });
    On(_catTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnCatTriggerEnter2D(other); });
    RefuseWhenDroppedInVain(*this, _sauceDragger);
    RefuseWhenDroppedInVain(*this, _catDragger);
    RefuseWhenDroppedInVain(*this, _netSnapper->GetDragger());
    for (const auto& cheese : _cheeseInfos) RefuseWhenDroppedInVain(*this, cheese.Dragger);
  }

  // Ends the tilt under way before starting another, so two tweens never pull at the same
  // rotation. The tween is returned so that PourSauce can wait for it, while a drop just lets it
  // run.
  Tween TiltSauce(Vec3 angles) {
    _sauceRotationTween.Kill();
    _sauceRotationTween = LocalRotate(SauceLook(), angles, kTiltDegreesPerSecond).SetSpeedBased();
    return _sauceRotationTween;
  }

  void OnCabinetTouch() {
    _cabinetToucher->Hide();
    Play(cupboardOpenSFX);
    _cabinetOpen->Show();
    // The net leans behind the door that swung open beside it.
    _netSortingGroup->order = 0;
  }

  void OnSauceDragEnded() { TiltSauce(_hotSauceVisualInitialEulerRotation); }

  // A null area matches no mouse, not even one whose own emitter is unset.
  std::optional<int> MouseOf(const Ref<TriggerEmitter>& area) const {
    for (int i = 0; i < _mouseInfos.Count(); ++i) {
      if (area && _mouseInfos[i].TriggerEmitter == area) return i;
    }
    return std::nullopt;
  }
  // Snaps deliver an emitter but trigger events a collider; this turns the second into the first,
  // so both share one search.
  std::optional<int> MouseOf(const Ref<Collider>& other) const {
    return MouseOf(other->Get<TriggerEmitter>());
  }

  // Contact counts only while the sauce is being dragged. A piece already sauced is left alone, so
  // it is never poured over twice.
  void OnSauceTriggerEnter2D(const Ref<Collider>& other) {
    if (!_sauceDragger->IsDragging() || !other->HasTag(Tags::CUSTOM_TAG_1)) return;
    for (int i = 0; i < _cheeseInfos.Count(); ++i) {
      if (_cheeseInfos[i].Collider2D != other) continue;
      if (!_cheeseInfos[i].IsSauced) StartRoutine(PourSauce(i, other->Position()));
      return;
    }
  }

  // Both draggers stay off during the pour, so neither piece can be pulled from under the
  // animation. The record is a copy, good for its references; the flag has to be written through
  // the list.
  Routine PourSauce(int index, Vec3 cheeseAt) {
    const auto cheese = _cheeseInfos[index];
    cheese.Dragger->Deactivate();
    _sauceDragger->Deactivate();
    _sauceDragger->SetPosition(cheeseAt + kPourOffset);
    _sauceRotationTween.Kill();
    // The sauce's own angles are cleared so that the tilt of its child is the whole tilt seen.
    _sauceDragger->SetLocalAngles({});
    co_await TiltSauce(kPourAngles);
    Play(potionBrewSFX);
    co_await Tint(cheese.SpriteRenderer, Color{1, 0.369f, 0.369f, 1}, 0.25f);
    // Set after the tint, so a piece counts as spiced only once it looks red.
    _cheeseInfos[index].IsSauced = true;
    co_await TiltSauce(_hotSauceVisualInitialEulerRotation);
    _sauceRotationTween = {};
    _sauceDragger->Activate();
    _sauceDragger->ResetPosition(true, true);
    cheese.Dragger->Activate();
  }

  // Plain cheese does nothing to a mouse, and a mouse already knocked out uses up no cheese. The
  // empty result is tested before it is used as an index.
  void OnAnyCheeseTriggerEnter2D(int index, const Ref<Collider>& other) {
    const auto& cheese = _cheeseInfos[index];
    if (!cheese.Dragger->IsDragging() || !cheese.IsSauced || !other->HasTag(Tags::CUSTOM_TAG_2))
      return;
    const auto mouse = MouseOf(other);
    if (!mouse || _mouseInfos[*mouse].IsMouseFainted) return;
    StartRoutine(FeedMouse(index, *mouse));
  }

  // Mice may be falling at the same time. If the second of two is fed while the first still falls,
  // both flags are set, so the first to finish its animation passes the check below and completes
  // the stage; IsPlaying() keeps the other from reporting again.
  Routine FeedMouse(int cheese, int index) {
    auto& mouse = _mouseInfos[index];
    mouse.IsMouseFainted = true;
    // The last mouse decides the stage: nothing else may report while it keels over.
    if (std::ranges::all_of(_mouseInfos, &MouseInfo::IsMouseFainted)) DisableInputs();
    _cheeseInfos[cheese].Dragger->Hide();
    // The failing animation belongs to the first character, and this mouse may have been standing
    // as the second.
    mouse.Mouse1AnimatorController->Show();
    mouse.Mouse2AnimatorController->Hide();
    Play(bonkSFX);
    co_await Delay(
        mouse.Mouse1AnimatorController->PlayAnimationAndGetLength(MOUSE_FAIL_ANIM_STATE));
    if (!IsPlaying() || !std::ranges::all_of(_mouseInfos, &MouseInfo::IsMouseFainted)) co_return;
    // The cheese the mice were at is hers again: not a crumb is left on the floor.
    _crumbs->Hide();
    // She steps back from the fire the mice breathe, to where the net leant: a net she never
    // needed, put away.
    _netSnapper->GetObject()->Hide();
    MoveBy(_pippaAnimatorController->GetObject(), kWonStepBack, 0.3f);
    // Minus 0.3 times a step of -0.68 gives 0.204 along +x, against her own move. Neither move is
    // awaited, so both run on while the stage completes.
    MoveBy(_mouseInfos[0].TriggerEmitter->GetObject(), -0.3f * kWonStepBack, 0.3f);
    _pippaAnimatorController->PlayAnimation(PIPPA_HAPPY_ANIM_STATE);
    Complete(0);
  }

  void OnNetSnapped(const Ref<TriggerEmitter>& point) {
    // The condition asks whether a mouse was found, not whether its index is nonzero, so mouse 0
    // counts too.
    if (const auto mouse = MouseOf(point)) StartRoutine(ThrowNetBack(*mouse));
  }

  // Every mouse stands up to cheer once the net is thrown, the fainted ones too.
  Routine ThrowNetBack(int index) {
    DisableInputs();
    const auto& mouse = _mouseInfos[index];
    mouse.Mouse1AnimatorController->Hide();
    mouse.Mouse2AnimatorController->Show();
    const float throwing =
        mouse.Mouse2AnimatorController->PlayAnimationAndGetLength(MOUSE_STAND_THROW_NET_ANIM_STATE);
    Play(slideWhistleSFX);
    // Not awaited: the cheer waits for the throwing animation while the net flies on its own time.
    // If the throw lasted 0.4, the mice would cheer before the net lands at 0.5.
    WaitAndDo(throwing, [this] {
      for (const auto& each : _mouseInfos) {
        if (!each.Mouse2AnimatorController->IsActiveInHierarchy()) {
          each.Mouse1AnimatorController->Hide();
          each.Mouse2AnimatorController->Show();
        }
        each.Mouse2AnimatorController->PlayAnimation(MOUSE_STAND_HAPPY_ANIM_STATE);
      }
    });
    const auto net = _netSnapper->GetObject();
    net->SetLocalAngles({0, 180, 0});
    // Each loop adds a full turn in 0.5, the same time as the flight, so the net turns about once
    // on its way.
    auto spin = LocalRotate(net, Vec3{0, 0, 360}, 0.5f, Turn::Beyond360)
                    .SetRelative()
                    .SetEase(Ease::Linear)
                    .SetLoops(kForever);
    // The net's parent stands at the origin, so the container's world place is its local end.
    co_await LocalMove(net, _netContainer->Position(), 0.5f);
    // The spin loops forever, so it has to be stopped here; left running, it would go on turning
    // the net after its angles are cleared below.
    spin.Kill();
    _pippaAnimatorController->PlayAnimation(PIPPA_MOUSETRAP_ON_HEAD_ANIM_STATE);
    co_await NextFrame();
    net->SetParent(_netContainer, Keep::LocalPose);
    // With its local position and angles at zero, the net sits exactly on the container and
    // follows it from now on.
    net->SetLocalPosition({});
    net->SetLocalAngles({});
    _netSortingGroup->SetEnabled(false);
    Mistake(0, 1);
  }

  // A fainted mouse does not provoke the cat, so it may be carried past those already knocked out.
  void OnCatTriggerEnter2D(const Ref<Collider>& other) {
    if (!_catDragger->IsDragging() || !other->HasTag(Tags::CUSTOM_TAG_2)) return;
    const auto mouse = MouseOf(other);
    if (!mouse || _mouseInfos[*mouse].IsMouseFainted) return;
    StartRoutine(CatLeaps());
  }

  Routine CatLeaps() {
    DisableInputs();
    _catDragger->Deactivate();
    Play(angryCatSFX);
    _catAnimatorController->PlayAnimation(CAT_STAND_ATTACK_ANIM_STATE);
    // The side is taken before the first leap, as that leap brings the cat to Pippa. With her at x
    // 4 and the cat at 1, d is 1: the picture is turned round and the second leap goes 4 further
    // along +x. With the places swapped, d is -1 and the picture stays unturned.
    const float d =
        _pippaAnimatorController->Position().x - _catDragger->Position().x >= 0 ? 1 : -1;
    _catDragger->GetObject()->Child(0)->SetLocalAngles(d > 0 ? Vec3{0, 180, 0} : Vec3{});
    co_await LocalJump(_catDragger, _catJumpPoint->Position(), 1, 1, 0.7f);
    // Off since Prepare, her sorting group is switched on only once the cat has reached her.
    _pippaSortingGroup->SetEnabled(true);
    Play(fallCrashSFX);
    _pippaAnimatorController->PlayAnimation(PIPPA_CAT_ATTACK_ANIM_STATE);
    co_await LocalJump(_catDragger, _catDragger->LocalPosition() + Vec3{4 * d, 0, 0}, 1, 1, 0.7f);
    // All the mice stand up and cheer, including those that had fainted, and only then is the
    // mistake reported.
    for (const auto& mouse : _mouseInfos) {
      mouse.Mouse1AnimatorController->Hide();
      mouse.Mouse2AnimatorController->Show();
      mouse.Mouse2AnimatorController->PlayAnimation(MOUSE_STAND_HAPPY_ANIM_STATE);
    }
    Mistake(0, 1);
  }
};

REGISTER_COMPONENT(Level110Stage4);

}  // namespace pondero
