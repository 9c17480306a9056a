#pragma once

#include "engine/render/sprite.h"
#include "engine/text/world_text.h"
#include "game/level/tools/tool.h"

namespace engine {
class Label;
}

namespace pondero {

// Lays objects of the scene over the words of the question that are marked <style="tricky">, so
// that the ordinary tools work on those words.
class TrickyPlaceSetter : public ToolBase {
 public:
  struct TrickyConfigs {
    OptionalRef<WorldText> worldText;  // shows the word
    OptionalRef<Sprite> worldSprite;
    int index = 0;  // of the marked word
    Vec3 sizeMultiplier{1.5f, 1.5f, 1};
    Vec3 offset;
    bool activateAfterPlaced = true;
    bool manipulateTextColor = false;  // keeps its own colour, and does not take the question's
    RECORD_FIELDS(worldText, worldSprite, index, sizeMultiplier, offset, activateAfterPlaced,
                  manipulateTextColor)
  };

  List<TrickyConfigs> trickyConfigs;
  FIELDS(ToolBase, trickyConfigs)

  // Whoever subscribes after the placing is called at once.
  LatchedEvent<> OnPlaced;

  // The one enabled last, for as long as it stays so.
  static Ref<TrickyPlaceSetter> Current();

  // The marked words are counted on from one call to the next.
  void Initialize(const Ref<Label>& question);
  // For the time in which a mistake text takes the question's place.
  void HideTrickyElements();
  void RestoreTrickyElements();

  void OnEnable() override;
  void OnDisable() override;

 private:
  int _wordCount = 0;
  List<Ref<Object>> _hidden;
};

}  // namespace pondero
