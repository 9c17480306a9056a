#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "game/libs/prelude.h"
#include "tools/play/stage_solution.h"

namespace pondero {
class LevelStageBase;
}

namespace pondero::play {

class Player;

// A way round that a player takes before a gesture of the stage's solution, after which the
// solution must still win the stage:
//   a  the thing that the gesture carries is let go in vain, beyond its target or elsewhere, and
//      taken again as it slides home, `moment` of the way, and the gesture goes on from there;
//      with no home, and a negative moment, it is taken again where it rests and carried on from
//      there;
//   b  the target that it carries the thing to is moved and let go first, and the thing is let go
//      on it `moment` of the way home, or with a negative moment held over its home as it arrives;
//   c  the thing is held over its target before the stage shows it or switches it on, then let go;
//   d  a press (`isPress`) or a drag is let go over a button of the HUD, `other`;
//   e  `other`, which the stage has set down somewhere of its own, is let go in vain;
//   f  the thing is taken again in other ways (Form): more than once, at rest, on the first frame
//      of its slide, by its edge, or as the stage's own tween carries it;
//   g  it is let go on a decoy, or partly over its target, and taken again;
//   h  its target is moved in other ways: twice, under it, after it lies there, to the card's
//      edge, or over a button of the HUD.
//   i  the thing that the gesture carries is taken as the gesture before it ends and held while the
//      stage's waits play out, then carried on (`moment` 0) or let go in vain (1); or carried
//      to the button of the HUD `other` and let go there as they begin (2);
//   j  `other`, a thing that can be taken, is taken as the deciding gesture ends and held while the
//      stage is decided, then let go as the result shows (`moment` 0) or as the next stage begins
//      (1); or, with `moment` 2, a thing held as the try `other` makes its mistake, until the
//      stage has begun again;
//   k  a press on the button of the HUD `other` is let go on the gesture's thing (`moment` 0), or
//      the gesture's press is moved over that button and back before it goes on (1);
//   l  the thing is held over its target as the back key brings up the popup that asks whether to
//      leave, let go over the popup, and the popup put away again;
//   m  the thing that the gesture carries is taken as the gesture before it ends and carried onto
//      its target, which already feels it, while the stage's waits play out: let go there at once
//      (`moment` 0), or held there until they are over and let go then (1);
//   n  the thing that the gesture turns or stretches is turned or stretched `moment` of the way,
//      let go, and turned or stretched on as the solution does: once it has settled, or with a
//      negative moment, that share of the way, at once;
//   o  the thing of m, let go there at once and kept there while the stage cannot take it yet, is
//      taken again meanwhile and let go on its target once more (`moment` 0), or carried back to
//      where it was taken and let go there (1);
//   p  the press or the carry of the gesture is held as the game loses the focus for a moment and
//      gets it back: cut short so, it is no release, and the stage must hear none;
//   q  the tap of the gesture is made as a double click: the second click is no second tap, unless
//      the stage counts a second tap made once the first has played out as another;
//   r  the thing that a carry moves is pressed where it lies before it can be taken, as the
//      gesture before ends, and held there while the stage's waits play out: once it can be
//      taken, the press takes it, and it is carried on;
//   s  the thing that a carry moves, let go by the gesture before and sliding home from there, is
//      taken on its way, `moment` of it, carried onto its target while the stage's waits play out
//      and held there until they are over, then let go: it is taken as if brought then;
//   u  the press of r, dragged off towards the target at once while the stage's waits play out:
//      once the thing can be taken, the press that began on it takes it, and it is carried on;
//   v  the deciding carry is held on over its target, where the stage takes the thing as it comes,
//      until the stage is decided, and let go a second after the result shows;
//   T  a thing that the stage's tweens carry away from its home, or have brought somewhere and
//      still turn or swing there, is taken `moment` into the wait `line`, held a moment or through
//      the rest of the waits (`isHeldThrough`) and let go where it was taken: once the stage is
//      done with it, it rests at `restsAt`, where it rests untouched, and turned `restsTurned`
//      as it is untouched, if the stage turned it; a thing with no home of its own is checked
//      only where the stage sends it somewhere once it is let go;
//   z  the tap before, heard at its press, is pressed where the thing that it brings out or makes
//      ready comes to lie, held through what it sets off, and pulled on as the carry: where the
//      press switched off or hid what it pressed, the thing under the finger is in hand;
//   W, X  a release over a thing of the stage that takes taps (button_detours.h);
//   t, w  the thing is only taken where it lies and let go there, or let go in vain and taken
//      again on its way home and let go at once (detour_looks.h).
struct Detour {
  enum class Form {
    Plain,
    Twice,
    AtRest,
    FirstFrame,
    ByItsEdge,
    ByItsEdgeAgain,
    CarriedByTheStage,
    OnADecoy,
    JustInside,
    JustOutside,
    TargetTwice,
    TargetUnderIt,
    TargetMovedAfter,
    TargetToTheEdge,
    TargetOverAButton,
    OverAPopup,
    FocusLost,
  };

  char letter = 'a';
  size_t gesture = 0;  // of StageSolution::Gestures
  double moment = 0;
  std::string other;
  bool isPress = false;
  bool isBeyond = false;  // let go beyond its target, so that it slides home over it
  // The gesture after which the thing could first be taken, as a crab that a tap calls out: what
  // takes it back once it is let go, the player brings out again from there.
  std::optional<size_t> bringer;
  Form form = Form::Plain;
  // The solution's line, a wait, into which the detour breaks `moment` seconds in, rather than
  // coming before the gesture.
  std::optional<size_t> line;
  // Where the thing of detour T rests untouched, once the waits are over, in the world.
  std::optional<Vec2> restsAt;
  std::optional<float> restsTurned;  // degrees, in the world
  bool isHeldThrough = false;

  // As a finding names the try.
  std::string Describe(const SolutionGesture& before) const;
};

// What the solution meets on its way, for the detours that can be taken: as each gesture begins,
// and just after the one before it.
struct SolutionSurvey {
  struct Point {
    bool isThingFree = false;  // the gesture's thing can be taken
    bool turns = false;        // the gesture's thing turns or stretches as the finger moves
    bool isGoalReady = false;  // its target feels what touches it
    std::string goalMover;     // what moves the target, if the player can
    bool isThingFreeBefore = false, isGoalReadyBefore = false;  // before its waits
    bool isThingSlidingBefore = false;                          // on its way home then, switched on
    std::vector<std::string> setDown;   // what the stage has put somewhere new since
    std::vector<bool> isFree;           // whether each gesture's thing can be taken here
    std::string thing;                  // the path of what the gesture moves
    std::vector<std::string> takeable;  // what the player can take here, by path
    std::vector<std::string> decoys;    // what else feels the thing, where it could be let go
    std::string lastGoalMover;  // what moves the last gesture's target, with its thing on it
    // What the stage's own tweens carry in the waits before the gesture, where it can be taken.
    struct Carried {
      std::string path;
      size_t line = 0;
      double seconds = 0;  // into it
    };
    std::vector<Carried> carried;
    // What the stage's tweens carry or play on away from its home, in those waits (detour T).
    struct PlayedOn {
      std::string path;
      size_t line = 0;
      double seconds = 0;           // into it
      Vec2 restsAt;                 // untouched, as the waits end
      std::optional<float> turned;  // so too, if the stage turned it and is done turning it
    };
    std::vector<PlayedOn> playedOn;
  };
  std::vector<Point> points;  // one for each gesture
};

std::vector<Detour> PlanDetours(const std::vector<SolutionGesture>& gestures,
                                const SolutionSurvey& survey, const std::vector<std::string>& hud);

// Where things that the player can move rest, to tell those that the stage sets down.
using Resting = std::map<Ref<Object>, Vec2>;
Resting RestingNow(const Ref<LevelStageBase>& stage);
// Those that rest somewhere new, by path, each but once.
std::vector<std::string> SetDownSince(const Ref<LevelStageBase>& stage, const Resting& start,
                                      Resting& seen);

// Where a thing rests, as it goes with what holds it: a thing on a street that scrolls rests at
// its place on the street; one that the stage's tweens still carry, as into a slot, where they
// leave it.
struct RestingPlace {
  Vec2 at;
  Ref<Object> holder;
  Vec2 holderAt;

  Vec2 Now() const { return holder ? at + holder->Position().XY() - holderAt : at; }
};
RestingPlace RestingPlaceOf(const Ref<Object>& thing);

// The object that a script's name stands for, if it stands for one.
Ref<Object> Named(const std::string& name);
// Whether it feels what touches it: shown, with a collider and its trigger switched on.
bool IsReadyToFeel(const Ref<Object>& object);
// The thing that the player drags by this, as a target's area is dragged by its owner.
Ref<Object> MoverOf(const Ref<Object>& object);
// Shown, with a tool of its own or of what it is a part of switched on: the stage would take a
// press on it now.
bool TakesInputNow(const Ref<Object>& object);
// It, or what it is a part of, swipes, turns or stretches as the finger moves on from a press.
bool FollowsTheFinger(const Ref<Object>& object);
// It, or what it is a part of, turns or stretches as the finger moves on from a press.
bool TurnsOrStretches(const Ref<Object>& object);
// Its toucher's press is listened to, and its release is not.
bool IsHeardAtThePress(const Ref<Object>& object);
// The middle of its touch area, even while it is hidden, in the world.
Vec2 PlaceOf(const Ref<Object>& object);
// How long its slide home takes.
double SlideSeconds(const Ref<Object>& object);

// The way to move the hand that holds `thing` at `grip`, point by point, so that the thing comes
// to lie on the card over no target, passing over nothing on its way: away from `away`, or round
// it to `beyond` it, so that the way home passes over it; in the world. Empty if there is none.
std::vector<Vec2> VainWay(const Ref<Object>& thing, Vec2 grip, const Box& card,
                          const Ref<Object>& away, bool beyond = false);

// The way to move the hand that holds `thing` at `grip` to `to`, as a player carries it to a
// button of the HUD, point by point and ending at `to`, so that the thing, held on the card as the
// hand leaves it, passes over nothing on its way and comes to lie over nothing: straight there, or
// first along one way and then the other. In the world; empty if there is none.
std::vector<Vec2> ClearWayTo(const Ref<Object>& thing, Vec2 grip, Vec2 to);

// What of the stage but scenery the thing passes over, moved straight from where it lies until
// its middle comes to `to`, but what it lies over now.
std::vector<Ref<Collider>> MetOnTheWay(const Ref<Object>& thing, Vec2 to);

// Whether the thing, moved straight `by` so far, passes over nothing on its way but `onto`, and
// comes to lie over it, as a thing let go on a decoy.
bool IsWayOnto(const Ref<Object>& thing, Vec2 by, const Ref<Object>& onto);
// Whether, moved `by` so far, it lies over nothing but `onto` and what it lies over now.
bool IsOnlyOver(const Ref<Object>& thing, Vec2 by, const Ref<Object>& onto);
// The box of its touch area, of the colliders switched on.
std::optional<Box> BodyOf(const Ref<Object>& thing);

// The buttons of the HUD that are shown now, by name.
std::vector<std::string> HudButtons();
// What the player would still be holding: each thing of the stage, or button, left pressed.
std::vector<std::string> LeftPressed(const Ref<LevelStageBase>& stage);
// The same, once what the hand let go has had a moment: a thing flung faster than it followed
// is still carried, in hand, to where the finger let it go.
std::vector<std::string> LeftPressedOnceLetGo(Player& player);

}  // namespace pondero::play
