#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// The rules of one endgame, cells named by their number on the board.
struct Level66Rules {
  struct Mark {
    int cell;
    char mark;  // 'X' or 'O'
  };
  // A cell the bot takes if it is empty, and if the X of cell 5 has or has not been moved.
  struct Pick {
    int cell;
    std::optional<bool> onlyIfSnapped = {};
  };

  char player;
  std::vector<Pick> botPriority;
  // Any of these, all of its marks at once, completes a line.
  std::vector<std::vector<Mark>> mistakes;
  int playerMistakeNo;
  std::vector<int> openCells;
};

// A tic-tac-toe endgame against a bot that answers a second after each move and always takes
// the first empty cell of its list. The player must steer it into a draw.
class Level66BoardStage : public Stage {
 public:
  virtual const Level66Rules& Rules() const = 0;
  virtual Ref<Toucher> Cell(int number) const = 0;

 protected:
  Sound playerMoveSFX, botMoveSFX;
  FIELDS(Stage, playerMoveSFX, botMoveSFX)

  // After each mark; the stage may count them.
  virtual void OnMarked() {}
  // After the bot's answer, when nobody has completed a line.
  virtual void AfterBotMove() {
    if (CheckDraw()) Complete();
  }
  virtual bool IsSnapped() const { return false; }

  void Setup() override;

  static bool HasX(const Ref<Toucher>& cell) { return cell->Child(0)->IsActiveSelf(); }
  static bool HasO(const Ref<Toucher>& cell) { return cell->Child(1)->IsActiveSelf(); }
  static bool IsCellEmpty(const Ref<Toucher>& cell) { return !HasX(cell) && !HasO(cell); }

  void PlayerMove(const Ref<Toucher>& cell);
  void BotMove(const Ref<Toucher>& cell);
  void BotThinkAndPlay();
  bool CheckMistake() const;
  bool CheckDraw() const;
  void OnClick(const Ref<Toucher>& cell);

 private:
  void Place(const Ref<Toucher>& cell, char mark, const Sound& sound);
};

}  // namespace pondero
