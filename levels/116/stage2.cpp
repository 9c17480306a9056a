/*
 * Runs a fight between two armies in which a count that is lowered to zero ends the stage. Update
 * adds men to both counts on timers, a tap sends a blue soldier along roadPath, and an endless
 * routine sends red ones along the same road the other way. Trigger callbacks settle what happens
 * where soldiers, castles and dragged things touch. Soldiers and fight clouds are children of
 * containers, used over and over in turn, so one that is done with must be stopped, hidden and put
 * back. Whichever side runs out, DestroyCastle freezes the fight and reports the result.
 */
#include "engine/text/world_text.h"
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// A tug of war between two castles. The red one sends its soldiers faster than it makes them, so
// it empties itself, if the blue one lasts: the white castles, broken, hold reinforcements for it.
// Each blue soldier sent costs the blue army one, as does each red one that gets in.
class Level116Stage2 : public Stage {
  // The flight time serves both the thing thrown at a white castle and the freed men on their way
  // to the blue one.
  static constexpr float kFlySeconds = 0.2f, kCloudSeconds = 0.2f, kCloudPause = 0.15f;
  static constexpr int kBonusSoldiers = 10;
  // Won, two of the freed men stand guard either side of the blue gate, as they dreamt.
  static constexpr float kGuardXs[] = {-0.25f, 0.65f};

  Sound battleHornSFX, knifeCutSFX, poofSFX, stoneBreakSFX;
  Ref<Toucher> blueCastleToucher;
  List<Ref<Object>> roadPath;
  Ref<Object> blueSoldierContainer, redSoldierContainer, fightCloudContainer, fightCloudScaleRef;
  Ref<TriggerEmitter> blueCastleTE, redCastleTE, whiteCastle1TE, whiteCastle2TE;
  float soldierMoveDuration = 3, redSoldierStartDelay = 1, blueSoldierSendFrequency = 0.2f,
        redSoldierSendFrequency = 0;
  // These are gaps in seconds, not rates, so smaller is faster: 0.5 gives the red castle two men a
  // second where 1 gives the blue castle one.
  float blueCastleArmyIncreaseFrequency = 1, redCastleArmyIncreaseFrequency = 0.5f;
  // The counters only grow, and the remainder by the container's child count picks the child: with
  // 10 children, counter 12 takes child 2 again.
  int sentRedSoldierCounter = 0, sentBlueSoldierCounter = 0, fightCloudCounter = 0;
  int blueCastleArmySize = 5, redCastleArmySize = 5;
  Ref<WorldText> blueCounterText, redCounterText;
  FIELDS(Stage, battleHornSFX, knifeCutSFX, poofSFX, stoneBreakSFX, blueCastleToucher, roadPath,
         blueSoldierContainer, redSoldierContainer, fightCloudContainer, fightCloudScaleRef,
         blueCastleTE, redCastleTE, whiteCastle1TE, whiteCastle2TE, soldierMoveDuration,
         redSoldierStartDelay, blueSoldierSendFrequency, redSoldierSendFrequency,
         blueCastleArmyIncreaseFrequency, redCastleArmyIncreaseFrequency, sentRedSoldierCounter,
         sentBlueSoldierCounter, fightCloudCounter, blueCastleArmySize, redCastleArmySize,
         blueCounterText, redCounterText)

  double nextBlueSoldierSendTime = 0, nextBlueCastleArmyIncrease = 0, nextRedCastleArmyIncrease = 0;
  // Kept because the routine never ends by itself and StopSoldiers has to stop it.
  RoutineHandle redSoldierSendCoroutine;
  // Walk adds to this list and only StopSoldiers empties it, so it also holds walks already
  // finished.
  std::vector<Tween> activeSoldierTweens;
  bool canSendBlueSoldier = true, gameFinished = false;

  void Setup() override {
    Play(battleHornSFX);
    On(blueCastleToucher->onClick, [this] { BlueSoldierManager(); });
    // As the handlers use them, tag 1 marks a red soldier, tag 2 a blue one, tag 3 the freed men
    // and tag 4 the part of a thrown thing that breaks walls.
    On(blueCastleTE->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->HasTag(Tags::CUSTOM_TAG_1)) DamageCastle("blue", other->GetObject());
      if (other->HasTag(Tags::CUSTOM_TAG_3)) BringBonus(other->GetObject());
    });
    On(redCastleTE->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->HasTag(Tags::CUSTOM_TAG_2)) DamageCastle("red", other->GetObject());
    });
    for (const auto& white : {whiteCastle1TE, whiteCastle2TE})
      On(white->onTriggerEnter2D, [this, white](Ref<Collider> other) {
        if (!other->HasTag(Tags::CUSTOM_TAG_4)) return;
        // The tagged collider sits on a child and the dragger on its parent. The wall breaks only
        // if the thing is held at the moment of touching.
        const auto breaker = other->GetObject()->Parent();
        const auto dragger = breaker ? breaker->Get<Dragger>() : Ref<Dragger>{};
        if (dragger && dragger->IsDragging()) BreakWhiteCastle(dragger, white->GetObject());
      });
    for (int i = 0; i < redSoldierContainer->ChildCount(); ++i) {
      const auto red = redSoldierContainer->Child(i);
      // Only the red soldiers listen for a meeting. If the blue ones did too, each meeting would
      // be handled twice.
      On(red->Get<TriggerEmitter>()->onTriggerEnter2D, [this, red](Ref<Collider> other) {
        if (other->HasTag(Tags::CUSTOM_TAG_2)) KillSoldiers(red, other->GetObject());
      });
    }
    // This runs once, so draggers still hidden now are included, to be ready when they are shown
    // later.
    for (const auto& dragger : GetObject()->GetAllInChildren<Dragger>(Inactive::Include))
      RefuseWhenDroppedInVain(*this, dragger);
    redSoldierSendCoroutine = StartRoutine(SendRedSoldiers());
  }

  void OnDeactivate() override {
    Stage::OnDeactivate();
    // Neither the walks nor the sending routine may outlast the stage's activity.
    StopSoldiers();
  }

  void Update() override {
    const double now = Time::Now();
    if (nextBlueSoldierSendTime < now && !gameFinished) canSendBlueSoldier = true;
    // The due time starts at 0, so a man is added on the first update with the clock past zero,
    // and 5 becomes 6. The next is due one gap from now, so a long frame adds one man and does not
    // catch up.
    if (nextBlueCastleArmyIncrease < now && !gameFinished) {
      ++blueCastleArmySize;
      nextBlueCastleArmyIncrease = now + blueCastleArmyIncreaseFrequency;
      CounterUIHandle(blueCounterText, blueCastleArmySize);
    }
    if (nextRedCastleArmyIncrease < now && !gameFinished) {
      ++redCastleArmySize;
      nextRedCastleArmyIncrease = now + redCastleArmyIncreaseFrequency;
      CounterUIHandle(redCounterText, redCastleArmySize);
    }
  }

  // Only the shown number is held at zero; the stored count is left as it is.
  static void CounterUIHandle(const Ref<WorldText>& text, int amount) {
    text->SetText(std::to_string(std::max(amount, 0)));
  }

  // The start delay is waited once, the send delay before every soldier, the first included: 1 + 0
  // seconds by the defaults here.
  Routine SendRedSoldiers() {
    co_await Delay(redSoldierStartDelay);
    for (;;) {
      co_await Delay(redSoldierSendFrequency);
      RedSoldierManager();
    }
  }

  void BlueSoldierManager() {
    canSendBlueSoldier = false;
    const auto soldier =
        blueSoldierContainer->Child(sentBlueSoldierCounter % blueSoldierContainer->ChildCount());
    soldier->Show();
    SendBlueSoldier(soldier);
    Play(knifeCutSFX);
    ++sentBlueSoldierCounter;
    --blueCastleArmySize;
    nextBlueSoldierSendTime = Time::Now() + blueSoldierSendFrequency;
    CounterUIHandle(blueCounterText, blueCastleArmySize);
    // Sending the last man loses the stage: tapped at 1, the count falls to 0 and the castle goes
    // down, though the soldier has only just set out.
    if (blueCastleArmySize == 0) DestroyCastle(blueCastleTE->GetObject()->Parent(), false);
  }

  void RedSoldierManager() {
    // The marcher stands in for the army only until the first real soldier leaves.
    if (sentRedSoldierCounter == 0)
      if (const auto marcher = GetObject()->Find("marcher")) marcher->Hide();
    const auto soldier =
        redSoldierContainer->Child(sentRedSoldierCounter % redSoldierContainer->ChildCount());
    soldier->Show();
    soldier->Get<TriggerEmitter>()->Activate();
    SendRedSoldier(soldier);
    Play(knifeCutSFX);
    ++sentRedSoldierCounter;
    --redCastleArmySize;
    CounterUIHandle(redCounterText, redCastleArmySize);
    // Red pays for each soldier sent just as blue does, so its own sending can bring it to 0 and
    // win the stage.
    if (redCastleArmySize == 0) DestroyCastle(redCastleTE->GetObject()->Parent(), true);
  }

  void SendBlueSoldier(const Ref<Object>& soldier) { Walk(soldier, false); }
  void SendRedSoldier(const Ref<Object>& soldier) { Walk(soldier, true); }

  // The road is listed from the blue end, so red walks it reversed. Both take soldierMoveDuration
  // for the whole of it, at an even pace.
  void Walk(const Ref<Object>& soldier, bool reversed) {
    List<Vec3> points;
    for (const auto& point : roadPath) points.push_back(point->Position());
    if (reversed) std::ranges::reverse(points);
    activeSoldierTweens.push_back(
        FollowPath(soldier, points, soldierMoveDuration, PathType::CatmullRom)
            .SetEase(Ease::Linear));
  }

  // The name is that of the castle hit, so the soldier belongs to the other army: at "blue", a red
  // one is put back at the red container and the blue count drops by one.
  void DamageCastle(std::string_view castle, const Ref<Object>& soldier) {
    if (castle != "blue" && castle != "red") return;
    // The walk must end first, or it would go on moving the soldier after it is put back.
    KillTweens(soldier);
    soldier->Hide();
    if (castle == "blue") {
      --blueCastleArmySize;
      CounterUIHandle(blueCounterText, blueCastleArmySize);
      soldier->SetPosition(redSoldierContainer->Position());
      if (blueCastleArmySize == 0) DestroyCastle(blueCastleTE->GetObject()->Parent(), false);
    } else {
      --redCastleArmySize;
      CounterUIHandle(redCounterText, redCastleArmySize);
      soldier->SetPosition(blueSoldierContainer->Position());
      if (redCastleArmySize == 0) DestroyCastle(redCastleTE->GetObject()->Parent(), true);
    }
  }

  // Neither count changes here, as both men were paid for when they were sent. They halt at once
  // but stay in sight until the cloud has grown over them; the whole takes 0.2 + 0.15 + 0.2 = 0.55
  // seconds.
  void KillSoldiers(const Ref<Object>& red, const Ref<Object>& blue) {
    KillTweens(red);
    KillTweens(blue);
    const auto cloud =
        fightCloudContainer->Child(fightCloudCounter % fightCloudContainer->ChildCount());
    cloud->Show();
    cloud->SetPosition(red->Child(0)->Position());
    Play(poofSFX);
    Sequence()
        .Append(ScaleTo(cloud, fightCloudScaleRef->Scale(), kCloudSeconds))
        .Call([this, red, blue] {
          red->Hide();
          blue->Hide();
          blue->SetPosition(blueSoldierContainer->Position());
          red->SetPosition(redSoldierContainer->Position());
        })
        .Wait(kCloudPause)
        .Append(ScaleTo(cloud, 0, kCloudSeconds))
        .Call([this] { ++fightCloudCounter; });
  }

  void BreakWhiteCastle(const Ref<Dragger>& dragger, const Ref<Object>& castle) {
    const auto breaker = dragger->GetObject();
    // The castle breaks when the thing lands, not at the touch.
    Move(breaker, castle, kFlySeconds).OnComplete([this, dragger, breaker, castle] {
      dragger->Deactivate();
      breaker->Hide();
      DestroyWhiteCastle(castle);
    });
  }

  void DestroyWhiteCastle(const Ref<Object>& castle) {
    Play(stoneBreakSFX);
    // The throw it showed is made.
    if (const auto arc = GetObject()->Find("throwArc")) arc->Hide();
    // Only the wall's own collider and picture go. The object itself is not hidden, because the
    // children shown next hang under it.
    castle->Get<BoxCollider>()->SetEnabled(false);
    castle->Get<Sprite>()->SetEnabled(false);
    castle->Child(0)->Show();
    castle->Child(1)->Show();
  }

  // The men count only on arrival, when BlueCounterAdd runs.
  void BringBonus(const Ref<Object>& bonus) {
    Move(bonus, blueCastleTE, kFlySeconds).OnComplete([this, bonus] { BlueCounterAdd(bonus); });
  }

  void BlueCounterAdd(const Ref<Object>& bonus) {
    if (const auto dragger = bonus->Get<Dragger>()) dragger->Deactivate();
    bonus->Hide();
    // One bonus is worth all ten men at once, so 5 becomes 15.
    blueCastleArmySize += kBonusSoldiers;
    CounterUIHandle(blueCounterText, blueCastleArmySize);
    // The freed men are home: the prisoners' dream of the blue castle has come true.
    if (const auto dream = GetObject()->Find("homesick")) dream->Hide();
  }

  void DestroyCastle(const Ref<Object>& castle, bool success) {
    DisableInputs();
    // From here Update adds no more men, so the counts stay as the fight left them.
    gameFinished = true;
    // This has to come before ShowVictors, or a walk still running could carry a guard off his
    // place.
    StopSoldiers();
    Play(stoneBreakSFX);
    castle->Get<Sprite>()->SetEnabled(false);
    castle->Child(1)->Show();
    // Its flag, and the count chalked over its gate, fell with it.
    for (const auto* part : {"flag", "count"})
      if (const auto found = castle->Find(part)) found->Hide();
    // With their castle gone, the red soldiers still on the road lay down their spears and go.
    if (success) {
      for (int i = 0; i < redSoldierContainer->ChildCount(); ++i)
        redSoldierContainer->Child(i)->Hide();
      ShowVictors();
      // The far prisoners' dream of it emptied has come true.
      if (const auto dream = GetObject()->Find("emptied")) dream->Hide();
    }
    if (success)
      Complete(1);
    else
      Mistake(0, 1);
  }

  // The blue army stayed home: the freed men keep its gate, and nobody stands out on the road.
  void ShowVictors() {
    // Its castle flies its banner.
    const auto castle = blueCastleTE->GetObject()->Parent();
    if (const auto flag = castle->Find("flag")) flag->Hide();
    if (const auto banner = castle->Find("flagWon")) banner->Show();
    // Its count, which rose and fell with every man in and out, would not add up in a still
    // picture: once the fight is over the board shows a crown instead.
    if (const auto count = castle->Find("count")) count->Hide();
    if (const auto mark = castle->Find("wonMark")) mark->Show();
    for (int i = 0; i < blueSoldierContainer->ChildCount(); ++i) {
      const auto soldier = blueSoldierContainer->Child(i);
      KillTweens(soldier);
      // Children 0 and 1 become the guards, at -0.25 and 0.65 in the container's own space,
      // whether or not they were ever sent; from child 2 on they are hidden.
      if (i >= static_cast<int>(std::size(kGuardXs))) {
        soldier->Hide();
        continue;
      }
      soldier->SetLocalPosition({kGuardXs[i], 0});
      soldier->Show();
    }
  }

  void StopSoldiers() {
    // Finished walks are still listed, hence the check. The list is then emptied, so a later call,
    // as from OnDeactivate after the fight is over, finds no walks to kill.
    for (const auto& tween : activeSoldierTweens)
      if (tween.IsActive()) tween.Kill();
    activeSoldierTweens.clear();
    redSoldierSendCoroutine.Stop();
  }
};

REGISTER_COMPONENT(Level116Stage2);

}  // namespace pondero
