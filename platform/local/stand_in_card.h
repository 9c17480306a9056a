#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"

namespace platform {

// The modal card with which a stand-in takes the place of a platform's own screen. It lies above
// the whole game, takes its clicks and its Escape key, and runs on real time. Closing by itself,
// it still takes the clicks for a moment, unseen, as a press may have been aimed at it.
class StandInCard : public engine::Component {
 public:
  static constexpr int kDismissed = -1;
  static constexpr int kTimeUp = -2;

  struct Choice {
    std::string name;  // of the button's object
    std::string label;
    std::string color = "green";
    // Greyed out, and not to be pressed, while nothing but blanks is typed into the field.
    bool needsField = false;
  };

  struct Content {
    std::string title;
    std::string text;  // Plain text, as the footnote is.
    std::string picture = "content/stand_ins/art#notice";
    std::string footnote;
    std::vector<Choice> choices;
    // The card closes by itself after so long, and shows how much is left.
    std::optional<float> seconds;
    bool closesOnEscape = true;
    bool closesOnAnyClick = false;
    // A line to type, with this placeholder; none without.
    std::optional<std::string> field;
  };

  // With the index of the choice, kDismissed or kTimeUp. Once, and never in the frame of Open.
  engine::Event<int> onClosed;

  static engine::Ref<StandInCard> Open(Content content);
  static void Notify(std::string title, std::string text);
  // What was typed into the field, also while `onClosed` runs.
  std::string FieldText() const;

  engine::Ref<engine::Label> title, text, footnote;
  engine::Ref<engine::Image> picture, progress;
  engine::Ref<engine::Object> timer, choices, backdrop;
  engine::Ref<engine::TextField> field;
  engine::Template choice;
  FIELDS(Component, title, text, footnote, picture, progress, timer, choices, backdrop, field,
         choice)

  // Before the game, which must not see the key that closes the card.
  int ExecutionOrder() const override { return -10'000; }
  void Update() override;

 private:
  void Fill();
  void AddChoice(int index);
  void RefreshChoices();
  void Close(int result);
  void LeaveGuard();

  Content _content;
  std::vector<engine::Ref<engine::Button>> _buttons;
  int64_t _openedInFrame = 0;
  float _age = 0;
};

}  // namespace platform
