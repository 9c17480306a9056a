#include <fstream>
#include <map>

#include "engine/base/time.h"
#include "engine/render/screenshot.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "game/level/level_controller.h"
#include "tools/play/command.h"
#include "tools/play/covered.h"
#include "tools/play/player.h"

namespace pondero::play {
namespace {

// Photographs each stage as it begins, and each report while its gag plays and when it is over.
class Film final : public Component {
 public:
  std::filesystem::path folder;

  void OnCreate() override {
    On(LevelStageBase::OnReported, [this](int stageNo, std::optional<int> mistakeNo) {
      const std::string outcome = mistakeNo ? fmt::format("mistake{}", *mistakeNo) : "won";
      std::string name = fmt::format("stage{}-{}", stageNo, outcome);
      // A script may make one mistake several times, each with the lives left at that moment.
      if (const int seen = ++_reportsSeen[name]; seen > 1) name += fmt::format("-try{}", seen);
      StartRoutine(FollowReport(std::move(name)));
    });
  }

  void OnEndOfFrame() override {
    const auto level = FindComponent<LevelController>();
    if (!level || level->CurrentStageNo() == 0) return;
    if (level->CurrentStage()->CurrentState() == StageState::Inactive) return;
    const int stageNo = level->CurrentStageNo();
    if (std::exchange(_lastStageNo, stageNo) != stageNo) Shoot(fmt::format("start{}", stageNo));
  }

 private:
  Routine FollowReport(std::string name) {
    const auto level = FindComponent<LevelController>();
    const auto mark = [level] {
      return level->successIcon->IsActiveSelf() ? level->successIcon : level->wrongIcon;
    };
    const auto isMarked = [=] { return !level || mark()->IsActiveSelf(); };
    const double midway = Time::Now() + 0.7;
    co_await WaitUntil([&] { return isMarked() || Time::Now() > midway; });
    if (!isMarked()) Shoot(name + "-a");
    co_await WaitUntil(isMarked);
    co_await Delay(0.6);
    if (!level) co_return;
    // The mark would hide what is to be looked at; where it stood, and over what, goes in a list.
    const Ref<Sprite> sprite = mark()->Get<Sprite>();
    Shoot("mark-" + name);
    NoteMark(name, *level, sprite->Bounds());
    sprite->forcedOff = true;
    Shoot(name + "-b");
    sprite->forcedOff = false;
  }

  void Shoot(const std::string& name) const { Screenshot().SavePng(folder / (name + ".png")); }

  // A line for the mark, then one for each shown thing of the stage that its box reaches over, with
  // the share of that thing's box that it covers.
  void NoteMark(const std::string& name, const LevelController& level, const Box& mark) const {
    std::ofstream marks(folder / "marks.txt", std::ios::app);
    marks << fmt::format("{} {:.2f} {:.2f} {:.2f} {:.2f}\n", name, mark.min.x, mark.min.y,
                         mark.max.x, mark.max.y);
    for (const auto& [renderer, share] : CoveredBy(mark, *level.CurrentStage()))
      marks << fmt::format("  {} {:.2f}\n", renderer->Path(), share);
  }

  int _lastStageNo = 0;
  std::map<std::string, int> _reportsSeen;
};

const CommandTable kFilm{
    {"film FOLDER",
     [](Player&, const Arguments& arguments) {
       Object::Create("Film", PersistentScene())->Add<Film>()->folder = arguments[0];
     },
     Command::Needs::Nothing},
};

}  // namespace
}  // namespace pondero::play
