#include <set>

#include "levels/kit/stage.h"

namespace pondero {

// A row of numbers, each with its shape: the shapes are tapped in the order of the numbers, and
// at a marked step a cover hides the numbers, so the rest is done from memory.
class Level121Stage3 : public Stage {
 public:
  struct NumberInfo {
    Ref<Toucher> CorrectShapeToucher;
    bool ShouldStartToCoverTheNumbers = false;
    RECORD_FIELDS(CorrectShapeToucher, ShouldStartToCoverTheNumbers)
  };

 private:
  Sound bounceSFX, failSFX;
  Ref<Sprite> _coverSpriteRenderer;
  List<NumberInfo> _numberInfos;
  FIELDS(Stage, bounceSFX, failSFX, _coverSpriteRenderer, _numberInfos)

  int _validNumberIndex = 0;
  std::set<Ref<Toucher>> _shapeHashset;

  void Prepare() override { _coverSpriteRenderer->SetEnabled(false); }

  void Setup() override {
    for (const auto& info : _numberInfos) {
      if (!_shapeHashset.insert(info.CorrectShapeToucher).second) continue;
      On(info.CorrectShapeToucher->onPress, [this, info] { OnAnyShapeTouched(info); });
    }
  }

  void OnAnyShapeTouched(const NumberInfo& info) { StartRoutine(AnyShapeTouchedCoroutine(info)); }

  Routine AnyShapeTouchedCoroutine(NumberInfo info) {
    const Guid callerId = DisableInputs();
    info.CorrectShapeToucher->Deactivate();
    Play(bounceSFX);
    co_await PunchScale(info.CorrectShapeToucher, 0.4f, 0.25f, 10, 1);
    if (_numberInfos[_validNumberIndex].CorrectShapeToucher != info.CorrectShapeToucher) {
      Mistake(0, 1);
      co_return;
    }
    if (++_validNumberIndex > static_cast<int>(_numberInfos.size()) - 1) {
      Complete(1);
      co_return;
    }
    if (info.ShouldStartToCoverTheNumbers) {
      _coverSpriteRenderer->SetEnabled(true);
      Play(failSFX);
    }
    info.CorrectShapeToucher->Activate();
    EnableInputs(callerId);
  }
};

REGISTER_COMPONENT(Level121Stage3);

}  // namespace pondero
