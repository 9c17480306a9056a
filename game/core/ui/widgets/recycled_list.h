#pragma once

#include <map>

#include "engine/ui/scroll_view.h"
#include "game/core/ui/widgets/recycled_list_layout.h"
#include "game/libs/prelude.h"

namespace pondero {

// A list of any length that keeps views only for the rows in sight. One item can be pinned, so that
// it stays at the edge when scrolled away, and one can be shown climbing to its place.
class RecycledList final : public Component {
 public:
  Event<> Scrolled;

  Ref<ScrollView> scroll;
  Axis axis = Axis::Vertical;
  Ref<Rect> itemTemplate;     // Hidden, and anchored at the content's top or left edge.
  OptionalRef<Rect> pinArea;  // Lies over the viewport.
  float spacing = 0, paddingStart = 0, paddingEnd = 0;
  int bufferItems = 1;
  float pinnedScale = 1;
  FIELDS(Component, scroll, axis, itemTemplate, pinArea, spacing, paddingStart, paddingEnd,
         bufferItems, pinnedScale)

  // `bind(view, index)` is called whenever a row has to show another item, or another place.
  template <class View>
  void Show(int count, std::function<void(Ref<View>, int)> bind) {
    ShowRows(count, [bind](const Ref<Rect>& row, int index) { bind(row->Get<View>(), index); });
  }
  void Rebind(int index);
  // An index outside the list pins nothing.
  void Pin(int index);
  void ScrollToCenter(int index);

  void BeginMove(int index, int fromPlace);
  void SetMoveProgress(float progress);
  void EndMove();
  // The place at which the item is drawn now.
  int PlaceOf(int index) const;

  bool IsMoving() const { return _moveIndex >= 0; }
  bool IsVertical() const { return axis == Axis::Vertical; }
  bool IsPinShown() const { return _bind && _pinnedIndex >= 0 && _pinnedIndex < _itemCount; }
  Ref<Rect> Viewport() const { return scroll->Viewport(); }
  float ScrollOffset() const;
  RecycledListLayout Layout() const;

  void LateUpdate() override;

 private:
  using Binder = std::function<void(const Ref<Rect>&, int)>;
  struct Row {
    Ref<Rect> view;
    int boundPlace = 0;
  };

  void ShowRows(int count, Binder bind);
  void OnScroll();
  void Refresh();
  void UpdateRows();
  void ShowRow(int index);
  void Release(const Row& row);
  void Bind(Row& row, int index);
  void PlaceRows();
  void BindPin();
  void PlacePin();
  void PlaceAt(const Ref<Rect>& view, float start) const;
  float ExactPlaceOf(int index) const;
  void StopScrolling();
  void CenterOn(float place);

  Binder _bind;
  int _itemCount = 0;
  std::map<int, Row> _liveItems;
  List<Ref<Rect>> _freeItems;
  int _pinnedIndex = -1;
  Row _pinnedItem;
  int _moveIndex = -1, _moveFrom = 0;
  float _movePlace = 0;
  float _lastOffset = 0;
  Vec2 _lastViewportSize;
};

}  // namespace pondero
