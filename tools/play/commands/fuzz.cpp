#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <random>

#include "engine/base/strings.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/input/picking.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/application.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "game/core/services/level_identity.h"
#include "game/desktop/device/pc_mouse_input.h"
#include "game/level/level_controller.h"
#include "game/level/level_manager.h"
#include "game/level/stage/level_stage_base.h"
#include "game/level/stage/resting_places.h"
#include "game/level/tools/dragger.h"
#include "game/level/tools/toucher.h"
#include "tools/play/await_input.h"
#include "tools/play/button_detours.h"
#include "tools/play/command.h"
#include "tools/play/detour_forms.h"
#include "tools/play/detour_looks.h"
#include "tools/play/detours.h"
#include "tools/play/look_check.h"
#include "tools/play/outcome_pictures.h"
#include "tools/play/played_on.h"
#include "tools/play/player.h"
#include "tools/play/pulled_press.h"
#include "tools/play/scopes.h"
#include "tools/play/script_text.h"
#include "tools/play/settled_picture.h"
#include "tools/play/stage_solution.h"
#include "tools/play/stage_things.h"
#include "tools/play/stage_tries.h"
#include "tools/play/target.h"
#include "tools/play/target_moved.h"
#include "tools/play/unseen_check.h"

namespace pondero::play {
namespace {

constexpr int kTries = 40;
constexpr std::string_view kAllDetours = "abcdefghijklmnopqrstuvwxyzTWX", kNoDetours = "-";
constexpr double kReadySeconds = 30;
// The share of a thing's touch area that must lie on the card for it to be seen and taken.
constexpr float kLeastOnCard = 0.5f;
// How long, and how still, a thing must lie to be at rest.
constexpr double kRestSeconds = 0.3;
constexpr float kRestTolerance = 0.01f;
// Of the machine's time since the game was left, in which what leaving ended may still report.
constexpr double kAwayGrace = 0.25;

// Beyond the slide home, for what it sets off to play out.
constexpr double kAfterSlideSeconds = 0.5;
// How long a stage that took a detour's press or drag as its gesture may take to report.
constexpr double kTakenSeconds = 10;
// How long a thing is held over its target, waiting for the stage to show it or switch it on.
constexpr double kHeldOverSeconds = 8;
// How long a thing kept on its target while the stage is busy lies there before it is taken again.
constexpr double kKeptSeconds = 0.2;
// How long a thing held as the stage is decided is held once the result shows.
constexpr double kResultSeconds = 1;
// How long a carry is held on over its target for the stage to show that it took it.
constexpr double kHeldOnSeconds = 0.3;
// How far beyond a thing's touch area a press that slid off it comes to rest.
constexpr float kSlidOffMargin = 0.3f;
// How far a thing taken where it lies is moved, and back, before it is let go there.
constexpr float kWobble = 0.08f;
// How long the stage is left to play out what the try's first lines set off before a thing is
// taken where it lies.
constexpr double kLookSettleSeconds = 1;
// How long after a look a thing is looked at again, to tell what moves on by itself.
constexpr double kLookAgainSeconds = 0.25;
bool IsUnderDraggable(const Ref<Object>& object) {
  const Hit hit = Pick(Camera::Main()->WorldToScreen(object->Position().XY()));
  for (Ref<Object> above = hit.object; above; above = above->Parent()) {
    if (above != object && IsDraggableNow(above)) return true;
  }
  return false;
}

float Area(const Box& box) { return box.IsEmpty() ? 0 : box.Width() * box.Height(); }

// Of its touch area: a character's feet may stand below the edge while the rest of it is seen.
float ShareOnCard(const Ref<Object>& object, const Box& card) {
  float area = 0, onCard = 0;
  for (const Ref<Collider>& collider : object->GetAll<Collider>()) {
    if (!collider->IsEnabled()) continue;
    area += Area(collider->Bounds());
    onCard += Area(collider->Bounds().Intersection(card));
  }
  // What is larger than the card, as scenery that scrolls, need only fill it.
  return area > 0 ? onCard / std::min(area, Area(card)) : 1;
}

// Where a thing that slides home when let go is at home now, in the world.
std::optional<Vec2> HomeOf(const Ref<Object>& object) {
  const Ref<Dragger> dragger = object->Get<Dragger>();
  if (!dragger || !dragger->autoResetPositionOnRelease) return {};
  const Vec3 home = dragger->InitialPosition();
  const Ref<Object> parent = object->Parent();
  return (dragger->autoResetSpace == Dragger::Space::Local && parent ? parent->ToWorld(home) : home)
      .XY();
}

// A thing of a carry that the stage has switched off for now, uncovered where it lies: what a
// press there before it can be taken should take once it can be.
struct Waiting {
  Ref<Dragger> dragger;
  Box body;
  Vec2 place;
};
Waiting WaitingToBeTaken(const Ref<Object>& thing) {
  const Ref<Dragger> dragger = thing ? thing->Get<Dragger>() : Ref<Dragger>();
  if (!dragger || !thing->IsActiveInHierarchy() || dragger->IsActive())
    throw Failure("no such moment");
  const std::optional<Box> body = BodyOf(thing);
  if (!body) throw Failure("it has no touch area");
  const Vec2 place = PlaceOf(thing);
  const Hit hit = Pick(Camera::Main()->WorldToScreen(place));
  if (!hit.object || !hit.object->IsInside(thing)) throw Failure("it is covered");
  return {dragger, *body, place};
}

std::string LevelID(int levelNo) { return fmt::format("{}{}", kMainLevelIDPrefix, levelNo); }

// Tries one stage over and over, and keeps what broke one of the rules that every stage holds.
class StageFuzzer : public Owner {
  // The first try whose first report was a mistake, the lines that it played, and its gesture
  // that made the mistake.
  struct Mistaking {
    StageTry tried;
    std::vector<std::string> played;
    size_t deciding = 0;
  };

 public:
  StageFuzzer(Player& player, int levelNo, int stageNo, unsigned seed)
      : _player(player),
        _levelNo(levelNo),
        _stageNo(stageNo),
        _solution(LoadStageSolution(levelNo, stageNo)),
        _random(seed * 1000 + static_cast<unsigned>(levelNo * 10 + stageNo)) {
    On(LevelStageBase::OnReported, [this](int reporter, std::optional<int> mistakeNo) {
      const std::string outcome = mistakeNo ? fmt::format("mistake {}", *mistakeNo) : "complete";
      // What leaving ends at once, as a drag that it drops, may report as the game goes.
      if (Application::IsPaused() && Time::Unscaled() - _awaySince > kAwayGrace)
        _away.push_back(
            fmt::format("stage {} reported {} while the game was away", reporter, outcome));
      if (_isDecided) {
        _seconds.push_back(fmt::format("stage {} reported {} too", reporter, outcome));
      } else {
        Decide(!mistakeNo);
        _settled.Decide(!mistakeNo, MoverOf(_lastPressed));
      }
      _isDecided = true;
      _outcomes.push_back(outcome);
      _linesAtReport = _linesPlayed;
      if (_outcomes.size() == 1) _linesAtFirstReport = _linesPlayed;
    });
    On(Application::OnPauseChanged(), [this](bool isAway) {
      if (isAway) _awaySince = Time::Unscaled();
    });
    On(Input::onPressed, [this](const Ref<Object>& pressed) { _lastPressed = pressed; });
    // The attempt is over once the player can go on, or the level is over.
    On(player.onFrameEnd, [this] {
      if (_marks) _pictures.Add(_marks->Look(), _linesPlayed);
      if (_linesPlayed != _line) {
        _line = _linesPlayed;
        _lineBegan = _player.FrameCount() - 1;
      }
      for (SettledPicture::Amiss& amiss : _settled.Look())
        _settledFinds.push_back({std::move(amiss), _line, _player.FrameCount() - _lineBegan});
      const bool isOver = (IsStagePlayable() && !IsInputBlocked()) || !IsIn(LevelID(_levelNo));
      if (_isDecided && isOver) {
        _isDecided = false;
        BeginAttempt();
      }
    });
  }

  void Try(int index) {
    try {
      TryAt(index);
    } catch (const LoggedFault& fault) {
      // As the stage began again after the try before.
      Find(_lastTry, _lastTry.lines, fault.what());
      _isDisturbed = true;
    }
  }

  void TryAt(int index) {
    Ready();
    if (index == 0) CheckUnseen();
    const StageView view = LookAt(RunningStage());
    const StageTry tried = MakeStageTry(view, _solution, index, _random);
    _lastTry = tried;
    _looksBefore = _looksAtStart;
    _lookLine = 0;
    const std::vector<std::string> played = Play(tried.lines, tried);
    try {
      if (_outcomes.empty() && !_isFaulty) CheckResting(view, tried);
    } catch (const LoggedFault& fault) {
      _isFaulty = true;
      Find(tried, tried.lines, fault.what());
    }
    if (!tried.plainer.empty() && _outcomes == std::vector<std::string>{"complete"})
      return CheckPlainer(tried);
    // The first try whose first report was a mistake, for a thing to be held as it makes it.
    if (!_mistaking && !_isFaulty && !_outcomes.empty() && _outcomes.front() != "complete")
      _mistaking = Mistaking{tried, played, DecidingLine(played, _linesAtFirstReport)};
    // What the try played after a report is a try at the stage as it begins again.
    const bool endedInMistake = !_outcomes.empty() && _outcomes.back() != "complete" &&
                                _linesAtReport + 1 >= tried.lines.size();
    _isDisturbed = !endedInMistake;
    if (!endedInMistake || _isFaulty) return;
    // The stage begins again after a mistake, and its own solution must still win it.
    std::vector<std::string> again = played;
    again.push_back("# the stage begins again");
    Ready();
    StageTry solving{tried.kind + ", then the solution", again};
    for (const Line& line : _solution.lines) solving.lines.push_back(Text(line));
    Solve(solving, "after the mistake, solve.play no longer wins the stage");
  }

  // The try won: on the stage as it begins again, the plainer gesture must win it too.
  void CheckPlainer(const StageTry& tried) {
    _isDisturbed = true;
    Ready();
    const StageTry plain{tried.kind + ", as a tap", tried.plainer};
    Play(plain.lines, plain);
    _isDisturbed = true;
    if (_outcomes == std::vector<std::string>{"complete"}) return;
    Find(tried, tried.lines,
         fmt::format("a {} of {} wins the stage, where a tap on it {}", tried.kind, tried.carried,
                     _outcomes.empty() ? "does nothing" : "reports " + Join(_outcomes, ", then ")));
  }

  void SolveAfterRestart() {
    _isDisturbed = true;
    try {
      Ready();
    } catch (const LoggedFault& fault) {
      return Find(_lastTry, _lastTry.lines, fault.what());
    }
    StageTry solving{"the solution after a restart", {"# the stage begins again"}};
    for (const Line& line : _solution.lines) solving.lines.push_back(Text(line));
    Solve(solving, "after a restart, solve.play no longer wins the stage");
  }

  // What the stage showed after a report of the other outcome's picture, over all the tries.
  void JudgePictures() {
    for (const auto& [tag, what] : _pictures.Judge()) {
      const auto& [tried, tryNo] = _attemptTries[static_cast<size_t>(tag)];
      Find(tried, tried.lines, what, tryNo);
    }
  }

  const std::vector<std::string>& Findings() const { return _findings; }
  int TriesMade() const { return _triesMade; }
  const std::map<char, int>& DetourTries() const { return _detourTries; }

 private:
  std::string LevelLine() const { return fmt::format("level {} {}", _levelNo, _stageNo); }

  // The stage as it begins, and ready for the player.
  void Ready() {
    if (_player.GetHand().IsDown()) _player.GetHand().Release();
    // What the mouse still holds for a try that made no report is let go, as a report lets go of
    // it: the stage begun again holds nothing, and a hold mark left of the last one would take
    // the first click.
    PcMouseInput::SetMode(PcMouseInput::Mode::None);
    // A player begins the stage again only once it takes input, or has reported: not while what
    // the last gesture set off still plays, as lightning that flashes before the wolf runs.
    if (_isDisturbed && IsIn(LevelID(_levelNo), _stageNo) && IsStagePlayable())
      _player.WaitUntil([&] { return !IsInputBlocked() || !IsStagePlayable(); }, kReadySeconds);
    if (!IsIn(LevelID(_levelNo), _stageNo)) {
      Run({LevelLine()});
    } else if (_isDisturbed && IsStagePlayable()) {
      // As the player begins again. Out of tokens, the stage is not begun again but the level lost,
      // and a stage begun under its fail flow would cost tokens that are no longer there.
      const Task<> restart = FindComponent<LevelController>()->RestartCurrentStageAsync();
      if (!_player.WaitUntil([&] { return restart.IsDone(); }, kReadySeconds))
        throw Failure("the stage does not restart: " + DescribeSituation());
    }
    AwaitInput(_player);
    // Decided as the wait for it ended, by what the try before set off, the stage has made way for
    // the next: the player comes back to it.
    if (IsStagePlayable() && !IsIn(LevelID(_levelNo), _stageNo)) Run({LevelLine()});
    // Out of tokens, the level is lost: the player leaves and begins again.
    if (!IsStagePlayable()) Run({"go home", LevelLine()});
    if (!IsStagePlayable() || IsInputBlocked())
      throw Failure("the stage takes no input: " + DescribeSituation());
    _isDisturbed = false;
    _player.Reports().clear();
    _outcomes.clear();
    _seconds.clear();
    _isFaulty = false;
    _looksAtStart = LooksOfThings(RunningStage());
    BeginAttempt();
  }

  // Watches what the stage shows from now until the attempt is over.
  void BeginAttempt() {
    const Ref<LevelStageBase> stage = RunningStage();
    _settled.Begin(stage ? stage->GetObject() : Ref<Object>());
    if (!stage) return _marks.reset();
    _marks.emplace(stage->GetObject());
    _pictures.Begin(static_cast<int>(_attemptTries.size()), _marks->AtStart());
    _attemptTries.emplace_back(_lastTry, _triesMade);
  }

  // What the stage showed up to its report comes before it, even in the same frame.
  void Decide(bool isComplete) {
    if (_marks) _pictures.Add(_marks->Look(), _linesPlayed);
    _pictures.Decide(isComplete, DecidingLine(_playing, _linesPlayed));
  }

  // The try that the attempt under way belongs to, for what is found of it later.
  void Attribute(const StageTry& tried) {
    if (!_attemptTries.empty()) _attemptTries.back() = {tried, _triesMade};
  }

  void PlayLines(const std::vector<std::string>& lines) {
    _playing = lines;
    for (_linesPlayed = 0; _linesPlayed < lines.size(); ++_linesPlayed) Run({lines[_linesPlayed]});
  }

  void Run(const std::vector<std::string>& lines) { RunLines(_player, lines); }

  // Plays the lines and waits for what they set off to play out. Gives the lines that were played.
  std::vector<std::string> Play(const std::vector<std::string>& lines, const StageTry& tried) {
    ++_triesMade;
    Log::Debug("fuzz: try {} ({}): {}", _triesMade, tried.kind, Join(lines, " / "));
    Attribute(tried);
    _playing = lines;
    std::vector<std::string> played;
    try {
      for (const std::string& line : lines) {
        _linesPlayed = played.size();
        Run({line});
        played.push_back(line);
      }
      _linesPlayed = played.size();
      if (_player.GetHand().IsDown()) _player.GetHand().Release();
      _player.WaitUntil([&] { return !_isDecided; }, kReadySeconds);
    } catch (const LoggedFault& fault) {
      _isFaulty = true;
      if (played.size() < lines.size()) played.push_back(lines[played.size()]);
      Find(tried, played, fault.what());
    } catch (const Failure&) {
      // A gesture that could not be made, as what it named had gone: the try ends there.
    }
    FindAfter(tried, played);
    Log::Debug("fuzz: {}", _outcomes.empty() ? "no report" : Join(_outcomes, ", then "));
    return played;
  }

  void Solve(const StageTry& solving, const std::string& what) {
    ++_triesMade;
    Attribute(solving);
    try {
      PlayLines(
          std::vector(solving.lines.end() - std::ssize(_solution.lines), solving.lines.end()));
      FlushSettled(solving, solving.lines, false);
      return;
    } catch (const LoggedFault& fault) {
      Find(solving, solving.lines, fault.what());
    } catch (const Failure& failure) {
      Find(solving, solving.lines, what + ": " + failure.what());
    }
    FlushSettled(solving, solving.lines, false);
    _isDisturbed = true;
  }

  // What the attempt broke beyond its gestures: a second report, one while away, and its picture.
  void FindAfter(const StageTry& tried, const std::vector<std::string>& played) {
    for (const std::string& second : _seconds) Find(tried, played, "two outcomes: " + second);
    for (const std::string& away : std::exchange(_away, {})) Find(tried, played, away);
    FlushSettled(tried, played);
  }

  // Each with the lines that lead to the settled picture, and what to expect of it there.
  void FlushSettled(const StageTry& tried, const std::vector<std::string>& played,
                    bool isPlayedAsSeen = true) {
    for (const SettledFind& found : std::exchange(_settledFinds, {})) {
      if (!isPlayedAsSeen || found.line >= played.size()) {
        Find(tried, played, found.amiss.what);
        continue;
      }
      std::vector<std::string> lines(played.begin(),
                                     played.begin() + static_cast<ptrdiff_t>(found.line));
      // A gesture under way is made whole; an expectation or a wait gives way to the wait.
      const std::string& during = played[found.line];
      const bool isWaiting = during.starts_with("wait") || during.starts_with("expect");
      if (!isWaiting) lines.push_back(during);
      const double seconds = isWaiting ? static_cast<double>(found.frames) * Time::kFrameStep : 0;
      lines.push_back("wait " + Seconds(seconds));
      lines.push_back(found.amiss.expectation);
      Find(tried, lines, found.amiss.what);
    }
  }

 public:
  // Plays the stage's solution once, noting what each of its gestures meets, for the detours.
  std::vector<Detour> PlanDetours() {
    _isDisturbed = true;
    Ready();
    const std::vector<SolutionGesture> gestures = _solution.Gestures();
    const Ref<LevelStageBase> stage = RunningStage();
    SolutionSurvey survey;
    const Resting start = RestingNow(stage);
    Resting seen = start;
    const std::vector<std::string> hud = HudButtons();
    try {
      size_t at = 0;
      // What the stage's own tweens carry through the waits before each gesture.
      CarriedWatch carried;
      PlayedOnWatch playedOn;
      bool isWaiting = false;
      int64_t lineBegan = 0;
      const Owner watching;
      watching.On(_player.onFrameEnd, [&] {
        if (!isWaiting) return;
        carried.Look(stage, at, _player.FrameCount() - lineBegan);
        playedOn.Look(stage, at, _player.FrameCount() - lineBegan);
      });
      const auto playTo = [&](size_t end, bool watch = false) {
        for (; at < end; ++at) {
          const Line& line = _solution.lines[at];
          isWaiting = watch && line.words.size() == 2 && line.words[0] == "wait";
          lineBegan = _player.FrameCount();
          Run({Text(line)});
          isWaiting = false;
        }
      };
      for (size_t index = 0; index < gestures.size(); ++index) {
        const SolutionGesture& gesture = gestures[index];
        SolutionSurvey::Point point;
        playTo(gesture.after);
        point.isThingFreeBefore = IsDraggableNow(MoverOf(Named(gesture.thing)));
        point.isGoalReadyBefore = IsReadyToFeel(Named(gesture.goal));
        if (const Ref<Object> sliding = MoverOf(Named(gesture.thing)); sliding) {
          const Ref<Dragger> dragger = sliding->Get<Dragger>();
          point.isThingSlidingBefore =
              dragger && dragger->IsActive() && !dragger->IsDragging() && dragger->IsSlidingHome();
        }
        playTo(gesture.first, true);
        if (!stage) break;
        point.carried = carried.Take(stage);
        point.playedOn = playedOn.Take(stage);
        const Ref<Object> thing = MoverOf(Named(gesture.thing));
        const Ref<Object> goal = Named(gesture.goal), mover = MoverOf(goal);
        point.isThingFree = IsDraggableNow(thing);
        point.turns = TurnsOrStretches(Named(gesture.thing));
        point.isGoalReady = IsReadyToFeel(goal);
        if (mover && mover != thing && IsDraggableNow(mover))
          point.goalMover = PathFrom(stage, mover);
        point.setDown = SetDownSince(stage, start, seen);
        for (const SolutionGesture& each : gestures)
          point.isFree.push_back(IsDraggableNow(MoverOf(Named(each.thing))));
        if (thing) point.thing = PathFrom(stage, thing);
        for (const Ref<Dragger>& dragger : stage->GetAllInChildren<Dragger>()) {
          if (IsDraggableNow(dragger->GetObject()))
            point.takeable.push_back(PathFrom(stage, dragger->GetObject()));
        }
        if (gesture.IsCarry() && point.isThingFree) point.decoys = Decoys(stage, thing, gestures);
        // The target of the carry before, with its thing on it, that the player can move.
        if (const SolutionGesture* last = index > 0 ? &gestures[index - 1] : nullptr;
            last && last->IsCarry()) {
          const Ref<Object> lastMover = MoverOf(Named(last->goal));
          if (lastMover && lastMover != MoverOf(Named(last->thing)) && IsDraggableNow(lastMover))
            point.lastGoalMover = PathFrom(stage, lastMover);
        }
        survey.points.push_back(std::move(point));
      }
    } catch (const Failure&) {
      // The solution broke on the way, which its own tries find.
    }
    if (_player.GetHand().IsDown()) _player.GetHand().Release();
    _player.WaitUntil([&] { return !_isDecided; }, kReadySeconds);
    _isDisturbed = true;
    _settledFinds.clear();  // of no try
    std::vector<Detour> planned = play::PlanDetours(gestures, survey, hud);
    if (_mistaking && !gestures.empty())
      planned.push_back({'j', gestures.size() - 1, 2, _mistaking->tried.kind});
    return planned;
  }

  // A try that made a mistake played again, with a thing taken as soon as its mistaken gesture is
  // made and held until the stage has begun again: then let go, the stage holds nothing, and the
  // solution still wins it.
  void HoldThroughMistake(const Detour& detour) {
    StageTry tried{detour.Describe({}), {}};
    try {
      Ready();
    } catch (const LoggedFault& fault) {
      return Find(_lastTry, _lastTry.lines, fault.what());
    }
    ++_triesMade;
    ++_detourTries[detour.letter];
    _lastTry = tried;
    Attribute(tried);
    const auto play = [&](const std::string& line) {
      tried.lines.push_back(line);
      _playing = tried.lines;
      _linesPlayed = tried.lines.size() - 1;
      Run({line});
    };
    const Mistaking mistaking = *_mistaking;
    bool isSolving = false;
    std::optional<std::string> lost;
    try {
      for (size_t at = 0; at <= mistaking.deciding && at < mistaking.played.size(); ++at)
        play(mistaking.played[at]);
      const Ref<LevelStageBase> stage = RunningStage();
      if (!stage) throw Failure("no stage");
      const Ref<Object> used = MoverOf(_lastPressed);
      Ref<Object> other;
      for (const Ref<Dragger>& dragger : stage->GetAllInChildren<Dragger>()) {
        const Ref<Object> object = dragger->GetObject();
        const Hit hit = Pick(Camera::Main()->WorldToScreen(PlaceOf(object)));
        if (object != used && IsDraggableNow(object) && hit.object &&
            hit.object->IsInside(object)) {
          other = object;
          break;
        }
      }
      if (!other || !_outcomes.empty() || IsInputBlocked()) throw Failure("no such moment");
      const Ref<Object> decider = _lastPressed;
      play("press " + At(PlaceOf(other)));
      _lastPressed = decider;
      const int64_t began = _player.FrameCount();
      _player.WaitUntil(
          [&] {
            return !_outcomes.empty() && !_isDecided && IsStagePlayable() && !IsInputBlocked();
          },
          kReadySeconds);
      tried.lines.push_back(
          "wait " + Seconds(static_cast<double>(_player.FrameCount() - began) * Time::kFrameStep));
      if (_outcomes.empty() || _outcomes.back() == "complete") throw Failure("no mistake");
      play("release");
      FindPressed(tried, "the stage began again");
      tried.lines.push_back("# the stage begins again");
      _outcomes.clear();
      _reportsBefore = 0;
      isSolving = true;
      for (const Line& line : _solution.lines) play(Text(line));
      if (_player.GetHand().IsDown()) _player.GetHand().Release();
      FindPressed(tried, "the solution");
    } catch (const LoggedFault& fault) {
      Find(tried, tried.lines, fault.what());
    } catch (const Failure& failure) {
      if (isSolving)
        lost = fmt::format("after the mistake, solve.play no longer wins the stage: {}",
                           failure.what());
    }
    Log::Debug("fuzz: try {} ({}): {}", _triesMade, tried.kind, Join(tried.lines, " / "));
    if (_player.GetHand().IsDown()) _player.GetHand().Release();
    _player.WaitUntil([&] { return !_isDecided; }, kReadySeconds);
    FindAfter(tried, tried.lines);
    _isDisturbed = true;
    // A stage that such a mistake leaves as it was, rather than beginning it again, as a bolt
    // already used, the solution need not win from its start with nothing held either.
    if (lost && WinsAfterTheMistake(mistaking)) Find(tried, tried.lines, *lost);
  }

  // Whether the solution wins the stage after the try's mistake, with nothing held meanwhile.
  bool WinsAfterTheMistake(const Mistaking& mistaking) {
    try {
      Ready();
    } catch (const Failure&) {
      return false;
    }
    ++_triesMade;
    Attribute({"the try's mistake, then the solution", {}});
    bool wins = true;
    try {
      for (size_t at = 0; at <= mistaking.deciding && at < mistaking.played.size(); ++at)
        Run({mistaking.played[at]});
      if (_player.GetHand().IsDown()) _player.GetHand().Release();
      _player.WaitUntil(
          [&] {
            return !_outcomes.empty() && !_isDecided && IsStagePlayable() && !IsInputBlocked();
          },
          kReadySeconds);
      _outcomes.clear();
      for (const Line& line : _solution.lines) Run({Text(line)});
    } catch (const Failure&) {
      wins = false;
    }
    EndOwnTry();
    return wins;
  }

  // The stage's solution with a detour before one of its gestures: it must still win the stage.
  void TryDetour(const Detour& detour) {
    if (detour.letter == 'j' && detour.moment > 1) return HoldThroughMistake(detour);
    const std::vector<SolutionGesture> gestures = _solution.Gestures();
    const SolutionGesture& gesture = gestures.at(detour.gesture);
    StageTry tried{detour.Describe(gesture), {}};
    try {
      Ready();
    } catch (const LoggedFault& fault) {
      return Find(_lastTry, _lastTry.lines, fault.what());
    }
    ++_triesMade;
    ++_detourTries[detour.letter];
    _lastTry = tried;
    Attribute(tried);
    std::vector<std::string>& lines = tried.lines;
    const auto play = [&](const std::string& line) {
      lines.push_back(line);
      _playing = lines;
      _linesPlayed = lines.size() - 1;
      Run({line});
    };
    bool takesTheGesture = detour.letter == 'a' || detour.letter == 'b' || detour.letter == 'c' ||
                           detour.letter == 'm';
    // Held over its target, or taken, before the waits for the gesture; held once the deciding
    // gesture is made; or from the wait into which the detour breaks.
    const size_t from = detour.line ? *detour.line
                        : detour.letter == 'c' || detour.letter == 'i' || detour.letter == 'm' ||
                                detour.letter == 'o' || detour.letter == 'r' ||
                                detour.letter == 's' || detour.letter == 'u'
                            ? gesture.after
                        : detour.letter == 'j' ? gesture.last + 1
                        : detour.letter == 'z' ? gestures.at(detour.gesture - 1).first
                                               : gesture.first;
    const auto finish = [&] {
      Log::Debug("fuzz: try {} ({}): {}", _triesMade, tried.kind, Join(lines, " / "));
      if (_player.GetHand().IsDown()) _player.GetHand().Release();
      _player.WaitUntil([&] { return !_isDecided; }, kReadySeconds);
      _lastTry = tried;
      Attribute(tried);
      FindAfter(tried, lines);
      _isDisturbed = true;
    };
    int64_t detourFrames = 0;
    _isWayMet = false;
    // Let go on a decoy or by its target, the thing that the stage no longer lets the player take.
    bool isTakenBack = false;
    try {
      for (size_t at = 0; at < from; ++at) play(Text(_solution.lines[at]));
      const Ref<Object> thing = MoverOf(Named(gesture.thing));
      const int64_t began = _player.FrameCount();
      _looksBefore = LooksOfThings(RunningStage());
      _lookLine = lines.size();
      if (Detouring(detour, gesture, tried, play)) takesTheGesture = true;
      detourFrames = _player.FrameCount() - began;
      isTakenBack = detour.letter == 'g' && thing && !IsDraggableNow(thing);
      // What reported as the detour let go of a press that was not the stage's is a finding,
      // unless the stage reports as much when the player only waits as long, as birds that come
      // by the clock.
      if (const std::string heard = std::exchange(_heard, {}); !heard.empty()) {
        finish();
        const double seconds = static_cast<double>(detourFrames) * Time::kFrameStep;
        if (!ReportsWhenWaiting(from, seconds)) Find(tried, lines, heard);
        return;
      }
      // Unless it made the gesture itself, a detour that decided was no detour.
      if (!takesTheGesture && IsDecidedNow()) return finish();
      FindPressed(tried, "the detour");
    } catch (const LoggedFault& fault) {
      Find(tried, lines, fault.what());
      return finish();
    } catch (const Failure&) {
      // A detour that could not be made here, as what it names is not there.
      return finish();
    }
    std::optional<std::string> lost;
    try {
      // What was held as the stage was decided was held through its waits: the report is next.
      const bool heldThrough = detour.letter == 'j' || (detour.letter == 'v' && IsDecidedNow());
      const size_t resume = heldThrough       ? _solution.lines.size() - 1
                            : takesTheGesture ? gesture.last + 1
                                              : gesture.first;
      for (size_t at = resume; at < _solution.lines.size(); ++at) play(Text(_solution.lines[at]));
      if (_player.GetHand().IsDown()) _player.GetHand().Release();
      FindPressed(tried, "the solution");
    } catch (const LoggedFault& fault) {
      Find(tried, lines, fault.what());
    } catch (const Failure& failure) {
      lost =
          fmt::format("after the detour, solve.play no longer wins the stage: {}", failure.what());
    }
    finish();
    const bool isWayMet = _isWayMet;
    const bool isMistaken = IsDecidedNow() && _outcomes[_reportsBefore] != "complete";
    // What the stage rightly took back once it was let go, as a crab that goes home into the sea
    // and hides, the player brings out again as the solution did, and goes on from there; so too
    // where the carry itself let it go just short of its target, and the stage heard that drop.
    if (lost && (!takesTheGesture || isTakenBack) && detour.bringer &&
        WinsPlayedOn(detour, gestures.at(*detour.bringer).first,
                     "the detour, then the solution from what brought its thing out"))
      return;
    // Let go with its edge just inside its target, the thing lay on it: a stage that took that
    // drop as the gesture, as a branch that cuts the melon it touches, did what the player meant,
    // who goes on from there rather than making the gesture again.
    if (lost && !takesTheGesture && detour.form == Detour::Form::JustInside &&
        WinsPlayedOn(detour, gesture.last + 1, "the drop inside its target, then the solution"))
      return;
    // A decoy on which the stage rules the thing lost, as a swamp that a man standing sinks into,
    // ends the stage in its own mistake however the thing came there: no finding when the player's
    // straight drag there is that mistake too.
    if (lost && isMistaken && detour.form == Detour::Form::OnADecoy &&
        IsMistakeDraggedOnto(gesture, detour.other, gesture.first))
      return;
    // Brought to its target before what the gesture before set off has come about, as a dog to
    // the bowl that the cat still guards or a man to the barbell before he is warm, the thing is
    // judged as the stage then stands: no finding where the stage answers the same drop made
    // before that gesture with a mistake too, the stage's own rule for a gesture made too early.
    if (lost && isMistaken &&
        (detour.letter == 'm' || detour.letter == 'o' || detour.letter == 's') &&
        detour.gesture > 0 &&
        IsMistakeDraggedOnto(gesture, gesture.goal, gestures.at(detour.gesture - 1).first))
      return;
    // Nor need it win after a carry that met something on its way to the button, as a ball
    // carried through the paint, or an apple past the mouth that eats it.
    if (lost && isWayMet) return;
    // Clicked twice, a tap may be one tap or two: a finding only where a second tap, made once the
    // first has played out, is nothing to the stage, as the square that a knight has jumped to;
    // not where it is a tap of its own, as a car that a second tap stops, or a volcano that three
    // wake.
    if (lost && detour.letter == 'q' && !IsSecondTapNothing(gesture)) return;
    // A stage that runs on by itself, as a plane that flies across, may be lost by the time that
    // the detour took alone: that is the clock's doing, not the detour's.
    const double late = static_cast<double>(detourFrames) * Time::kFrameStep;
    if (lost && WinsWhenLate(from, late)) Find(tried, lines, *lost);
  }

  // Whether the solution, after the detour, wins the stage as it begins again when it is played on
  // from its line `from`, as the gesture that brought the detour's thing out.
  bool WinsPlayedOn(const Detour& detour, size_t from, const std::string& kind) {
    const std::vector<SolutionGesture> gestures = _solution.Gestures();
    const SolutionGesture& gesture = gestures.at(detour.gesture);
    try {
      Ready();
    } catch (const Failure&) {
      return false;
    }
    ++_triesMade;
    StageTry again{kind, {}};
    Attribute(again);
    const auto play = [&](const std::string& line) {
      again.lines.push_back(line);
      Run({line});
    };
    bool wins = true;
    try {
      for (size_t at = 0; at < gesture.first; ++at) play(Text(_solution.lines[at]));
      Detouring(detour, gesture, again, play);
      if (IsDecidedNow()) throw Failure("decided");
      for (size_t at = from; at < _solution.lines.size(); ++at) play(Text(_solution.lines[at]));
    } catch (const Failure&) {
      wins = false;
    }
    EndOwnTry();
    return wins;
  }

  // Whether the gesture's thing, dragged straight onto `decoy` on the stage as it begins again,
  // with the solution played up to its line `upTo`, makes a mistake.
  bool IsMistakeDraggedOnto(const SolutionGesture& gesture, const std::string& decoy, size_t upTo) {
    try {
      Ready();
    } catch (const Failure&) {
      return false;
    }
    ++_triesMade;
    Attribute({fmt::format("the solution, and its thing dragged straight onto {}", decoy), {}});
    bool isMistake = false;
    try {
      for (size_t at = 0; at < upTo; ++at) Run({Text(_solution.lines[at])});
      const Ref<LevelStageBase> stage = RunningStage();
      const Ref<Object> thing = MoverOf(Named(gesture.thing));
      if (!stage || !thing) throw Failure("it is gone");
      const size_t before = _outcomes.size();
      Run({fmt::format("drag {} {}", Quoted(PathFrom(stage, thing)), Quoted(decoy))});
      _player.WaitUntil([&] { return _outcomes.size() > before; }, kTakenSeconds);
      isMistake = _outcomes.size() > before && _outcomes[before] != "complete";
    } catch (const Failure&) {
      // What cannot be dragged there tells nothing.
    }
    EndOwnTry();
    return isMistake;
  }

  // Whether, on the stage as it begins again, the tap of the gesture made once more once the first
  // has played out, and the stage is not yet decided, changes nothing: the solution still wins.
  bool IsSecondTapNothing(const SolutionGesture& gesture) {
    try {
      Ready();
    } catch (const Failure&) {
      return false;
    }
    ++_triesMade;
    Attribute({"the solution, with the tap made again once it has played out", {}});
    bool isNothing = true;
    try {
      for (size_t at = 0; at <= gesture.last; ++at) Run({Text(_solution.lines[at])});
      const size_t before = _outcomes.size();
      Run({"wait " + Seconds(kResultSeconds)});
      if (_outcomes.size() > before) throw Failure("decided");
      Run({Text(_solution.lines[gesture.first])});
      for (size_t at = gesture.last + 1; at < _solution.lines.size(); ++at)
        Run({Text(_solution.lines[at])});
    } catch (const Failure&) {
      isNothing = false;
    }
    EndOwnTry();
    return isNothing;
  }

  // Whether the stage, as it begins again, reports of itself while the player, having played the
  // solution up to the line `at`, only waits so long.
  bool ReportsWhenWaiting(size_t at, double seconds) {
    return AfterAWait({"the solution, and a wait as long as the detour", {}}, at, seconds, true,
                      [this](size_t before) { return _outcomes.size() > before; });
  }

  // Whether the solution still wins the stage as it begins again with a wait before the line `at`.
  bool WinsWhenLate(size_t at, double seconds) {
    return AfterAWait({"the solution, as late as the detour made it", {}}, at, seconds, false,
                      [this, at](size_t) {
                        for (size_t line = at; line < _solution.lines.size(); ++line)
                          Run({Text(_solution.lines[line])});
                        return true;
                      });
  }

  // On the stage as it begins again, plays the solution up to the line `at` and waits so long,
  // then asks `then`, given how many reports had come before the wait; a failure on the way
  // answers `onFailure`, and a stage that cannot begin again, true, as it tells nothing.
  template <typename Then>
  bool AfterAWait(const StageTry& tried, size_t at, double seconds, bool onFailure, Then then) {
    try {
      Ready();
    } catch (const Failure&) {
      return true;
    }
    ++_triesMade;
    Attribute(tried);
    bool answer = onFailure;
    try {
      for (size_t line = 0; line < at; ++line) Run({Text(_solution.lines[line])});
      const size_t before = _outcomes.size();
      Run({"wait " + Seconds(seconds)});
      answer = then(before);
    } catch (const Failure&) {
      answer = onFailure;
    }
    EndOwnTry();
    return answer;
  }

 private:
  // Lets go and waits for the stage to settle after a try of the fuzzer's own, to tell whether the
  // solution could still win: what it met is no finding.
  void EndOwnTry() {
    if (_player.GetHand().IsDown()) _player.GetHand().Release();
    _player.WaitUntil([&] { return !_isDecided; }, kReadySeconds);
    _seconds.clear();
    _away.clear();
    _settledFinds.clear();
    _isDisturbed = true;
  }

  // The stage has reported since the detour began.
  bool IsDecidedNow() const { return _outcomes.size() > _reportsBefore; }

  void FindPressed(const StageTry& tried, std::string_view after) {
    std::vector<std::string> lines = tried.lines;
    lines.emplace_back("expect released");
    for (const std::string& what : LeftPressedOnceLetGo(_player))
      Find(tried, lines, fmt::format("{} is left pressed after {}", what, after));
  }

  // Back where it last rested, or at the home that the stage gave it as it was carried, as a row
  // that makes room for a pupil carried along it, or a man whose home follows him: where the
  // player would look for it.
  static bool IsAtRest(const Ref<Object>& object, const RestingPlace& place) {
    const Vec2 now = object->Position().XY();
    if (Distance(now, place.Now()) <= kHomeTolerance) return true;
    // Changed by the stage while held, as a torch lit and turned in the fire, it may reach beyond
    // the card's edge there, and the kit eases it onto the card.
    if (const Ref<RestingPlaces> places = object->GetInParent<RestingPlaces>()) {
      const Vec2 rested = place.Now();
      const Vec2 ease = places->EaseOntoCard(object, rested - now);
      if (ease != Vec2() && Distance(now, rested + ease) <= kHomeTolerance) return true;
    }
    const std::optional<Vec2> home = HomeOf(object);
    return home && Distance(now, *home) <= kHomeTolerance;
  }

  // With no home, let go in vain, or past its target, it stays where it was let go, as a man put
  // down up the wall, and the player carries it on from there as the solution carries it: the
  // stage judges the carry, not where it began. Where the way from there meets what the way from
  // where it lay does not, what it meets is the player's doing, and there is no such try.
  template <typename LetGoInVain>
  bool CarriedOnFromWhereItRests(const SolutionGesture& gesture, const Ref<Object>& thing,
                                 const Ref<Object>& goal, bool beyond,
                                 const std::function<void(const std::string&)>& play,
                                 const LetGoInVain& letGoInVain) {
    if (!thing || !goal || SlideSeconds(thing) > 0 || !IsDraggableNow(thing))
      throw Failure("it has a home");
    const std::vector<Ref<Collider>> fromHome = MetOnTheWay(thing, PlaceOf(goal));
    if (beyond) {
      LetGoPastIt(gesture, thing, goal, play);
    } else {
      letGoInVain(gesture.thing, thing, goal, false, "release");
    }
    play("wait " + Seconds(kAfterSlideSeconds));
    if (IsDecidedNow()) throw Failure("what was let go in vain decided the stage");
    if (!IsDraggableNow(thing) || !IsResting(thing)) throw Failure("it cannot be taken again");
    for (const Ref<Collider>& met : MetOnTheWay(thing, PlaceOf(goal))) {
      if (std::ranges::find(fromHome, met) == fromHome.end())
        throw Failure("its way from there meets more");
    }
    play("press " + gesture.thing);
    for (const std::string& line : gesture.carrying) play(line);
    return true;
  }

  // Carries it past its target, or round to its side, to lie over nothing there, and lets it go,
  // so that the way back to the target comes at it from there.
  void LetGoPastIt(const SolutionGesture& gesture, const Ref<Object>& thing,
                   const Ref<Object>& goal, const std::function<void(const std::string&)>& play) {
    constexpr float kPast[] = {2.f, 1.5f, 2.5f};
    constexpr float kTurns[] = {0, 1, -1, 2, -2};  // eighths of a turn off straight past it
    const std::optional<Box> body = BodyOf(thing);
    if (!body) throw Failure("it is gone");
    play("press " + gesture.thing);
    const Vec2 grip = Camera::Main()->ScreenToWorld(_player.GetHand().Position());
    const Vec2 across = PlaceOf(goal) - body->Center();
    const float straight = across.LengthSquared() > 0 ? std::atan2(across.y, across.x) : 0;
    for (const float past : kPast) {
      for (const float turn : kTurns) {
        const float angle = straight + turn * std::numbers::pi_v<float> / 4;
        const Vec2 there = PlaceOf(goal) + Vec2(std::cos(angle), std::sin(angle)) * past;
        const std::vector<Vec2> way = ClearWayTo(thing, grip, grip + there - body->Center());
        if (way.empty()) continue;
        for (const Vec2 point : way)
          play(
              fmt::format("move {} {}", At(point), Seconds(0.3 / static_cast<double>(way.size()))));
        play("release");
        return;
      }
    }
    play("release");
    throw Failure("nowhere past it to let it go");
  }

  // Plays the detour's own lines; throws a Failure where it cannot be made. True if the stage took
  // them as the gesture itself.
  bool Detouring(const Detour& detour, const SolutionGesture& gesture, StageTry& tried,
                 const std::function<void(const std::string&)>& play) {
    const Ref<LevelStageBase> stage = RunningStage();
    if (!stage) throw Failure("no stage");
    // What the solution reported on its way, as a mistake that it makes on purpose, is not the
    // detour's.
    _reportsBefore = _outcomes.size();
    const Box card = LookAt(stage).card;
    const Ref<Object> thing = MoverOf(Named(gesture.thing)), goal = Named(gesture.goal);
    // Takes it, carries it where it touches nothing and lets it go there; that decides nothing.
    // Gives where the hand took it.
    const auto letGoInVain = [&](const std::string& name, const Ref<Object>& object,
                                 const Ref<Object>& away, bool beyond = false,
                                 const std::string& release = "release") {
      if (!IsDraggableNow(object)) throw Failure(name + " cannot be taken");
      play("press " + name);
      const Vec2 grip = Camera::Main()->ScreenToWorld(_player.GetHand().Position());
      const std::vector<Vec2> way = VainWay(object, grip, card, away, beyond);
      if (way.empty()) throw Failure("nowhere to let it go in vain");
      for (const Vec2 point : way)
        play(fmt::format("move {} {}", At(point), Seconds(0.3 / way.size())));
      play(release);
      return grip;
    };
    const auto undecided = [&] {
      if (IsDecidedNow()) throw Failure("what was let go in vain decided the stage");
    };
    // Once it has slid home, it rests where it last rested.
    const auto slidBack = [&](const Ref<Object>& object, const RestingPlace& place,
                              std::string_view how) {
      play("wait " + Seconds(SlideSeconds(object) + kAfterSlideSeconds));
      if (IsDecidedNow() || !object || !object->IsActiveInHierarchy() || !IsResting(object)) return;
      FindLookLeft(stage, object, tried, tried.lines, how);
      if (IsAtRest(object, place)) return;
      const Vec2 now = object->Position().XY(), rested = place.Now();
      const std::string path = PathFrom(stage, object);
      std::vector<std::string> lines = tried.lines;
      lines.push_back(fmt::format("expect at {} {}", Quoted(path), At(rested)));
      Find(tried, lines,
           fmt::format("{}, {}, rests at {}, not where it last rested, {}", path, how, At(now),
                       At(rested)));
    };
    switch (detour.letter) {
      case 'a': {
        if (detour.moment < 0)
          return CarriedOnFromWhereItRests(gesture, thing, goal, detour.isBeyond, play,
                                           letGoInVain);
        if (SlideSeconds(thing) <= 0) throw Failure("it does not slide home");
        const Vec2 grip = letGoInVain(gesture.thing, thing, goal, detour.isBeyond);
        play("wait " + Seconds(detour.moment * SlideSeconds(thing)));
        undecided();
        // A stage whose touches take turns, one turning a thing and the next dragging it, has the
        // thing taken again no more: the press would turn it.
        if (const Ref<Dragger> dragger = thing->Get<Dragger>(); !dragger || !dragger->IsActive())
          throw Failure("it cannot be taken on its way");
        play("press " + gesture.thing);
        // Back the way it went, which met nothing, and on as the solution carries it: straight on
        // from off its way, it might pass over what the solution's carry keeps clear of. Let go
        // beyond its target, it is on the way to it.
        if (!detour.isBeyond) play(fmt::format("move {} 0.2", At(grip)));
        for (const std::string& line : gesture.carrying) play(line);
        return true;
      }
      case 'b': {
        const Ref<Object> mover = Named(detour.other);
        if (SlideSeconds(mover) <= 0) throw Failure("it does not slide home");
        const Vec2 home = PlaceOf(goal);
        letGoInVain(Quoted(detour.other), mover, thing);
        undecided();
        if (detour.moment >= 0) {
          play("wait " + Seconds(detour.moment * SlideSeconds(mover)));
          play("press " + gesture.thing);
          play(fmt::format("move {} 0.2", gesture.goal));
        } else {
          play("press " + gesture.thing);
          play(fmt::format("move {} 0.1", At(home)));
          play("wait " + Seconds(SlideSeconds(mover) + 2 * kAfterSlideSeconds));
        }
        play("release");
        return true;
      }
      case 'c': {
        if (!IsDraggableNow(thing) || IsReadyToFeel(goal)) throw Failure("no such moment");
        play("press " + gesture.thing);
        play(fmt::format("move {} 0.3", At(PlaceOf(goal))));
        // Held there until the stage shows the target, as a script waits for it.
        const int64_t from = _player.FrameCount();
        if (!_player.WaitUntil([&] { return IsReadyToFeel(Named(gesture.goal)); },
                               kHeldOverSeconds))
          throw Failure("it never shows");
        const auto frames = static_cast<double>(_player.FrameCount() - from);
        tried.lines.push_back("wait " + Seconds(frames * Time::kFrameStep));
        play("wait " + Seconds(kAfterSlideSeconds));
        play("release");
        play("wait " + Seconds(kAfterSlideSeconds));
        return true;
      }
      case 'm':
      case 'o': {
        // Brought to its target while the stage still plays what the gesture before set off, as
        // a woman who drinks from the mug that she was given, a right drop is taken, or kept
        // until the stage can take it, and never refused; held there until the waits are over,
        // it is judged as it is let go, as if brought then.
        if (!IsDraggableNow(thing) || !IsReadyToFeel(goal)) throw Failure("no such moment");
        if (gesture.carrying.empty()) throw Failure("no carry");
        const RestingPlace rested = RestingPlaceOf(thing);
        const std::vector<std::string> moves(gesture.carrying.begin(), gesture.carrying.end() - 1);
        play("press " + gesture.thing);
        const Vec2 grip = Camera::Main()->ScreenToWorld(_player.GetHand().Position());
        for (const std::string& line : moves) play(line);
        const bool atOnce = detour.letter == 'o' || detour.moment <= 0;
        const Ref<Dragger> dragger = thing->Get<Dragger>();
        // Taken as the stage's own tween carries it, as a book thrown out of a bag, it is in hand
        // once that tween leaves it: let go before, it lies where the tween left it, not where the
        // finger is, and no drop on the target was made.
        if (atOnce && dragger && dragger->IsDragging() && PlaceAtTweensEnd(thing))
          play("wait " + Seconds(TweenTimeLeft(thing)));
        const bool isHeld = dragger && dragger->IsDragging();
        const Vec2 letGoAt = thing->Position().XY();
        if (atOnce) play(gesture.carrying.back());
        // Kept there while the stage is busy, it is the hand's again: let go on its target once
        // more, it is kept again, and carried back to where it was taken and let go, it goes home
        // and the solution carries it as before. What the stage took out of the hand on its way,
        // or sent home, was not kept.
        bool isBack = false;
        if (detour.letter == 'o') {
          play("wait " + Seconds(kKeptSeconds));
          if (IsDecidedNow() || !isHeld || !dragger->WasLetGo() || !IsDraggableNow(thing) ||
              Distance(thing->Position().XY(), letGoAt) > kHomeTolerance)
            throw Failure("not kept");
          play("press " + gesture.thing);
          if (detour.moment <= 0) {
            play(gesture.carrying.back());
          } else {
            play(fmt::format("move {} 0.2", At(grip)));
            play("release");
            isBack = true;
          }
        }
        for (size_t at = gesture.after; at < gesture.first; ++at) play(Text(_solution.lines[at]));
        if (!atOnce && _player.GetHand().IsDown()) play(gesture.carrying.back());
        play("wait " + Seconds(kAfterSlideSeconds));
        if (isBack) {
          if (!IsDecidedNow() && thing->IsActiveInHierarchy() && IsResting(thing) &&
              !IsTweening(thing) && !IsAtRest(thing, rested))
            slidBack(thing, rested,
                     "kept on its target, taken again and let go where it was taken");
          return false;
        }
        return true;
      }
      case 's': {
        // Let go by the gesture before and sliding home, as a bowl from the pond that passes over
        // the pit while it fills, taken on its way and carried onto its target while the stage
        // plays what that gesture set off, and held there until that is over: judged as it is let
        // go, it is taken as if brought then, though the target could not take it as it came.
        const Ref<Dragger> dragger = thing ? thing->Get<Dragger>() : Ref<Dragger>();
        if (!dragger || !dragger->IsActive() || !IsSlidingHome(thing) || !IsReadyToFeel(goal))
          throw Failure("no such moment");
        if (gesture.carrying.empty()) throw Failure("no carry");
        if (detour.moment > 0) play("wait " + Seconds(detour.moment * SlideSeconds(thing)));
        if (!IsSlidingHome(thing)) throw Failure("home already");
        play("press " + gesture.thing);
        if (!dragger->IsDragging()) throw Failure("not taken on its way");
        for (auto line = gesture.carrying.begin(); line + 1 < gesture.carrying.end(); ++line)
          play(*line);
        for (size_t at = gesture.after; at < gesture.first; ++at) play(Text(_solution.lines[at]));
        if (_player.GetHand().IsDown()) play(gesture.carrying.back());
        play("wait " + Seconds(kAfterSlideSeconds));
        return true;
      }
      case 'd': {
        if (!Named(detour.other)) throw Failure("no such button");
        if (!detour.isPress && !IsDraggableNow(thing)) throw Failure("it cannot be taken");
        const RestingPlace rested = RestingPlaceOf(thing);
        const Ref<Object> pressed = Named(gesture.thing);
        // Pressed and moved to the button, what swipes, turns or stretches makes its own gesture;
        // and where the stage hears a toucher's press but not its release, as a car sent off at
        // the touch, the press is the gesture, wherever it is let go.
        if (detour.isPress && (FollowsTheFinger(pressed) || IsHeardAtThePress(pressed)))
          throw Failure("the press is a gesture of its own");
        play("press " + gesture.thing);
        // As the stage begins, what listens to the press, as a keypad's keys, may do so only
        // once its first frame has run.
        if (detour.isPress && IsHeardAtThePress(pressed))
          throw Failure("the press is a gesture of its own");
        // A carry goes to the button past nothing, as a thing let go in vain: one carried over
        // what it falls into or trades places with on its way, as a ball through the paint, has
        // been given to it before it was let go, as the stage rightly hears. Where every way
        // there meets something, it goes straight there, and what the stage makes of what it
        // met, as a row that makes room for a pupil carried along it, is the player's doing: it
        // need only rest where a press takes it again.
        std::vector<Vec2> way;
        if (!detour.isPress) {
          const Vec2 grip = Camera::Main()->ScreenToWorld(_player.GetHand().Position());
          const Vec2 button = Camera::Main()->ScreenToWorld(Target(detour.other).Middle());
          way = ClearWayTo(thing, grip, button);
          _isWayMet = way.empty();
          if (!way.empty()) way.pop_back();
        }
        const double step = 0.3 / static_cast<double>(way.size() + 1);
        for (const Vec2 point : way) play(fmt::format("move {} {}", At(point), Seconds(step)));
        play(fmt::format("move {} {}", detour.other, Seconds(step)));
        play("release");
        // The stage may take the press, or the drag on its way to the button, as the gesture
        // itself: a car that a press sends off, a sun carried over the tree that it ripens. It
        // then keeps the player out, or no longer takes the thing, until it reports: a detour that
        // decides is no detour, and one that does not has made the gesture, and the solution goes
        // on after it.
        const Ref<Dragger> carrier = thing ? thing->Get<Dragger>() : Ref<Dragger>();
        const bool takesIt = detour.isPress
                                 ? TakesInputNow(pressed)
                                 : carrier && carrier->IsActive() && thing->IsActiveInHierarchy();
        if (IsInputBlocked() || !takesIt) {
          const int64_t from = _player.FrameCount();
          _player.WaitUntil([&] { return IsDecidedNow(); }, kTakenSeconds);
          tried.lines.push_back("wait " + Seconds(static_cast<double>(_player.FrameCount() - from) *
                                                  Time::kFrameStep));
          return !IsDecidedNow();
        }
        if (detour.isPress) {
          play("wait " + Seconds(kAfterSlideSeconds));
          return false;
        }
        if (_isWayMet) {
          play("wait " + Seconds(SlideSeconds(thing) + kAfterSlideSeconds));
          if (!IsDecidedNow() && thing->IsActiveInHierarchy() && IsDraggableNow(thing) &&
              IsResting(thing) && !IsAtRest(thing, rested))
            FindIfUntakeable(stage, thing, card, tried);
        } else if (carrier->WasGivenUp() && !carrier->autoResetPositionOnRelease) {
          // Given up, what has no home goes back, still in hand, to where it was taken, and is let
          // go only there: the stage hears a release where it rested. One whose rule answers any
          // release, as a painting that its first sends aside wherever it is, has answered that
          // one, and the thing rests where the stage sent it: the stage took the release as the
          // gesture itself, and the solution goes on after it. Let go anywhere else, it is lost.
          Vec2 lastHeld = thing->Position().XY();
          const int64_t from = _player.FrameCount();
          _player.WaitUntil(
              [&] {
                if (carrier->IsDragging()) lastHeld = thing->Position().XY();
                return !carrier->IsDragging();
              },
              kTakenSeconds);
          tried.lines.push_back("wait " + Seconds(static_cast<double>(_player.FrameCount() - from) *
                                                  Time::kFrameStep));
          play("wait " + Seconds(kAfterSlideSeconds));
          const bool wasBack = Distance(lastHeld, rested.Now()) <= kHomeTolerance;
          // What the stage's tweens still carry, as a mummy walking on to Rolf, is on its way.
          if (!IsDecidedNow() && thing->IsActiveInHierarchy() && IsResting(thing) &&
              !IsTweening(thing) && !IsAtRest(thing, rested)) {
            if (wasBack) return true;
            slidBack(thing, rested, "let go over " + detour.other);
          }
        } else {
          slidBack(thing, rested, "let go over " + detour.other);
        }
        // Whose touches take turns, one dragging it and the next turning it, has its next touch
        // turn it: the solution's carry would turn it, as it would the player's.
        if (!IsDraggableNow(thing) && FollowsTheFinger(thing))
          throw Failure("its next touch turns it");
        return false;
      }
      case 'i': {
        // Taken as soon as the gesture before has been made and held, aside where it meets
        // nothing, while what that gesture set off plays out: a character walking in, a tween
        // carrying things, a target coming. Held still where it lay, a press would open the
        // mouse controls' wheel instead.
        if (!IsDraggableNow(thing)) throw Failure("it cannot be taken yet");
        const RestingPlace rested = RestingPlaceOf(thing);
        play("press " + gesture.thing);
        const Vec2 grip = Camera::Main()->ScreenToWorld(_player.GetHand().Position());
        if (detour.moment > 1) {
          // Or given up over a button of the HUD while the stage still plays what the gesture
          // before set off: once that is over, it rests where it rested, or at its home.
          if (!Named(detour.other)) throw Failure("no such button");
          const Vec2 button = Camera::Main()->ScreenToWorld(Target(detour.other).Middle());
          std::vector<Vec2> way = ClearWayTo(thing, grip, button);
          if (way.empty()) throw Failure("no clear way to the button");
          way.pop_back();
          const double step = 0.3 / static_cast<double>(way.size() + 1);
          for (const Vec2 point : way) play(fmt::format("move {} {}", At(point), Seconds(step)));
          play(fmt::format("move {} {}", detour.other, Seconds(step)));
          play("release");
          for (size_t at = gesture.after; at < gesture.first; ++at) play(Text(_solution.lines[at]));
          undecided();
          if (thing->IsActiveInHierarchy())
            slidBack(thing, rested,
                     "let go over " + detour.other + " while the stage's waits play out");
          return !IsDraggableNow(thing) && !IsSlidingHome(thing);
        }
        const std::vector<Vec2> way = VainWay(thing, grip, card, goal);
        if (way.empty()) throw Failure("nowhere to hold it in vain");
        for (const Vec2 point : way)
          play(fmt::format("move {} {}", At(point), Seconds(0.3 / way.size())));
        for (size_t at = gesture.after; at < gesture.first; ++at) play(Text(_solution.lines[at]));
        undecided();
        // What the stage took out of the hand meanwhile, as a dog that runs off to fetch, the
        // player lets go of, and takes again as the solution does; unless the stage took the way
        // aside as the gesture itself, as a wig pulled far enough off the head.
        if (const Ref<Dragger> dragger = thing->Get<Dragger>(); !dragger->IsDragging()) {
          play("release");
          return !IsDraggableNow(thing);
        }
        if (detour.moment <= 0) {
          // Back the way it went, which met nothing, and on as the solution carries it.
          play(fmt::format("move {} 0.2", At(grip)));
          for (const std::string& line : gesture.carrying) play(line);
          return true;
        }
        // Or let go there in vain, and the solution takes it again as it would. What has no home
        // by then, as a branch cut down, stays where it is let go.
        const bool slides = SlideSeconds(thing) > 0;
        play("release");
        if (slides) slidBack(thing, rested, "held through the stage's waits and let go in vain");
        // Held where its target came, as a fire over the iron that the broken rock shows, it was
        // given to it, as detour c holds it there.
        return !IsDraggableNow(thing);
      }
      case 'r': {
        // Pressed where it lies as soon as the gesture before has been made, while it cannot be
        // taken yet, and held there through what that gesture set off, where the solution presses
        // it: a wobble aside and back, within the thing, keeps the mouse controls' wheel shut.
        // A thing that the stage has switched off for now, not one that slides home (detour a).
        const auto [waiting, body, place] = WaitingToBeTaken(thing);
        play("press " + At(place));
        const float aside = std::min(0.15f, body.Width() / 4);
        play(fmt::format("move {} 0.1", At(place + Vec2(aside, 0))));
        play(fmt::format("move {} 0.1", At(place)));
        for (size_t at = gesture.after; at < gesture.first; ++at) play(Text(_solution.lines[at]));
        undecided();
        if (const Ref<Dragger> dragger = thing->Get<Dragger>(); dragger && dragger->IsDragging()) {
          for (const std::string& line : gesture.carrying) play(line);
          return true;
        }
        // Ready now under the finger that held it all along, it should be in hand.
        const Vec2 hand = _player.GetHand().Position();
        const Hit under = Pick(hand);
        if (IsDraggableNow(thing) && under.object && under.object->IsInside(thing))
          Find(tried, tried.lines,
               fmt::format("{}, pressed before it could be taken and held there, is not in hand "
                           "once it can be",
                           gesture.thing));
        play("release");
        return false;
      }
      case 'u': {
        // Pressed where it lies as the gesture before has been made, while it cannot be taken yet,
        // and the finger sets off towards its target at once, sliding off it: once it can be
        // taken, the press that began on it takes it, and it comes after the finger, as a torch
        // lit in her hand that the player already drags towards the wall.
        if (!goal) throw Failure("no such moment");
        const auto [waiting, body, place] = WaitingToBeTaken(thing);
        // Off the thing, on the way to its target and on the card, where the thing coming
        // straight after the finger meets nothing on its way.
        const Vec2 toward = PlaceOf(goal) - place;
        if (toward.Length() < 1e-3f) throw Failure("its target lies under it");
        const Vec2 way = toward / toward.Length();
        const float off = body.Size().Length() / 2 + kSlidOffMargin;
        std::optional<Vec2> slid;
        for (const float distance : {off, off + kSlidOffMargin, toward.Length() / 2}) {
          const Vec2 point = card.ClosestPoint(place + way * distance);
          const Hit there = Pick(Camera::Main()->WorldToScreen(point));
          if (there.isUi || (there.object && there.object->IsInside(thing))) continue;
          if (ClearWayTo(thing, place, point).size() != 1) continue;
          slid = point;
          break;
        }
        if (!slid) throw Failure("no clear way off it");
        // Taken on the way, as it comes after the finger.
        const auto taken = std::make_shared<bool>(false);
        const Subscription taking =
            waiting->onDragStarted.Subscribe(*this, [taken] { *taken = true; });
        play("press " + At(place));
        play(fmt::format("move {} 0.3", At(*slid)));
        for (size_t at = gesture.after; at < gesture.first; ++at) play(Text(_solution.lines[at]));
        taking.Cancel();
        undecided();
        if (waiting->IsDragging()) {
          for (const std::string& line : gesture.carrying) play(line);
          return true;
        }
        // In hand once ready, and taken from it by the stage since, as a piece that its slot
        // takes, the gesture is made; sent home by the stage, it is taken again as the solution
        // takes it.
        if (*taken && !IsDraggableNow(thing)) {
          play("release");
          return true;
        }
        if (!*taken && IsDraggableNow(thing))
          Find(tried, tried.lines,
               fmt::format("{}, pressed before it could be taken and dragged off towards {}, is "
                           "not in hand once it can be",
                           gesture.thing, gesture.goal));
        play("release");
        return false;
      }
      case 'T': {
        // Taken as the stage's tweens carry it or play on it away from its home, as a knife that
        // cuts round the springs or a mop swinging on at the glass case that it broke, and held a
        // moment or through the rest of the waits: a wobble aside and back keeps the mouse
        // controls' wheel shut. Let go where it was taken, it rests, once the stage is done with
        // it, where it rests untouched.
        const Ref<Object> object = Named(detour.other);
        const Line& wait = _solution.lines.at(detour.line.value());
        play("wait " + Seconds(detour.moment));
        if (!detour.restsAt || !IsDraggableNow(object) || TweenTimeLeft(object) <= 0 ||
            IsInputBlocked())
          throw Failure("the stage no longer plays on it");
        play("press " + Quoted(detour.other));
        const Vec2 grip = Camera::Main()->ScreenToWorld(_player.GetHand().Position());
        play(fmt::format("move {} 0.1", At(grip + Vec2(0.15f, 0))));
        play(fmt::format("move {} 0.1", At(grip)));
        const double rest = ParseNumber(wait.words.at(1)).value_or(0) - detour.moment - 0.2;
        PlayedOnLetGo letGo;
        const auto release = [&] {
          play("release");
          letGo = NoteLetGo(object);
        };
        if (!detour.isHeldThrough) release();
        if (rest > 0) play("wait " + Seconds(rest));
        for (size_t at = *detour.line + 1; at < gesture.first; ++at)
          play(Text(_solution.lines[at]));
        if (detour.isHeldThrough) release();
        const int64_t from = _player.FrameCount();
        _player.WaitUntil([&] { return !object || !IsTweening(object); }, kTakenSeconds);
        tried.lines.push_back(
            "wait " + Seconds(static_cast<double>(_player.FrameCount() - from) * Time::kFrameStep));
        play("wait " + Seconds(kAfterSlideSeconds));
        if (IsDecidedNow() || !object || !object->IsActiveInHierarchy() || !IsResting(object))
          return false;
        if (!IsSentOnOnceLetGo(object, letGo)) return false;
        if (const std::optional<PlayedOnAmiss> amiss = TurnAmiss(detour, object)) {
          std::vector<std::string> lines = tried.lines;
          lines.push_back(amiss->expect);
          Find(tried, lines, amiss->what);
          return false;
        }
        if (Distance(object->Position().XY(), *detour.restsAt) <= kHomeTolerance) return false;
        std::vector<std::string> lines = tried.lines;
        lines.push_back(fmt::format("expect at {} {}", Quoted(detour.other), At(*detour.restsAt)));
        Find(tried, lines,
             fmt::format("{}, taken as the stage's tweens carried it or played on it, rests at "
                         "{}, not where it rests untouched, {}",
                         detour.other, At(object->Position().XY()), At(*detour.restsAt)));
        return false;
      }
      case 'z': {
        // The tap before, heard at its press, pressed where the thing that it brings out comes
        // to lie, as the scissors peeking out of a closed cabinet or an apple that calls the
        // taster who will take it, held through what it sets off and pulled on as the carry:
        // once the press has brought it out under the finger, the pull takes it. Held through
        // the stage's waits, a wobble aside and back keeps the mouse controls' wheel shut.
        const SolutionGesture tap = _solution.Gestures().at(detour.gesture - 1);
        const Ref<Object> tapped = Named(tap.thing);
        if (!thing || !IsHeardAtThePress(tapped) || IsDraggableNow(thing) ||
            gesture.carrying.empty())
          throw Failure("no such moment");
        const std::optional<Vec2> place = PressOverWhatComes(tapped, thing);
        if (!place) throw Failure("the tap's press lands elsewhere");
        play("press " + At(*place));
        if (gesture.after < gesture.first) {
          play(fmt::format("move {} 0.1", At(*place + Vec2(0.15f, 0))));
          play(fmt::format("move {} 0.1", At(*place)));
        }
        for (size_t at = gesture.after; at < gesture.first; ++at) {
          const std::vector<std::string>& words = _solution.lines[at].words;
          if (words.size() < 2 || words[0] != "expect" ||
              (words[1] != "mistake" && words[1] != "complete")) {
            play(Text(_solution.lines[at]));
            continue;
          }
          // A report that the solution expects meanwhile, as the mistake that calling the taster
          // is, is its own: waited for with the finger still down, which an expect would lift,
          // until the game takes input again.
          auto& reports = _player.Reports();
          const int64_t from = _player.FrameCount();
          if (!_player.WaitUntil([&] { return !reports.empty(); }, kTakenSeconds))
            throw Failure("no report");
          reports.pop_front();
          _player.WaitUntil([] { return !IsInputBlocked(); }, kTakenSeconds);
          tried.lines.push_back("wait " + Seconds(static_cast<double>(_player.FrameCount() - from) *
                                                  Time::kFrameStep));
        }
        _reportsBefore = _outcomes.size();
        // What stays ready for the next press, as a book that turns a page at each, keeps the
        // press that it holds: the pull is its own.
        if (tapped != thing && tapped->IsActiveInHierarchy() && TakesPresses(tapped))
          throw Failure("the tap's thing holds its press");
        // What moves out from under the finger as it comes, as a branch that breaks off and
        // falls, is not the finger's: a finger held still is on nothing of it.
        if (!LiesAt(thing, _player.GetHand().Position()))
          throw Failure("it comes to lie elsewhere");
        for (auto line = gesture.carrying.begin(); line + 1 < gesture.carrying.end(); ++line)
          play(*line);
        if (const Ref<Dragger> dragger = thing->Get<Dragger>(); dragger && dragger->IsDragging()) {
          play(gesture.carrying.back());
          return true;
        }
        if (IsDraggableNow(thing) && !IsDecidedNow())
          Find(tried, tried.lines,
               fmt::format("{}, brought out under the finger by the press on {}, is not taken by "
                           "its pull",
                           gesture.thing, tap.thing));
        play("release");
        play("wait " + Seconds(kAfterSlideSeconds));
        // Brought out, the solution carries it; else the press was no tap.
        if (!IsDraggableNow(thing)) throw Failure("nothing brought out");
        return false;
      }
      case 'v': {
        // Carried onto its target and held there, as a bomb over the fuse box: a stage that takes
        // it as it comes decides under the finger, which stays down while the outcome plays and
        // is let go a second after the result shows. Where the stage waits for the release, the
        // carry is only made a moment late.
        if (!IsDraggableNow(thing)) throw Failure("it cannot be taken");
        play("press " + gesture.thing);
        for (size_t at = 0; at + 1 < gesture.carrying.size(); ++at) play(gesture.carrying[at]);
        play("wait " + Seconds(kHeldOnSeconds));
        if (IsDragged(thing) && !IsInputBlocked() && !IsDecidedNow()) {
          play("release");
          return true;
        }
        _player.WaitUntil([&] { return IsDecidedNow(); }, kTakenSeconds);
        if (!IsDecidedNow()) {
          play("release");
          throw Failure("taken, and not decided");
        }
        play("wait " + Seconds(kResultSeconds));
        play("release");
        return true;
      }
      case 'j': {
        // Taken with the hand that made the deciding gesture, as soon as it is free, and held
        // while the outcome plays out.
        // Where there is no such moment, the outcome plays out before the stage begins again:
        // no player can begin it again while its answer plays.
        const auto noSuchMoment = [&](const std::string& why) {
          _player.WaitUntil([&] { return IsDecidedNow(); }, kTakenSeconds);
          throw Failure(why);
        };
        const Ref<Object> other = Named(detour.other);
        if (IsDecidedNow() || IsInputBlocked() || !IsDraggableNow(other))
          noSuchMoment("no such moment");
        const Vec2 place = PlaceOf(other);
        const Hit hit = Pick(Camera::Main()->WorldToScreen(place));
        if (!hit.object || !hit.object->IsInside(other)) noSuchMoment("it is covered");
        // What decided is still the gesture's thing, for the pictures of the outcome.
        const Ref<Object> decider = _lastPressed;
        play("press " + At(place));
        _lastPressed = decider;
        const Ref<Dragger> holder = other->Get<Dragger>();
        if (IsDecidedNow() || !holder || !holder->IsDragging()) noSuchMoment("not taken");
        const size_t report = _solution.lines.size() - 1;
        for (size_t at = gesture.last + 1; at < report; ++at) play(Text(_solution.lines[at]));
        const auto waitFor = [&](const std::function<bool()>& condition) {
          const int64_t began = _player.FrameCount();
          _player.WaitUntil(condition, kTakenSeconds);
          tried.lines.push_back(
              "wait " +
              Seconds(static_cast<double>(_player.FrameCount() - began) * Time::kFrameStep));
        };
        waitFor([&] { return IsDecidedNow(); });
        // Let go once the result shows, or still held as the next stage takes its first input.
        if (detour.moment <= 0) {
          play("wait " + Seconds(kResultSeconds));
        } else {
          waitFor([&] { return IsDecidedNow() && IsStagePlayable() && !IsInputBlocked(); });
        }
        play("release");
        return true;
      }
      case 'k': {
        const Ref<Object> pressed = Named(gesture.thing);
        if (!Named(detour.other)) throw Failure("no such button");
        // While the mouse controls hold things, each press leaves one more finger down.
        if (PcMouseInput::Current() == PcMouseInput::Mode::Together)
          throw Failure("fingers are held");
        if (detour.moment <= 0) {
          // A press that begins on a button is the button's: let go on a thing of the stage, it
          // is no tap on the thing, and no click of the button.
          play("press " + detour.other);
          play(fmt::format("move {} 0.3", gesture.thing));
          play("release");
          play("wait " + Seconds(kAfterSlideSeconds));
          if (IsDecidedNow())
            _heard = fmt::format(
                "a press begun on {} and let go on {} is heard by the stage, which reports {}",
                detour.other, gesture.thing, _outcomes.back());
          return false;
        }
        // The gesture's press taken over the button and back, before it goes on as the solution
        // makes it: the stage hears no more than the gesture.
        if (FollowsTheFinger(pressed)) throw Failure("the way there is a gesture of its own");
        // A single tap, made as a press and a release: not taps over and over, nor a long press.
        const std::vector<std::string>& words = _solution.lines[gesture.first].words;
        if (!gesture.IsCarry() && (words.size() != 2 || words[0] != "tap"))
          throw Failure("no single tap");
        // Where the stage hears the press or the release of a tap, as a car that a press sends
        // off and a release brakes, a press held so long is a gesture of its own.
        const Ref<Toucher> toucher = pressed ? pressed->Get<Toucher>() : Ref<Toucher>();
        if (!gesture.IsCarry() &&
            (!toucher || toucher->onPress.HasListeners() || toucher->onRelease.HasListeners()))
          throw Failure("the press is a gesture of its own");
        // What moves on under the press, as a car on its way, is tapped in time or not at all.
        if (!gesture.IsCarry() && IsTweening(pressed)) throw Failure("it moves on");
        if (gesture.IsCarry() && !IsDraggableNow(thing)) throw Failure("it cannot be taken");
        play("press " + gesture.thing);
        const Vec2 grip = Camera::Main()->ScreenToWorld(_player.GetHand().Position());
        const Vec2 button = Camera::Main()->ScreenToWorld(Target(detour.other).Middle());
        std::vector<Vec2> way =
            gesture.IsCarry() ? ClearWayTo(thing, grip, button) : std::vector<Vec2>{button};
        if (way.empty()) throw Failure("no clear way to the button");
        way.pop_back();
        std::vector<Vec2> back(way.rbegin(), way.rend());
        back.push_back(grip);
        const double step = 0.3 / static_cast<double>(way.size() + 1);
        for (const Vec2 point : way) play(fmt::format("move {} {}", At(point), Seconds(step)));
        play(fmt::format("move {} {}", detour.other, Seconds(step)));
        for (const Vec2 point : back) play(fmt::format("move {} {}", At(point), Seconds(step)));
        if (!gesture.IsCarry()) {
          play("release");
          return true;
        }
        for (const std::string& line : gesture.carrying) play(line);
        return true;
      }
      case 'q': {
        // A single tap, clicked twice as a hand does: the second click comes as the first plays
        // out, as a knight's jump to the square.
        const std::vector<std::string>& words = _solution.lines[gesture.first].words;
        if (gesture.IsCarry() || words.size() != 2 || words[0] != "tap")
          throw Failure("no single tap");
        // While the mouse controls hold things, each press leaves one more finger down.
        if (PcMouseInput::Current() == PcMouseInput::Mode::Together)
          throw Failure("fingers are held");
        play("double " + gesture.thing);
        return true;
      }
      case 'n': {
        // Turned or stretched part of the way towards where the solution's move ends, let go,
        // and then turned or stretched on as the solution does, from where it was let go, once
        // it has settled or at once, as a nose still drawing back: the turn ends where one made
        // in one go ends.
        if (gesture.carrying.size() != 2) throw Failure("no single move");
        play("press " + gesture.thing);
        const Vec2 grip = Camera::Main()->ScreenToWorld(_player.GetHand().Position());
        const Vec2 end = Camera::Main()->ScreenToWorld(Target(gesture.goal).Middle());
        const Vec2 part = grip + (end - grip) * static_cast<float>(std::abs(detour.moment));
        play(fmt::format("move {} 0.2", At(part)));
        play("release");
        play("wait " + Seconds(detour.moment < 0 ? Time::kFrameStep : kAfterSlideSeconds));
        // A stage that judges the release of a turn, wherever it is, has taken it as a gesture.
        if (IsDecidedNow()) throw Failure("its release decides");
        play("press " + gesture.thing);
        for (const std::string& line : gesture.carrying) play(line);
        return true;
      }
      case 'f':
      case 'g':
      case 'h':
      case 'l':
      case 'p':
      case 'x':
      case 'y':
      case 'W':
      case 'X':
      case 't':
      case 'w': {
        DetourHands hands{_player,
                          play,
                          [&](const std::string& line) { tried.lines.push_back(line); },
                          letGoInVain,
                          undecided,
                          [&]() -> std::optional<bool> {
                            if (!IsDecidedNow()) return {};
                            return _outcomes[_reportsBefore] == "complete";
                          },
                          slidBack,
                          [&](const std::string& what) { _heard = what; }};
        if (detour.letter == 't' || detour.letter == 'w') {
          PlayLookDetour(detour, gesture, hands);
          return false;
        }
        if (IsButtonDetour(detour.letter))
          return PlayButtonDetour(detour, gesture, _solution.lines, hands);
        if (!IsTargetMoved(detour)) return PlayForm(detour, gesture, _solution.lines, hands);
        hands.find = [&](const std::string& shows, const std::string& what) {
          std::vector<std::string> lines = tried.lines;
          lines.push_back(shows);
          Find(tried, lines, what);
        };
        return PlayTargetMoved(detour, gesture, hands);
      }
      default: {
        const Ref<Object> object = Named(detour.other);
        if (!object) throw Failure("it is gone");
        const RestingPlace rested = RestingPlaceOf(object);
        letGoInVain(Quoted(detour.other), object, goal);
        slidBack(object, rested, "let go in vain");
        return false;
      }
    }
  }

  // As the stage begins, a press takes each thing on what it draws, not only beside it.
  void CheckUnseen() {
    const Ref<LevelStageBase> stage = RunningStage();
    if (!stage) return;
    const StageTry start{"the stage's start", {}};
    for (const TakenUnseen& taken : TakenWhereUnseen(stage->GetObject())) {
      Find(start, {fmt::format("press {}", At(taken.at)), "release"},
           fmt::format("{} is taken at {}, where nothing of it shows: what it draws lies hidden "
                       "beneath what lies over it",
                       taken.path, At(taken.at)));
    }
  }

  // What was let go is where the player can see it and take it again.
  void CheckResting(const StageView& view, const StageTry& tried) {
    for (const StageThing& thing : view.things) {
      if (thing.path != tried.carried || !view.card.Contains(thing.middle)) continue;
      const Ref<Object>& object = thing.object;
      if (!object || !object->IsActiveInHierarchy() || !IsDraggableNow(object)) continue;
      // What is still on its way, as on a belt that carries it, has not come to rest.
      const Vec2 place = object->Position().XY();
      _player.Wait(kRestSeconds);
      const Ref<LevelStageBase> stage = RunningStage();
      const bool isStill = object && Distance(place, object->Position().XY()) <= kRestTolerance;
      if (!isStill || !_outcomes.empty() || !stage || !object->IsActiveInHierarchy()) continue;
      FindIfUntakeable(stage, object, view.card, tried);
      FindLookLeft(stage, object, tried, tried.lines, "let go");
    }
  }

  // Come to rest, it looks as it did at rest before the try, or as it began at its home.
  void FindLookLeft(const Ref<LevelStageBase>& stage, const Ref<Object>& object,
                    const StageTry& tried, const std::vector<std::string>& played,
                    std::string_view how) {
    if (!stage || !object || !object->IsActiveInHierarchy()) return;
    const std::string path = PathFrom(stage, object);
    if (!LookLeft(stage, object, _looksBefore, _looksAtStart, HomeOf(object))) return;
    const std::vector<std::string> before(
        played.begin(),
        played.begin() + static_cast<ptrdiff_t>(std::min(_lookLine, played.size())));
    _lookCandidates.emplace(std::pair{before, path}, tried);
  }

 public:
  // What a try left may be where it took the thing, as a bottle filled at the tap, which is the
  // stage's answer; what is left of a thing only taken and let go where it lies is a look that it
  // took in hand and kept. Each thing a look was left on is so taken, on the stage as it begins
  // again, after the lines that the try played before it went its own way.
  void ConfirmLooksLeft() {
    for (const auto& [key, tried] : std::exchange(_lookCandidates, {})) {
      const auto& [before, path] = key;
      try {
        Ready();
      } catch (const Failure&) {
        return;
      }
      ++_triesMade;
      StageTry taken{fmt::format("{} taken and let go where it lies", path), before};
      Attribute(taken);
      std::optional<std::string> left;
      try {
        for (const std::string& line : before) Run({line});
        // As a player who looks before taking it: what the lines set off, as a nail that makes
        // holes in the can it was let go on, has played out.
        taken.lines.push_back("wait " + Seconds(kLookSettleSeconds));
        Run({taken.lines.back()});
        const Ref<LevelStageBase> stage = RunningStage();
        const Ref<Object> thing = Named(path);
        if (!stage || !thing || !IsDraggableNow(thing) || !_outcomes.empty())
          throw Failure("no such moment");
        // What moves on by itself, as a flame that pulses, is seen to move a moment later.
        ThingLooks looks = LooksOfThings(stage);
        Run({"wait " + Seconds(kLookAgainSeconds)});
        taken.lines.push_back("wait " + Seconds(kLookAgainSeconds));
        for (auto& [object, look] : looks) {
          if (object) MarkMoving(look, LookOf(object, stage->GetObject()));
        }
        const Vec2 lay = thing->Position().XY();
        taken.lines.push_back("note look " + Quoted(path));
        taken.lines.push_back("press " + Quoted(path));
        Run({"note look " + Quoted(path), taken.lines.back()});
        const Vec2 grip = Camera::Main()->ScreenToWorld(_player.GetHand().Position());
        for (const Vec2 to : {grip + Vec2(kWobble, 0), grip}) {
          taken.lines.push_back(fmt::format("move {} 0.2", At(to)));
          Run({taken.lines.back()});
        }
        taken.lines.push_back("release");
        taken.lines.push_back("wait " + Seconds(SlideSeconds(thing) + kAfterSlideSeconds));
        taken.lines.push_back("expect look " + Quoted(path));
        Run({"release", taken.lines[taken.lines.size() - 2]});
        // Sent somewhere new, as boots that a wobble took off the feet, it is the stage's to
        // change.
        if (!_outcomes.empty() || !IsResting(thing) ||
            Distance(thing->Position().XY(), lay) > kHomeTolerance)
          throw Failure("no such moment");
        Look now = LookOf(thing, stage->GetObject());
        _player.Wait(kLookAgainSeconds);
        MarkMoving(now, LookOf(thing, stage->GetObject()));
        left = LookLeft(now, thing, looks, _looksAtStart, HomeOf(thing));
      } catch (const Failure&) {
      }
      EndOwnTry();
      if (left)
        Find(taken, taken.lines,
             fmt::format("{}, taken and let go where it lay, comes to rest looking otherwise: {}; "
                         "as {}",
                         path, *left, tried.kind));
    }
  }

 private:
  // Resting there, it lies on the card where a press takes it.
  void FindIfUntakeable(const Ref<LevelStageBase>& stage, const Ref<Object>& object,
                        const Box& card, const StageTry& tried) {
    // It may have been put into something since, as a piece into its square.
    const std::string path = PathFrom(stage, object);
    std::vector<std::string> lines = tried.lines;
    lines.push_back(fmt::format("press \"{}\"", path));
    if (ShareOnCard(object, card) < kLeastOnCard) {
      const Vec2 place = object->Position().XY();
      return Find(tried, lines, fmt::format("{} rests at {}, outside the card", path, At(place)));
    }
    try {
      Target(path).AwaitPressPoint(_player);
    } catch (const Failure& failure) {
      // Beneath something that the player can move away, it is only waiting its turn.
      if (_outcomes.empty() && !IsUnderDraggable(object))
        Find(tried, lines, fmt::format("{} can no longer be taken: {}", path, failure.what()));
    }
  }

  void Find(const StageTry& tried, const std::vector<std::string>& lines, std::string_view what,
            std::optional<int> tryNo = {}) {
    std::string text = fmt::format("stage {}.{}, try {} ({}): {}\n  {}", _levelNo, _stageNo,
                                   tryNo.value_or(_triesMade), tried.kind,
                                   ReplaceAll(what, "\n", " "), LevelLine());
    for (const std::string& line : lines) text += "\n  " + line;
    _findings.push_back(text);
  }

  Player& _player;
  int _levelNo, _stageNo;
  StageSolution _solution;
  std::mt19937 _random;
  std::vector<std::string> _findings;
  int _triesMade = 0;
  std::map<char, int> _detourTries;
  bool _isDisturbed = false;
  bool _isFaulty = false;
  bool _isDecided = false;
  bool _isWayMet = false;     // the detour's carry to a button met something on its way
  size_t _reportsBefore = 0;  // of the solution's own, as the detour began
  std::string _heard;         // what the stage heard of a press that was not its own
  std::optional<Mistaking> _mistaking;
  size_t _linesPlayed = 0, _linesAtReport = 0, _linesAtFirstReport = 0;
  std::vector<std::string> _outcomes, _seconds, _away;
  double _awaySince = 0;
  StageTry _lastTry{"the stage's start", {}};
  // What is being played, and what each attempt showed.
  std::vector<std::string> _playing;
  std::optional<StageMarks> _marks;
  OutcomePictures _pictures;
  std::vector<std::pair<StageTry, int>> _attemptTries;
  // The last thing pressed, and what the settled pictures of the attempt under way broke.
  Ref<Object> _lastPressed;
  SettledPicture _settled;
  struct SettledFind {
    SettledPicture::Amiss amiss;
    size_t line;     // during which it settled
    int64_t frames;  // into that line
  };
  std::vector<SettledFind> _settledFinds;
  // How the things that the player can move looked as the attempt began and as the try began,
  // and the line of the try from which it went its own way.
  ThingLooks _looksAtStart, _looksBefore;
  size_t _lookLine = 0;
  // The things that a try left looking otherwise, each with the lines played before the try went
  // its own way, and the first such try.
  std::map<std::pair<std::vector<std::string>, std::string>, StageTry> _lookCandidates;
  size_t _line = 0;
  int64_t _lineBegan = 0;
};

// One stage of a level, or with STAGE 0 or none every stage, and then the detours that DETOURS
// names by their letters ("-" for none); fails with a small script for each rule that a try broke.
void Fuzz(Player& player, const Arguments& arguments) {
  const int levelNo = arguments.Integer(0);
  int firstStage = arguments.Integer(1, 0), lastStage = firstStage;
  const int tries = arguments.Integer(2, kTries);
  const auto seed = static_cast<unsigned>(arguments.Integer(3, 1));
  const std::string detours = arguments.Count() > 4 ? arguments[4] : std::string(kAllDetours);
  if (firstStage == 0) {
    RunLines(player, {fmt::format("level {}", levelNo)});
    firstStage = 1;
    lastStage = LevelManager::CurrentLevelStageCount();
  }
  std::vector<std::string> findings;
  int made = 0;
  std::map<char, int> detourTries;
  for (int stageNo = firstStage; stageNo <= lastStage; ++stageNo) {
    StageFuzzer fuzzer(player, levelNo, stageNo, seed);
    for (int index = 0; index < tries; ++index) fuzzer.Try(index);
    if (detours != kNoDetours) {
      for (const Detour& detour : fuzzer.PlanDetours()) {
        if (detours.find(detour.letter) != std::string::npos) fuzzer.TryDetour(detour);
      }
    }
    fuzzer.ConfirmLooksLeft();
    fuzzer.SolveAfterRestart();
    fuzzer.JudgePictures();
    findings.insert(findings.end(), fuzzer.Findings().begin(), fuzzer.Findings().end());
    made += fuzzer.TriesMade();
    for (const auto& [letter, count] : fuzzer.DetourTries()) detourTries[letter] += count;
  }
  for (const auto& [letter, count] : detourTries)
    player.Note(fmt::format("detour {}: {} tries", letter, count));
  player.Note(fmt::format("{} tries, {} findings", made, findings.size()));
  if (!findings.empty()) throw Failure(Join(findings, "\n"));
}

const CommandTable kFuzz{{"fuzz ID [STAGE] [N] [SEED] [DETOURS]", Fuzz}};

}  // namespace
}  // namespace pondero::play
