/*
 * Drives the turns of an endgame from the tables in Rules(). A click places the player's mark, and
 * a second later the bot answers; the listed mistakes are checked after each mark, and
 * AfterBotMove then decides whether the game is over.
 */
#include "levels/066/board_stage.h"

namespace pondero {

void Level66BoardStage::Setup() {
  for (const int number : Rules().openCells) {
    const Ref<Toucher> cell = Cell(number);
    On(cell->onClick, [this, cell] { OnClick(cell); });
  }
}

void Level66BoardStage::Place(const Ref<Toucher>& cell, char mark, const Sound& sound) {
  Play(sound);
  cell->Deactivate();
  // Child 0 is the X and child 1 the O, the same order that HasX and HasO read.
  cell->Child(mark == 'X' ? 0 : 1)->Show();
  OnMarked();
}

void Level66BoardStage::PlayerMove(const Ref<Toucher>& cell) {
  Place(cell, Rules().player, playerMoveSFX);
}

void Level66BoardStage::BotMove(const Ref<Toucher>& cell) {
  Place(cell, Rules().player == 'X' ? 'O' : 'X', botMoveSFX);
}

void Level66BoardStage::BotThinkAndPlay() {
  for (const auto& pick : Rules().botPriority) {
    // A pick with no condition always passes; {5, true} is skipped until IsSnapped() is true.
    if (pick.onlyIfSnapped && *pick.onlyIfSnapped != IsSnapped()) continue;
    const Ref<Toucher> cell = Cell(pick.cell);
    if (IsCellEmpty(cell)) {
      BotMove(cell);
      return;
    }
  }
}

// One full group is enough: {7 X, 8 X} matches only when both cells show an X.
bool Level66BoardStage::CheckMistake() const {
  return std::ranges::any_of(Rules().mistakes, [this](const auto& marks) {
    return std::ranges::all_of(marks, [this](const Level66Rules::Mark& mark) {
      return mark.mark == 'X' ? HasX(Cell(mark.cell)) : HasO(Cell(mark.cell));
    });
  });
}

bool Level66BoardStage::CheckDraw() const {
  return std::ranges::none_of(Rules().openCells,
                              [this](int number) { return IsCellEmpty(Cell(number)); });
}

void Level66BoardStage::OnClick(const Ref<Toucher>& cell) {
  // A square that shows a mark, as one that a dragged X was laid on, takes no move.
  if (!IsCellEmpty(cell)) return;
  const Guid inputs = DisableInputs();
  PlayerMove(cell);
  // Checked before the bot is set going, so a lost game gets no answer.
  if (CheckMistake()) {
    Mistake(Rules().playerMistakeNo);
    return;
  }
  WaitAndDo(1, [this, inputs] {
    BotThinkAndPlay();
    if (CheckMistake()) {
      Mistake(1);
      return;
    }
    EnableInputs(inputs);
    AfterBotMove();
  });
}

}  // namespace pondero
