#include "levels/kit/stage.h"

namespace pondero {

// A quiz: one of the cards is the answer.
class Level25Stage : public Stage {
  static constexpr Color kRight = Color::Rgb(0xB1CC33), kWrong = Color::Rgb(0xEA5A47);

  List<Ref<Toucher>> options;
  Ref<Toucher> answer;
  FIELDS(Stage, options, answer)

  void Setup() override {
    for (auto option : options) {
      On(option->onClick, [this, option] {
        if (option != answer) {
          Tint(option->Get<Sprite>(), kWrong, 0.1f);
          Shake(option, 0.4f, 0.15f);
          // On the card that was wrong: the cards fill the stage, and anywhere else it would
          // cover one of the others, perhaps the answer.
          return Mistake(1, 0, option->Position().XY());
        }
        // The answer stands out, and the others step back.
        Tint(option->Get<Sprite>(), kRight, 0.1f);
        PunchScale(option, 0.15f, 0.5f, 4);
        Ref<Toucher> farthest = option;
        for (auto other : options) {
          if (other == option) continue;
          FadeAll(other, 0.35f, 0.3f);
          if (Distance(other->Position().XY(), option->Position().XY()) >
              Distance(farthest->Position().XY(), option->Position().XY())) {
            farthest = other;
          }
        }
        // The tick, too, goes on a card, and on the one farthest from the answer, which it would
        // otherwise partly cover.
        Complete(0, farthest->Position().XY());
      });
    }
  }
};

REGISTER_COMPONENT_AS(Level25Stage, Level25Stage1);
REGISTER_COMPONENT_AS(Level25Stage, Level25Stage2);
REGISTER_COMPONENT_AS(Level25Stage, Level25Stage3);
REGISTER_COMPONENT_AS(Level25Stage, Level25Stage4);
REGISTER_COMPONENT_AS(Level25Stage, Level25Stage5);

}  // namespace pondero
