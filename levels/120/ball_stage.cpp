/*
 * Turns what is dragged onto the ball, or the ball dragged onto a bucket, into worn accessories
 * and mixed paint, and judges the ball after each part it paints. The trigger handler in Setup
 * picks the path by tag; a dip runs through ColorTheBall, PaintProcess and PaintPart, which then
 * calls both checks. Wear clears a part's paintable flag and TakeOff sets it, and a dip reads
 * those flags. The checks share gameFinished, so once one has decided, the other keeps quiet.
 * Prepare has to fill mistakeColors before the first check, as Fails looks targets up there.
 */
#include "levels/120/ball_stage.h"

#include <algorithm>
#include <cctype>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "levels/kit/gags.h"

namespace pondero {

namespace {

constexpr const char* kNoColor = "noColor";
constexpr const char* kIgnore = "ignore";

std::string Lower(std::string text) {
  // tolower is undefined for a negative char, hence the unsigned parameter.
  std::ranges::transform(text, text.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

void Level120BallStage::Prepare() {
  bandanaStartPosRef = bandanaDragger->Position();
  bowlStartPosRef = bowlDragger->Position();
  beltStartPosRef = beltDragger->Position();
  // Keyed by target, each list holding the part colours that lose it. For purple, red and blue are
  // left out since they mix to it; for gray, brown is left out since blue turns it gray. An
  // ignored target has an empty list and so cannot fail.
  mistakeColors = {
      {"blue", {"red", "green", "purple", "gray", "black", "brown", "darkred"}},
      {"red", {"blue", "green", "purple", "gray", "black", "brown", "darkred"}},
      {"green", {"red", "blue", "purple", "gray", "black", "brown", "darkred"}},
      {"purple", {"green", "gray", "black", "brown", "darkred"}},
      {"gray", {"purple", "black", "darkred"}},
      {"black", {"red", "blue", "gray", "brown", "darkred"}},
      {"brown", {"blue", "purple", "gray", "black", "darkred"}},
      {"darkred", {"blue", "green", "purple", "black", "brown"}},
      {"white", {"red", "blue", "green", "purple", "gray", "black", "brown", "darkred"}},
      {kIgnore, {}},
  };
  // Every check reads a target by the part's place, so a scene that gives other than one known
  // target a part is refused here rather than read past its end later.
  if (targetColors.size() != 3)
    throw ArgumentError(fmt::format("targetColors: {} entries, not 3", targetColors.size()));
  for (const auto& target : targetColors)
    if (!mistakeColors.contains(target))
      throw ArgumentError(fmt::format("targetColors: no colour {}", target));
}

void Level120BallStage::Setup() {
  ballStartRef = ballDragger->Position();
  // An accessory counts only while it is itself being dragged, so brushing the ball against a belt
  // on the table puts nothing on. A bucket stands still, so there the ball's own drag is what is
  // asked.
  On(ballTE->onTriggerEnter2D, [this](Ref<Collider> other) {
    const Ref<Object> thing = other->GetObject();
    if (other->HasTag("CustomTag1") && IsDragged(thing)) {
      WearBelt();
    } else if (other->HasTag("CustomTag2") && IsDragged(thing)) {
      WearBowl();
    } else if (other->HasTag("CustomTag3") && IsDragged(thing)) {
      WearBandana();
    } else if (other->HasTag("CustomTag4") && ballDragger->IsDragging()) {
      ColorTheBall(thing);
    }
  });
  On(resetToucher->onClick, [this] { ResetAttachments(); });
  for (const auto& dragger : {ballDragger, bandanaDragger, beltDragger, bowlDragger})
    RefuseWhenDroppedInVain(*this, dragger);
}

// The flag is taken by reference and written when the tween ends, so it must be a field that
// outlives this call. Until those 0.2 seconds are over the part still takes paint.
void Level120BallStage::Wear(const Ref<Dragger>& loose, const Ref<Object>& worn, bool& paintable) {
  Play(accessorySFX);
  loose->Deactivate();
  Move(loose, worn, 0.2f).OnComplete([loose, worn, &paintable] {
    loose->Hide();
    worn->Show();
    paintable = false;
  });
}

void Level120BallStage::WearBelt() {
  ballMid->Show();
  Wear(beltDragger, ballBelt, ballMidPaintable);
}

void Level120BallStage::WearBandana() { Wear(bandanaDragger, ballBandana, ballTopPaintable); }

void Level120BallStage::WearBowl() { Wear(bowlDragger, ballBowl, ballBottomPaintable); }

void Level120BallStage::ColorTheBall(Ref<Object> bucket) {
  ballDragger->Deactivate();
  const std::string& bucketName = bucket->Name();
  Color color = Color::White();
  std::string name;
  if (bucketName.find("Blue") != std::string::npos) {
    color = blue, name = "blue";
  } else if (bucketName.find("Red") != std::string::npos) {
    color = red, name = "red";
  } else if (bucketName.find("Green") != std::string::npos) {
    color = green, name = "green";
  }
  // The paint goes on when the ball reaches the bucket's first child, not at the touch. The
  // dragger, switched off above, comes back on only once the ball is home.
  RegisterTween(Sequence()
                    .Append(Move(ballDragger, bucket->Child(0), 0.2f))
                    .Call([this, color, name] {
                      Play(paintingSFX);
                      PaintProcess(color, name);
                    })
                    .Wait(0.3f)
                    .Append(Move(ballDragger, ballStartRef, 0.2f))
                    .Call([this] { ballDragger->Activate(); }));
}

void Level120BallStage::PaintProcess(Color color, const std::string& name) {
  if (ballTopPaintable) PaintPart(ballTop, color, name, targetColors[0]);
  if (ballMidPaintable) PaintPart(ballMid, color, name, targetColors[1]);
  if (ballBottomPaintable) PaintPart(ballBottom, color, name, targetColors[2]);
}

void Level120BallStage::PaintPart(const Ref<Sprite>& part, Color color, const std::string& name,
                                  const std::string& /*target*/) {
  // The name is the part's state: a blue part dipped in red becomes purple and is renamed so, and
  // the next dip mixes from there.
  const std::string result = MixtureHandler(part->Name(), name);
  if (result != kNoColor) {
    part->color = GetColorByName(result);
    part->SetName(result);
  } else if (unmixableIsMistake) {
    // A second part that cannot mix, in the same dip, finds the stage already decided.
    if (IsPlaying()) Mistake(0, 0);
  } else {
    part->color = color;
    part->SetName(name);
  }
  // Runs for each painted part, so one dip can start three success checks; gameFinished lets just
  // one of them through.
  StartRoutine(SuccessCheck());
  FailCheck();
}

std::string Level120BallStage::MixtureHandler(const std::string& current, const std::string& dip) {
  static constexpr std::string_view kRows[][3] = {
      {"blue", "red", "purple"}, {"green", "blue", "gray"},  {"purple", "green", "black"},
      {"green", "red", "brown"}, {"gray", "red", "darkred"}, {"brown", "blue", "gray"},
      {"red", "red", "red"},     {"blue", "blue", "blue"},   {"green", "green", "green"},
      {"white", "red", "red"},   {"white", "blue", "blue"},  {"white", "green", "green"},
  };
  const std::string x = Lower(current), y = Lower(dip);
  // Each pair is listed once, since IsPair takes it either way round. Purple dipped in red matches
  // no row and gives kNoColor.
  for (const auto& row : kRows)
    if (IsPair(row[0], row[1], x, y)) return std::string(row[2]);
  return kNoColor;
}

Color Level120BallStage::GetColorByName(const std::string& name) const {
  if (name == "blue") return blue;
  if (name == "red") return red;
  if (name == "green") return green;
  if (name == "purple") return purple;
  if (name == "gray") return gray;
  if (name == "black") return black;
  if (name == "brown") return brown;
  if (name == "darkred") return darkRed;
  return Color::White();
}

bool Level120BallStage::IsPair(std::string_view a, std::string_view b, std::string_view x,
                               std::string_view y) {
  return (a == x && b == y) || (a == y && b == x);
}

bool Level120BallStage::Fails(const Ref<Sprite>& part, int index) const {
  const auto& wrong = mistakeColors.at(targetColors[index]);
  return std::ranges::find(wrong, part->Name()) != wrong.end();
}

bool Level120BallStage::Reached(const Ref<Sprite>& part, int index) const {
  return part->Name() == targetColors[index] || targetColors[index] == kIgnore;
}

void Level120BallStage::FailCheck() {
  // All three parts are judged, covered ones too, by the names they have now; parts painted later
  // in the same dip still have their old ones.
  const bool top = Fails(ballTop, 0), mid = Fails(ballMid, 1), bottom = Fails(ballBottom, 2);
  if (!top && !mid && !bottom) return;
  if (unmixableIsMistake) {
    if (top) Log::Info("FAILED at ballTOP");
    if (mid) Log::Info("FAILED at ballMid");
    if (bottom) Log::Info("FAILED at ballBottom");
  }
  if (!gameFinished) Mistake(0, 1);
  gameFinished = true;
}

Routine Level120BallStage::SuccessCheck() {
  // This short wait lets the rest of the dip be painted and FailCheck run first, so a part that
  // has just gone wrong blocks the win.
  co_await Delay(0.0001f);
  if (!Reached(ballTop, 0) || !Reached(ballMid, 1) || !Reached(ballBottom, 2)) co_return;
  if (gameFinished) co_return;
  gameFinished = true;
  // The ball is as the picture wants it: nothing else the player tries may report over the win.
  DisableInputs();
  co_await Delay(0.7f);
  ResetAttachments();
  Complete(1);
}

void Level120BallStage::TakeOff(const Ref<Dragger>& loose, const Ref<Object>& worn, Vec3 start,
                                bool& paintable) {
  // Read before Hide, which would clear it: it tells whether the accessory has to come off the
  // ball or is merely lying about.
  const bool wasWorn = worn->IsActiveSelf();
  worn->Hide();
  loose->Show();
  loose->Deactivate();
  // The part takes paint again at once, while the accessory is still on its way home.
  paintable = true;
  if (!wasWorn) {
    Move(loose, start, 0.2f).OnComplete([loose] { loose->Activate(); });
    return;
  }
  // The claw pulls it off the ball and drops it back in its place on the table.
  Sequence()
      .Append(Move(loose, clawTip->Position(), 0.15f))
      .Append(Move(loose, start, 0.15f))
      .Call([loose] { loose->Activate(); });
}

void Level120BallStage::ResetAttachments() {
  Play(resetSFX);
  TakeOff(beltDragger, ballBelt, beltStartPosRef, ballMidPaintable);
  TakeOff(bowlDragger, ballBowl, bowlStartPosRef, ballBottomPaintable);
  TakeOff(bandanaDragger, ballBandana, bandanaStartPosRef, ballTopPaintable);
}

void Level120BallStage::TriggerFail() {
  if (!gameFinished) Mistake(0, 1);
  gameFinished = true;
}

}  // namespace pondero
