/*
 * Keeps the way each bat was last sent apart from its flight, so the answer rests on the record
 * and not on where the bats happen to be. Prepare fills the lists that Setup hooks up. A swipe
 * goes through BatMove, which records the direction and starts the flight; OnEdge restarts the
 * flight from the far side and leaves the record alone. The rope compares the records with the
 * fixed answer and ends in Complete or in BatsFall.
 */
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Five bats hang about a locked door that shows, in their colours, the way each must go. A swipe
// sends a bat flying, round past the edges of the view and in again; the rope checks where each
// was last sent, and opens the door or brings them all down.
class Level107Stage3 : public Stage {
  static constexpr auto kHover = "fly";
  static constexpr float kSameSquared = 1e-10f;

  Sound batFallSFX, batSwishSFX, doorOpenSFX;
  Ref<Swiper> greenBat, blueBat, redBat, yellowBat, purpleBat, rope;
  Ref<TriggerEmitter> leftEdge, topEdge, bottomEdge, rightEdge;
  Ref<Object> ropeUp, ropeDown, doorClosed, doorOpen, ground;
  // Units a second in flight; falling bats go by twice this. Durations are divided by it, so it
  // must not be zero.
  float speed = 5;
  FIELDS(Stage, batFallSFX, batSwishSFX, doorOpenSFX, greenBat, blueBat, redBat, yellowBat,
         purpleBat, rope, leftEdge, topEdge, bottomEdge, rightEdge, ropeUp, ropeDown, doorClosed,
         doorOpen, ground, speed)

  List<Ref<Swiper>> bats;
  List<Ref<TriggerEmitter>> edges;
  // The way each bat was last sent; one never swiped has none.
  std::vector<std::pair<Ref<Swiper>, Vec2>> batDirections;

  void Prepare() override {
    bats = {greenBat, blueBat, redBat, yellowBat, purpleBat};
    edges = {leftEdge, topEdge, bottomEdge, rightEdge};
    for (const auto& bat : bats) {
      const auto body = bat->GetObject()->Child(0);
      // Hovering moves the body and wings, not the bat itself, which BatMove and OnEdge move. The
      // shared id lets BatsFall stop every hover with one call.
      const auto hover = [this](const Ref<Object>& part, float rise) {
        LocalMoveBy(part, Vec3{0, rise, 0}, 0.5f)
            .SetEase(Ease::InOutSine)
            .SetLoops(kForever, LoopType::Yoyo)
            .SetId(kHover);
      };
      hover(body, 0.03f);
      hover(body->Find("bat_wing_01"), 0.06f);
      hover(body->Find("bat_wing_02"), 0.06f);
    }
  }

  void Setup() override {
    for (const auto& bat : bats) {
      // The scene must list each bat's swipe options in this order: up, left, down, right.
      On(bat->swipeOptions[0].onSwiped, [this, bat] { BatMoveTop(bat); });
      On(bat->swipeOptions[1].onSwiped, [this, bat] { BatMoveLeft(bat); });
      On(bat->swipeOptions[2].onSwiped, [this, bat] { BatMoveBottom(bat); });
      On(bat->swipeOptions[3].onSwiped, [this, bat] { BatMoveRight(bat); });
    }
    for (const auto& edge : edges)
      On(edge->onTriggerEnter2D, [this, edge](Ref<Collider> other) { OnEdge(edge, other); });
    On(rope->swipeOptions[0].onSwiped, [this] { RopeSwiped(); });
    // The locked door only rattles at a tap.
    if (const auto door = doorClosed->Get<Toucher>())
      On(door->onClick, [this] { Refuse(doorClosed); });
  }

  void BatMoveTop(const Ref<Swiper>& bat) { BatMove(bat, Vec2(0, 1)); }
  void BatMoveLeft(const Ref<Swiper>& bat) { BatMove(bat, Vec2(-1, 0)); }
  void BatMoveBottom(const Ref<Swiper>& bat) { BatMove(bat, Vec2(0, -1)); }
  void BatMoveRight(const Ref<Swiper>& bat) { BatMove(bat, Vec2(1, 0)); }

  void BatMove(const Ref<Swiper>& bat, Vec2 direction) {
    KillTweens(bat);
    Play(batSwishSFX);
    // One entry a bat: a new swipe overwrites the old. Sent left and then down, a bat counts as
    // sent down only.
    const auto sent = std::ranges::find(batDirections, bat, &std::pair<Ref<Swiper>, Vec2>::first);
    if (sent != batDirections.end())
      sent->second = direction;
    else
      batDirections.emplace_back(bat, direction);
    const auto at = bat->Position();
    // Ten units in the swiped direction; at a speed of 5 that takes 2 seconds, unless an edge or
    // another swipe cuts it short.
    LocalMove(bat, Vec3{at.x + 10 * direction.x, at.y + 10 * direction.y, at.z}, 10 / speed);
  }

  // A bat that flies out at one edge comes in again at the other and crosses to where it left.
  void OnEdge(const Ref<TriggerEmitter>& edge, const Ref<Collider>& other) {
    const auto bat = other->GetObject();
    KillTweens(bat);
    const auto p = bat->Position();
    const auto q = GetOppositePosition(bat, edge);
    bat->SetLocalPosition(q);
    // Timing by distance keeps the pace of the swipe. Leaving at x = 6 and coming in at x = -5, a
    // bat has 11 units to cross, 2.2 seconds at a speed of 5.
    const float distance = Vec2(p.x - q.x, p.y - q.y).Length();
    LocalMove(bat, p, distance / speed);
  }

  Vec3 GetOppositePosition(const Ref<Object>& bat, const Ref<TriggerEmitter>& edge) const {
    const auto at = bat->Position();
    // The bat comes in one unit inside the far edge and keeps its place along the other axis.
    if (edge == leftEdge) return {rightEdge->Position().x - 1, at.y, 0};
    if (edge == rightEdge) return {leftEdge->Position().x + 1, at.y, 0};
    if (edge == topEdge) return {at.x, bottomEdge->Position().y + 1, 0};
    if (edge == bottomEdge) return {at.x, topEdge->Position().y - 1, 0};
    return {};
  }

  bool IsSentTo(const Ref<Swiper>& bat, Vec2 direction) const {
    const auto found = std::ranges::find(batDirections, bat, &std::pair<Ref<Swiper>, Vec2>::first);
    if (found == batDirections.end()) return false;
    const Vec2 off = found->second - direction;
    // Equal directions differ by 0, those at right angles by 2 and opposite ones by 4 when
    // squared, so the tiny limit only forgives rounding.
    return off.LengthSquared() < kSameSquared;
  }

  void RopeSwiped() {
    ropeUp->Hide();
    ropeDown->Show();
    // A bat never swiped has no record and fails its test, so all five must have been sent before
    // the door can open.
    if (IsSentTo(greenBat, Vec2(0, -1)) && IsSentTo(blueBat, Vec2(0, -1)) &&
        IsSentTo(redBat, Vec2(1, 0)) && IsSentTo(yellowBat, Vec2(0, 1)) &&
        IsSentTo(purpleBat, Vec2(-1, 0))) {
      Play(doorOpenSFX);
      doorClosed->Hide();
      doorOpen->Show();
      Complete(0);
      return;
    }
    BatsFall();
  }

  void BatsFall() {
    // Edges go first: a bat falling through a live one would be sent round again by OnEdge.
    for (const auto& edge : edges) edge->Deactivate();
    KillTweensById(kHover);
    for (const auto& bat : bats) {
      KillTweens(bat);
      const auto at = bat->Position();
      const float h = ground->Position().y + Random::Range(-0.2f, 0.2f);
      const float angle = static_cast<float>(Random::Range(-160, 160));
      if (at.y > h) {
        // Sideways distance counts in the time though the bat drops straight down, so bats further
        // from the ground's centre land later. With 3 units aside and 4 down, the distance is 5,
        // which takes 0.5 seconds at a speed of 5.
        const float distance = Vec2(ground->Position().x - at.x, h - at.y).Length();
        const float seconds = distance / (2 * speed);
        LocalMoveY(bat, h, seconds);
        LocalRotate(bat, Vec3{0, 0, angle}, seconds);
      } else {
        // A bat already at or below its landing height has nothing to land on, so it drops ten
        // units further.
        LocalMove(bat, Vec3{at.x, at.y - 10, at.z}, 10 / (2 * speed));
        LocalRotate(bat, Vec3{0, 0, angle}, Random::Range(0.5f, 1.0f));
      }
      const auto body = bat->GetObject()->Child(0);
      body->Child(0)->Hide();
      body->Child(1)->Show();
      body->Find("bat_mouth_01")->SetScale(Vec3{1, -1, 1});
    }
    Play(batFallSFX);
    Mistake(0, 0);
  }
};

REGISTER_COMPONENT(Level107Stage3);

}  // namespace pondero
