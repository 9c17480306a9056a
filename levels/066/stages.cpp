#include "game/level/tools/snapper.h"
#include "levels/066/board_stage.h"

namespace pondero {

// Give the bot cell 7 and X wins along the bottom: cell 1 first, and the bot blocks itself.
class Level66Stage1 : public Level66BoardStage {
  Ref<Toucher> toucher1, toucher7, toucher8;
  FIELDS(Level66BoardStage, toucher1, toucher7, toucher8)

 public:
  const Level66Rules& Rules() const override {
    static const Level66Rules rules{
        .player = 'X',
        .botPriority = {{1}, {7}},
        .mistakes = {{{7, 'X'}, {8, 'X'}}},
        .playerMistakeNo = 1,
        .openCells = {1, 7, 8},
    };
    return rules;
  }
  Ref<Toucher> Cell(int number) const override {
    return number == 1 ? toucher1 : number == 7 ? toucher7 : toucher8;
  }
};

// Playing O: cell 1 first, or X takes it; then cell 5, the one that closes no line of O's.
class Level66Stage2 : public Level66BoardStage {
  Ref<Toucher> toucher1, toucher5, toucher7, toucher8;
  FIELDS(Level66BoardStage, toucher1, toucher5, toucher7, toucher8)

 public:
  const Level66Rules& Rules() const override {
    static const Level66Rules rules{
        .player = 'O',
        .botPriority = {{1}, {8}, {7}, {5}},
        .mistakes = {{{1, 'X'}}, {{1, 'O'}, {7, 'O'}}, {{7, 'O'}, {8, 'O'}}, {{5, 'X'}, {8, 'X'}}},
        .playerMistakeNo = 2,
        .openCells = {1, 5, 7, 8},
    };
    return rules;
  }
  Ref<Toucher> Cell(int number) const override {
    switch (number) {
      case 1:
        return toucher1;
      case 5:
        return toucher5;
      case 7:
        return toucher7;
      default:
        return toucher8;
    }
  }
};

// No cell left for X is safe, until the X printed in cell 5 is dragged to cell 8: then the bot
// plays into cell 5, and the game ends even.
class Level66Stage3 : public Level66BoardStage {
  Ref<Toucher> toucher3, toucher4, toucher5, toucher7, toucher8;
  Ref<Dragger> dragger5;
  Ref<Snapper> snapper5;
  Sound xPositionChangeSFX;
  FIELDS(Level66BoardStage, toucher3, toucher4, toucher5, toucher7, toucher8, dragger5, snapper5,
         xPositionChangeSFX)

  int turn = 0;
  bool is5Snapped = false;

 public:
  const Level66Rules& Rules() const override {
    static const Level66Rules rules{
        .player = 'X',
        .botPriority = {{3}, {4}, {5, true}, {8, false}, {7}},
        .mistakes = {{{3, 'O'}}, {{5, 'X'}, {8, 'X'}}, {{4, 'O'}, {8, 'O'}}, {{4, 'O'}, {7, 'O'}}},
        .playerMistakeNo = 2,
        .openCells = {3, 4, 5, 7, 8},
    };
    return rules;
  }
  Ref<Toucher> Cell(int number) const override {
    switch (number) {
      case 3:
        return toucher3;
      case 4:
        return toucher4;
      case 5:
        return toucher5;
      case 7:
        return toucher7;
      default:
        return toucher8;
    }
  }

 private:
  bool IsSnapped() const override { return is5Snapped; }
  void OnMarked() override { ++turn; }
  void AfterBotMove() override {
    if (turn == 2) dragger5->Activate();
    if (turn == 4) Complete();
  }

  void Setup() override {
    Level66BoardStage::Setup();
    dragger5->Deactivate();
    On(snapper5->onSnapped, [this] {
      Play(xPositionChangeSFX);
      is5Snapped = true;
      dragger5->ResetPosition(true, true);
      dragger5->Get<BoxCollider>()->SetEnabled(false);
      toucher8->Child(0)->Show();
      toucher8->Deactivate();
      toucher5->Child(0)->Hide();
      // Its square is empty now, and takes a move like any other.
      toucher5->Activate();
    });
  }
};

REGISTER_COMPONENT(Level66Stage1);
REGISTER_COMPONENT(Level66Stage2);
REGISTER_COMPONENT(Level66Stage3);

}  // namespace pondero
