#include <cmath>

#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// A piece that settles on the nearest tile when it is dropped on the board, and otherwise goes
// home, with a wag if it was let go away from there. The board's middle tile is at the parent's
// origin.
class Level11Bumper : public Actor {
  static constexpr float kAtHome = 0.05f;

  float tileSize = 1;
  int tilesFromMiddle = 2;
  FIELDS(Actor, tileSize, tilesFromMiddle)

  void OnStart() override {
    On(Get<Dragger>()->onDragEnded, [this] {
      const Vec2 tile{std::round(LocalPosition().x / tileSize),
                      std::round(LocalPosition().y / tileSize)};
      if (std::max(std::abs(tile.x), std::abs(tile.y)) > tilesFromMiddle) {
        const Vec2 home = Get<Dragger>()->InitialPosition().XY();
        if (Distance(LocalPosition().XY(), home) > kAtHome) Refuse(GetObject());
        return;
      }
      Get<Dragger>()->CancelResetPositionAnimation();
      LocalMove(this, tile * tileSize, 0.1f);
    });
  }
};

REGISTER_COMPONENT(Level11Bumper);

}  // namespace pondero
