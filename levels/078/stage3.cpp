#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Dip the pen in the inks, which mix on its tip, and draw on the sketchbook. Only the winning mix
// paints the picture; any other colour, or a pot tipped on the page, stains it.
class Level78Stage3 : public Stage {
  struct ColorData {
    std::string colorName;
    Color color;
    bool isWinningColor = false;
    RECORD_FIELDS(colorName, color, isWinningColor)
  };

  Ref<Dragger> penDragger;
  Ref<TriggerEmitter> penTipTrigger;
  Ref<Object> penTip;
  Ref<Renderer> penTipRenderer;
  Ref<Dragger> redInkDragger, yellowInkDragger, blueInkDragger;
  Ref<TriggerEmitter> redInkTrigger, yellowInkTrigger, blueInkTrigger, sketchbookTrigger;
  Ref<Object> sketchbookEmpty, heartPainting, paintStain;
  Ref<Renderer> paintStainRenderer;
  List<ColorData> availableColors;
  Sound brushDipSFX, paintSFX;
  FIELDS(Stage, penDragger, penTipTrigger, penTip, penTipRenderer, redInkDragger, yellowInkDragger,
         blueInkDragger, redInkTrigger, yellowInkTrigger, blueInkTrigger, sketchbookTrigger,
         sketchbookEmpty, heartPainting, paintStain, paintStainRenderer, availableColors,
         brushDipSFX, paintSFX)

  bool _hasRed = false, _hasYellow = false, _hasBlue = false, _penTipOpened = false;
  const ColorData* _currentColorData = nullptr;

  void Prepare() override {
    penTip->Hide();
    sketchbookEmpty->Show();
    heartPainting->Hide();
    paintStain->Hide();
    penTipTrigger->Deactivate();
    for (const auto& dragger : {penDragger, redInkDragger, yellowInkDragger, blueInkDragger})
      dragger->Activate();
  }

  void Setup() override {
    Dip(redInkTrigger, _hasRed);
    Dip(yellowInkTrigger, _hasYellow);
    Dip(blueInkTrigger, _hasBlue);
    On(sketchbookTrigger->onTriggerEnter2D, [this](Ref<Collider> other) { OntoPage(other); });
    for (const auto& pot : {redInkDragger, yellowInkDragger, blueInkDragger}) {
      On(pot->onDragStarted, [pot] { SetOrder(pot, 2); });
      On(pot->onDragEnded, [pot] { SetOrder(pot, 1); });
    }
  }

  static void SetOrder(const Ref<Dragger>& pot, int order) {
    for (const auto& sprite : pot->GetAllInChildren<Sprite>(Inactive::Include))
      sprite->order = order;
  }

  void Dip(Ref<TriggerEmitter> ink, bool& flag) {
    On(ink->onTriggerEnter2D, [this, &flag](Ref<Collider> other) {
      if (other->GetObject() != penTipTrigger->GetObject() || flag) return;
      flag = true;
      Play(brushDipSFX);
      if (!_penTipOpened) {
        penTip->Show();
        penTipTrigger->Activate();
        _penTipOpened = true;
      }
      const auto found = std::ranges::find(availableColors, MixName(), &ColorData::colorName);
      if (found == availableColors.end()) return;
      _currentColorData = &*found;
      penTipRenderer->color = found->color;
    });
  }

  std::string MixName() const {
    std::vector<std::string> names;
    if (_hasRed) names.push_back("Red");
    if (_hasBlue) names.push_back("Blue");
    if (_hasYellow) names.push_back("Yellow");
    // Named in the order red, blue, yellow, as the mixes are.
    std::string mix;
    for (const auto& name : names) mix += (mix.empty() ? "" : "+") + name;
    return mix;
  }

  void OntoPage(Ref<Collider> other) {
    if (other->GetObject() == penTipTrigger->GetObject()) return Paint();
    const std::pair<Ref<Dragger>, const char*> pots[] = {
        {redInkDragger, "Red"}, {yellowInkDragger, "Yellow"}, {blueInkDragger, "Blue"}};
    for (const auto& [pot, name] : pots)
      if (other->GetObject() == pot->GetObject()) return TipOver(pot, name);
  }

  void Paint() {
    // A dry pen leaves no line.
    if (!_currentColorData) return void(Refuse(penDragger->GetObject()));
    Play(paintSFX);
    penDragger->CancelDrag(false);
    if (_currentColorData->isWinningColor) {
      heartPainting->Show();
      Complete(0.5f);
      return;
    }
    CloseEverything();
    penDragger->CancelDrag(false);
    Stain(_currentColorData->color);
  }

  void TipOver(Ref<Dragger> pot, std::string_view name) {
    // Its ink on the page, the pot goes back to the table, rather than hanging where it was let go.
    pot->Deactivate();
    pot->ResetPosition();
    CloseEverything();
    penDragger->Deactivate();
    const auto found = std::ranges::find(availableColors, name, &ColorData::colorName);
    if (found != availableColors.end()) {
      paintStainRenderer->color = found->color;
      paintStain->Show();
    }
    // Everything is shut by now, so the stage must end here, stain or no stain.
    Mistake(1, 1);
  }

  void CloseEverything() {
    for (const auto& area :
         {redInkTrigger, yellowInkTrigger, blueInkTrigger, sketchbookTrigger, penTipTrigger})
      area->Deactivate();
  }

  void Stain(Color color) {
    paintStainRenderer->color = color;
    paintStain->Show();
    Mistake(1, 1);
  }
};

REGISTER_COMPONENT(Level78Stage3);

}  // namespace pondero
