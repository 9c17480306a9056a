#include "game/extras/canvas_lift.h"

namespace pondero {

// Stays on an object once it has been lifted, and remembers how its canvas was.
class CanvasLift::Holder final : public Component {
 public:
  using Place = std::pair<SortingLayer, int>;

  void Hold(const Place& place) {
    if (_places.empty()) {
      _wasEnabled = Get<Canvas>() && Get<Canvas>()->IsEnabled();
      _canvas = GetOrAdd<Canvas>();
      _original = {_canvas->sortingLayer, _canvas->order};
    }
    _places.push_back(place);
    Apply();
  }

  void Release(const Place& place) {
    _places.Remove(place);
    Apply();
  }

 private:
  void Apply() {
    if (!_canvas) return;
    std::tie(_canvas->sortingLayer, _canvas->order) =
        _places.empty() ? _original : std::ranges::max(_places);
    // A disabled canvas is part of the one around it again.
    _canvas->SetEnabled(_wasEnabled || !_places.empty());
  }

  Ref<Canvas> _canvas;
  List<Place> _places;
  Place _original;
  bool _wasEnabled = false;
};

CanvasLift::CanvasLift(const Ref<Object>& object, SortingLayer layer, int order)
    : _holder(object->GetOrAdd<Holder>()), _place(layer, order) {
  _holder->Hold(_place);
}

CanvasLift::~CanvasLift() {
  if (_holder) _holder->Release(_place);
}

}  // namespace pondero
