#include <map>

#include "engine/base/log.h"
#include "levels/045/agent_stage.h"

namespace pondero {

// Four columns to the flag, and the agent climbs one box at a time. Boxes fall to the bottom of
// the column they are let go over; only a box with nothing on it can be taken.
class Level45Stage1 : public Level45AgentStage {
  static constexpr auto AGENT_IDLE = "AgentIdle", AGENT_JUMP = "AgentJump";
  static constexpr auto AGENT_SUCCESS = "AgentFlag", AGENT_MISTAKE = "AgentFalls";
  static constexpr int GRID_WIDTH = 4, GRID_HEIGHT = 4;

  using Cell = std::pair<int, int>;

  List<Ref<Dragger>> boxes;
  Ref<Object> flag, gridContainer;
  float gridCellSize = 1;
  Sound boingShortSFX, bonkSFX, thudWoodSFX, retroWinSFX;
  FIELDS(Level45AgentStage, boxes, flag, gridContainer, gridCellSize, boingShortSFX, bonkSFX,
         thudWoodSFX, retroWinSFX)

  std::map<Cell, Ref<Object>> _gridOccupancy;
  Vec2 _gridOrigin;
  Tween _jumpSequence;

 public:
  static bool IsValidGridPosition(Cell cell) {
    return cell.first >= 0 && cell.first < GRID_WIDTH && cell.second >= 0 &&
           cell.second < GRID_HEIGHT;
  }

 private:
  void Prepare() override { agent->PlayAnimation(AGENT_IDLE); }

  void Setup() override {
    _gridOrigin = {gridContainer->Position().x, gridContainer->Position().y};
    _gridOccupancy.clear();
    for (auto box : boxes) {
      box->autoResetPositionOnRelease = false;
      box->UpdateAutoResetPosition();
      const Cell cell = WorldToGrid(box->Position());
      if (IsValidGridPosition(cell)) _gridOccupancy[cell] = box->GetObject();
      On(box->onDragStarted, [this, box] { Lift(box); });
      On(box->onDragEnded, [this, box] { OnBoxDropped(box); });
    }
    On(agent->Get<Toucher>()->onPress, [this] { Run(); });
    UpdateBoxDraggability();
  }

  // Halves go to the even neighbour, as the grid has always rounded them.
  Cell WorldToGrid(Vec3 world) const {
    return {static_cast<int>(std::nearbyint((world.x - _gridOrigin.x) / gridCellSize)),
            static_cast<int>(std::nearbyint((world.y - _gridOrigin.y) / gridCellSize))};
  }

  Vec3 GridToWorld(Cell cell) const {
    return {_gridOrigin.x + gridCellSize * cell.first, _gridOrigin.y + gridCellSize * cell.second,
            0};
  }

  int FindLowestEmptyPosition(int column) const {
    for (int row = 0; row < GRID_HEIGHT; ++row) {
      if (!_gridOccupancy.contains({column, row})) return row;
    }
    return GRID_HEIGHT - 1;
  }

  int ColumnHeight(int column) const {
    int height = 0;
    while (height < GRID_HEIGHT && _gridOccupancy.contains({column, height})) ++height;
    return height;
  }

  void RemoveFromGrid(const Ref<Object>& box) {
    std::erase_if(_gridOccupancy, [&](const auto& entry) { return entry.second == box; });
  }

  bool IsBoxAbove(const Ref<Object>& box) const {
    for (const auto& [cell, occupant] : _gridOccupancy) {
      if (occupant == box) return _gridOccupancy.contains({cell.first, cell.second + 1});
    }
    return false;
  }

  void UpdateBoxDraggability() {
    for (auto box : boxes) IsBoxAbove(box->GetObject()) ? box->Deactivate() : box->Activate();
  }

  void Lift(const Ref<Dragger>& box) {
    RemoveFromGrid(box->GetObject());
    UpdateBoxDraggability();
    Play(thudWoodSFX);
  }

  // Over a column, however high or low it is let go, a box falls to the bottom of that column.
  void OnBoxDropped(Ref<Dragger> box) {
    const Cell cell = WorldToGrid(box->Position());
    if (cell.first < 0 || cell.first >= GRID_WIDTH) {
      const auto parent = box->Parent();
      const Vec3 home = parent ? parent->ToWorld(box->InitialPosition()) : box->InitialPosition();
      const Cell homeCell = WorldToGrid(home);
      if (IsValidGridPosition(homeCell)) _gridOccupancy[homeCell] = box->GetObject();
      box->ResetPosition();
      UpdateBoxDraggability();
      return;
    }
    const Cell landing{cell.first, FindLowestEmptyPosition(cell.first)};
    _gridOccupancy[landing] = box->GetObject();
    // What it falls onto is held fast under it at once, not only once it has landed: else the top
    // box, taken away meanwhile, would leave it hanging over the gap.
    UpdateBoxDraggability();
    const auto parent = box->Parent();
    const Vec3 world = GridToWorld(landing);
    LocalMove(box, parent ? parent->ToLocal(world) : world, 0.25f)
        .SetEase(Ease::OutBounce)
        .OnComplete([this, box] {
          box->UpdateAutoResetPosition();
          UpdateBoxDraggability();
        });
  }

  // Climbing down is free; a rise of two boxes or more ends the path.
  std::vector<int> CalculateJumpPath() const {
    std::vector<int> path;
    int previous = 0;
    for (int column = 0; column < GRID_WIDTH; ++column) {
      const int height = ColumnHeight(column);
      if (height - previous >= 2) {
        Log::Info("Jump {0} failed: need to jump {1} boxes", column + 1, height - previous);
        break;
      }
      path.push_back(height);
      previous = height;
    }
    return path;
  }

  void Run() {
    DisableInputs();
    agent->Get<Toucher>()->Deactivate();
    const auto path = CalculateJumpPath();
    auto run = Sequence();
    for (size_t i = 0; i < path.size(); ++i) {
      run.Call([this] {
        agent->PlayAnimation(AGENT_JUMP);
        Play(boingShortSFX);
      });
      run.Append(LocalJump(agent, InAgentSpace(GridToWorld({static_cast<int>(i), path[i]})), 0.5f,
                           1, 0.5f));
    }
    if (path.size() == GRID_WIDTH) {
      run.Call([this] { agent->PlayAnimation(AGENT_JUMP); })
          .Append(LocalJump(agent, InAgentSpace(flag->Position()), 0.5f, 1, 0.5f))
          .Join(Rotate(agent, flag->Angles(), 0.5f))
          .OnComplete([this] {
            agent->PlayAnimation(AGENT_SUCCESS);
            Play(retroWinSFX);
            Complete(0);
          });
    } else {
      const int n = static_cast<int>(path.size());
      const int height = n == 0 ? 0 : path.back();
      const Vec3 ahead = InAgentSpace(GridToWorld({n, height}));
      const Vec3 here =
          n == 0 ? InAgentSpace(GridToWorld({0, 0})) : InAgentSpace(GridToWorld({n - 1, height}));
      run.Call([this] {
           agent->PlayAnimation(AGENT_JUMP);
           Play(bonkSFX);
         })
          .Append(LocalMove(agent, Vec3{ahead.x - gridCellSize / 2, here.y + gridCellSize, here.z},
                            0.25f)
                      .SetLoops(2, LoopType::Yoyo))
          .Call([this] { agent->PlayAnimation(AGENT_MISTAKE); })
          .Wait(0.5f)
          .OnComplete([this] { Mistake(0, 0); });
    }
    _jumpSequence = run;
  }
};

REGISTER_COMPONENT(Level45Stage1);

}  // namespace pondero
