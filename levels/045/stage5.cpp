#include "levels/045/agent_stage.h"

namespace pondero {

// The platform breaks under his jump. Two ramps under it turn his fall: one on top sends him to a
// side, the other at that side sends him back over the mattress.
class Level45Stage5 : public Level45AgentStage {
  static constexpr auto AGENT_IDLE = "AgentIdle", AGENT_JUMP = "AgentJump";
  static constexpr auto AGENT_HURT = "AgentHurt", AGENT_SUCCESS = "AgentSuccess";

  Ref<Object> mainPlatform;
  Ref<Snapper> rightTriangle, leftTriangle;
  Ref<TriggerEmitter> topSnapPoint, rightSnapPoint, leftSnapPoint;
  List<Ref<Object>> fallPoints;
  Sound boingShortSFX, crateBreakWoodSFX, maleWorriedScaredSFX, yeahMaleCoolSFX;
  FIELDS(Level45AgentStage, mainPlatform, rightTriangle, leftTriangle, topSnapPoint, rightSnapPoint,
         leftSnapPoint, fallPoints, boingShortSFX, crateBreakWoodSFX, maleWorriedScaredSFX,
         yeahMaleCoolSFX)

  // Which triangle stands on which point.
  std::vector<std::pair<Ref<TriggerEmitter>, Ref<Snapper>>> _placementData;
  Vec3 _rightStart, _leftStart;

  void Prepare() override { agent->PlayAnimation(AGENT_IDLE); }

  void Setup() override {
    _rightStart = rightTriangle->LocalPosition();
    _leftStart = leftTriangle->LocalPosition();
    for (auto triangle : {rightTriangle, leftTriangle}) {
      On(triangle->onSnapped,
         [this, triangle](Ref<TriggerEmitter> point) { Place(triangle, point); });
    }
    On(agent->Get<Toucher>()->onPress, [this] { Jump(); });
  }

  Ref<Snapper> TriangleOn(const Ref<TriggerEmitter>& point) const {
    for (const auto& [place, triangle] : _placementData) {
      if (place == point) return triangle;
    }
    return {};
  }

  void Place(const Ref<Snapper>& triangle, const Ref<TriggerEmitter>& point) {
    std::erase_if(_placementData, [&](const auto& entry) { return entry.second == triangle; });
    if (auto other = TriangleOn(point)) {
      // Only one fits a place: the one there goes home.
      auto otherDragger = other->GetDragger();
      otherDragger->UpdateAutoResetPosition(other == rightTriangle ? _rightStart : _leftStart);
      otherDragger->ResetPosition();
      for (auto& entry : _placementData) {
        if (entry.first == point) entry.second = triangle;
      }
    } else {
      _placementData.emplace_back(point, triangle);
    }
    triangle->GetDragger()->UpdateAutoResetPosition();
  }

  struct Fall {
    std::vector<int> path;
    bool wins = false;
  };

  Fall ChooseFall() const {
    const auto top = TriangleOn(topSnapPoint);
    if (!top) return {{0}, false};
    if (top == rightTriangle) {
      return TriangleOn(rightSnapPoint) == leftTriangle ? Fall{{3, 4, 5}, true}
                                                        : Fall{{3, 2}, false};
    }
    return TriangleOn(leftSnapPoint) == rightTriangle ? Fall{{4, 3, 5}, true} : Fall{{4, 1}, false};
  }

  void Jump() {
    DisableInputs();
    const Fall fall = ChooseFall();
    agent->Get<Toucher>()->Deactivate();
    agent->PlayAnimation(AGENT_JUMP);
    Play(boingShortSFX);
    LocalJump(agent, agent->LocalPosition(), 0.5f, 1, 1).OnComplete([this, fall] {
      Break();
      FallAlong(fall);
    });
  }

  // The pieces of the plank fall and stay where they land, the middle one on the spikes, the
  // others on the floor clear of the mattress, so that what broke is still seen.
  void Break() {
    constexpr float kFloor = -2.9f, kSpikes = -0.12f, kSpread = 3.6f;
    mainPlatform->Get<Sprite>()->SetEnabled(false);
    for (auto piece : mainPlatform->Children()) {
      piece->Show();
      const float side = piece->LocalPosition().x;
      Move(piece, Vec3{side * kSpread, side == 0 ? kSpikes : kFloor, 0}, 0.6f)
          .SetEase(Ease::InQuad);
      Rotate(piece, Random::Range(-60.f, 60.f), 0.6f);
    }
    agent->PlayAnimation(AGENT_HURT);
    Play(crateBreakWoodSFX);
  }

  // Each leg takes its distance from where he started, over three units a second.
  void FallAlong(const Fall& fall) {
    const Vec3 start = agent->Position();
    auto drop = Sequence();
    for (int index : fall.path) {
      const auto point = fallPoints[index];
      const Vec3 offset = point->Position() - start;
      const float seconds = Vec2{offset.x, offset.y}.Length() / 3;
      drop.Append(Move(agent, point->Position(), seconds).SetEase(Ease::Linear))
          .Join(Rotate(agent, point->Angles(), seconds / 2));
    }
    drop.SetEase(Ease::Linear).OnComplete([this, wins = fall.wins] {
      if (wins) {
        agent->PlayAnimation(AGENT_SUCCESS);
        Play(yeahMaleCoolSFX);
        Complete(0);
      } else {
        Play(maleWorriedScaredSFX);
        Mistake(0, 0);
      }
    });
  }
};

REGISTER_COMPONENT(Level45Stage5);

}  // namespace pondero
