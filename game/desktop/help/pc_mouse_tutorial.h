#pragma once

#include <functional>

#include "engine/ui/label.h"
#include "game/desktop/help/mouse_demo.h"

namespace pondero {

// A card of three pages that teaches the radial menu and the phone's motions. The game is paused
// while it shows.
class PcMouseTutorial final : public Component {
 public:
  static bool IsOpen();
  // `closed` is called once it has been read. There is only ever one: an open one stays as it is.
  static Ref<PcMouseTutorial> Open(const Ref<Object>& levelScreen, std::function<void()> closed);
  // Counts as read.
  static void CloseByBack();
  // Does not.
  static void PutAway();

  void OnCreate() override;
  void Update() override;

 private:
  void ShowStep(int step);
  void Next();
  void Finish();

  std::function<void()> _closed;
  Ref<Image> _dim, _card;
  Ref<Label> _title, _caption, _buttonLabel;
  List<Ref<Image>> _dots;
  MouseDemo _demo;
  int _step = 0;
  double _openedAt = 0, _stepSince = 0;
};

}  // namespace pondero
