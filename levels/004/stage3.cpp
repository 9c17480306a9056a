/*
 * Runs a stage where blankets are stacked by snapping and the pile is then dragged to the window.
 * Each snap goes through OnBlanketSnapped, which grows the bottom blanket's collider and raises
 * stackCount. HandleBlanketToWindow reads that count: at three the stage completes, and below that
 * the blankets blow back in and it is a mistake.
 */
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The wind blows one blanket out of the window, or two. Pile up all three.
class Level4Stage3 : public Stage {
  static constexpr int kFullPile = 3;
  // Shared by the flapping, the blowing back and the mistake, so that these stay in step.
  static constexpr float kFlapSeconds = 1.5f;

  Ref<TriggerEmitter> windowTriggerEmitter;
  Ref<Toucher> windowToucher;
  List<Ref<Snapper>> blankets;
  Ref<Character> character;
  Ref<Object> fire, wind, windowGlass;
  Sound windGustFastSFX, shiverWomanColdSFX, flagClothRustleSFX, popSFX, happyWomanLaughSFX,
      forkClankSFX;
  FIELDS(Stage, windowTriggerEmitter, windowToucher, blankets, character, fire, wind, windowGlass,
         windGustFastSFX, shiverWomanColdSFX, flagClothRustleSFX, popSFX, happyWomanLaughSFX,
         forkClankSFX)

  Tween _rattle;

  SoundHandle _windSound, _shiverSound;
  // Starts at one because the bottom blanket needs no snap: the second snap makes it 3.
  int stackCount = 1;

  void Prepare() override { character->PlayAnimation("MotherCold"); }

  void Setup() override {
    _windSound = Play(windGustFastSFX);
    _shiverSound = Play(shiverWomanColdSFX);
    for (const auto& blanket : blankets) {
      // A blanket or a pile let go where nothing takes it wags on its way home.
      RefuseWhenDroppedInVain(*this, blanket->GetDragger());
      On(blanket->onSnapped,
         [this, blanket](Ref<TriggerEmitter> top) { OnBlanketSnapped(top, blanket); });
    }
    On(windowTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (IsDragged(other)) HandleBlanketToWindow(other->GetInParent<Dragger>());
    });
    On(windowToucher->onPress, [this] { Rattle(); });
    PulseFire(0.7f);
  }

  // A tap, or a pull, only rattles what is left of the pane: the hole wants stopping, not
  // touching.
  void Rattle() {
    if (_rattle.IsActive()) return;
    Play(forkClankSFX);
    _rattle = ShakeRotation(windowGlass, 0.35f, 4, {.vibrato = 30});
  }

  void PulseFire(float scale) {
    // The pulse loops forever, so the old one has to go before a new one drives the same scale.
    KillTweens(fire);
    ScaleTo(fire, scale, 1).From(0.8f).SetLoops(kForever, LoopType::Yoyo);
  }

  // The lowest blanket of a pile is the one that is dragged, so its box grows to cover the rest.
  void OnBlanketSnapped(const Ref<TriggerEmitter>& top, const Ref<Snapper>& blanket) {
    const auto pile = GetRootBlanket(blanket)->Get<BoxCollider>();
    const auto added = blanket->Get<BoxCollider>();
    // Boxes spanning -1 to 1 and 0 to 2 join into one 3 wide with its centre at 0.5, and a scale
    // of 1.5 makes the local size 2. Both axes are divided by Scale().x, so the scale must be
    // uniform and not zero.
    const Box both = pile->Bounds().Including(added->Bounds());
    pile->offset = pile->ToLocal(both.Center()).XY();
    pile->SetSize(both.Size() / pile->Scale().x);
    added->SetEnabled(false);
    // One step above the blanket that top belongs to: order 4 below gives 5 here.
    blanket->Get<SortingGroup>()->order = top->Parent()->Get<SortingGroup>()->order + 1;
    if (++stackCount == kFullPile) HandleAllBlanketsStacked();
  }

  void HandleAllBlanketsStacked() {
    Play(popSFX);
    const auto root = GetRootBlanket(blankets[0]);
    root->Get<Sprite>()->order = 50;
    root->Get<Dragger>()->Activate();
  }

  void HandleBlanketToWindow(const Ref<Dragger>& pile) {
    pile->CancelDrag();
    pile->Hide();
    wind->Hide();
    if (stackCount == kFullPile) return HandleStackedBlanketToWindow();
    HandleSingleBlanketToWindow(pile);
  }

  void HandleStackedBlanketToWindow() {
    ShowAllWindowBlankets();
    _windSound.Stop();
    _shiverSound.Stop();
    PulseFire(1);
    WaitAndDo(1, [this] {
      Play(happyWomanLaughSFX);
      character->PlayAnimation("MotherHappy");
    });
    Complete(1);
  }

  void HandleSingleBlanketToWindow(const Ref<Object>& root) {
    Play(flagClothRustleSFX);
    // Listed up front and captured, because the blankets change parents later and the root could
    // no longer lead to them.
    const auto pile = GetAllStackedBlankets(root);
    for (const auto& blanket : pile) {
      const auto stuffed = FindWindowBlanketByName(blanket->Name());
      stuffed->Show();
      Shake(stuffed, kFlapSeconds, 0.1f, {.vibrato = 5});
    }
    WaitAndDo(kFlapSeconds, [this, pile] {
      Play(windGustFastSFX);
      for (const auto& blanket : pile) {
        blanket->SetParent(GetObject());
        ReplaceWith(FindWindowBlanketByName(blanket->Name()), blanket);
        blanket->GetDragger()->ResetPosition();
      }
      wind->Show();
    });
    Mistake(0, kFlapSeconds);
  }

  // Climbs until the parent is this stage's own object, so the blanket must sit somewhere beneath
  // it.
  Ref<Object> GetRootBlanket(Ref<Object> blanket) const {
    while (blanket->Parent() != GetObject()) blanket = blanket->Parent();
    return blanket;
  }

  static List<Ref<Snapper>> GetAllStackedBlankets(const Ref<Object>& root) {
    // The pile is already hidden when this is asked, so inactive objects have to be included.
    return root->GetAllInChildren<Snapper>(Inactive::Include);
  }

  Ref<Object> FindWindowBlanketByName(std::string_view name) const {
    // Names are the only link here: the window needs a child named like each blanket.
    return windowTriggerEmitter->Find(name);
  }

  void ShowAllWindowBlankets() {
    for (const auto& blanket : blankets) FindWindowBlanketByName(blanket->Name())->Show();
  }
};

REGISTER_COMPONENT(Level4Stage3);

}  // namespace pondero
