#pragma once

#include <optional>

#include "engine/ui/image.h"
#include "game/libs/prelude.h"

namespace pondero {

// A ring over every thing and spot that a simulated finger holds.
class HoldMarks final : public Component {
 public:
  // Whether a point of the canvas is on what a mark stands for.
  bool MarkAt(Vec2 point) const;

  void OnCreate() override;
  void LateUpdate() override;

 private:
  struct Mark {
    bool isSpot = false;
    Ref<Object> thing;
    Ref<Image> image;
    double bornAt = 0;
    std::optional<double> goneAt;
  };

  void SyncMarks();
  void AddMark(const Ref<Object>& thing, Vec2 position, float side);

  List<Mark> _marks;
};

}  // namespace pondero
