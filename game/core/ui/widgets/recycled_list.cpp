/*
 * Turns a scroll offset into a small set of bound row views. ShowRows stores the binder, sizes the
 * content and fills the visible range; afterwards scroll events and viewport changes go through
 * Refresh, which swaps rows in and out and places the pin. Views pass between _liveItems, keyed by
 * item index, and _freeItems, so a view is bound again when it changes hands. An item's index and
 * its drawn place differ only during a move, which runs from BeginMove through SetMoveProgress to
 * EndMove.
 */
#include "game/core/ui/widgets/recycled_list.h"

#include "engine/ui/canvas.h"

namespace pondero {

REGISTER_COMPONENT(RecycledList);

float RecycledList::ScrollOffset() const {
  const Vec2 position = scroll->content->AnchoredPosition();
  // Scrolling forward raises a vertical content's y but lowers a horizontal one's x; the flipped
  // sign keeps the offset growing in both cases.
  return IsVertical() ? position.y : -position.x;
}

RecycledListLayout RecycledList::Layout() const {
  return {_itemCount, Along(axis, itemTemplate->Size()), spacing, paddingStart,
          paddingEnd, Along(axis, Viewport()->Size())};
}

float RecycledList::ExactPlaceOf(int index) const {
  return IsMoving() ? RecycledListLayout::PlaceDuringMove(index, _moveIndex, _moveFrom, _movePlace)
                    : index;
}

int RecycledList::PlaceOf(int index) const {
  // Halves round up: a row drawn at 2.5 already counts as place 3.
  return static_cast<int>(std::floor(ExactPlaceOf(index) + 0.5f));
}

void RecycledList::ShowRows(int count, Binder bind) {
  // An empty binder marks the first call, so the scroll handler is attached once however often the
  // list is shown.
  if (!_bind) {
    _lastOffset = ScrollOffset();
    On(scroll->onScroll, [this] { OnScroll(); });
  }
  _itemCount = count;
  _bind = std::move(bind);
  _moveIndex = -1;
  // An index may now mean another item, so no row keeps its binding. The released views are taken
  // up again by UpdateRows below.
  for (const auto& [index, row] : std::exchange(_liveItems, {})) Release(row);
  scroll->content->SetSize(axis, Layout().ContentSize());
  UpdateRows();
  BindPin();
  PlacePin();
}

void RecycledList::Rebind(int index) {
  if (const auto live = _liveItems.find(index); live != _liveItems.end()) Bind(live->second, index);
  if (index == _pinnedIndex && IsPinShown() && _pinnedItem.view) Bind(_pinnedItem, index);
}

void RecycledList::Pin(int index) {
  _pinnedIndex = index;
  for (const auto& [rowIndex, row] : _liveItems) row.view->SetActive(rowIndex != index);
  BindPin();
  PlacePin();
}

void RecycledList::ScrollToCenter(int index) {
  StopScrolling();
  CenterOn(index);
}

void RecycledList::BeginMove(int index, int fromPlace) {
  if (index < 0 || index >= _itemCount) throw OutOfRangeError("index is outside the list.");
  if (fromPlace < 0 || fromPlace >= _itemCount)
    throw OutOfRangeError("fromPlace is outside the list.");
  _moveIndex = index;
  _moveFrom = fromPlace;
  StopScrolling();
  SetMoveProgress(0);
}

void RecycledList::SetMoveProgress(float progress) {
  if (!IsMoving()) return;
  // Must be set before CenterOn, whose Refresh places the rows from it.
  _movePlace = RecycledListLayout::MovingPlace(_moveIndex, _moveFrom, progress);
  CenterOn(_movePlace);
}

void RecycledList::EndMove() {
  // With the index cleared, ExactPlaceOf returns plain indices again, so PlaceRows settles the
  // rows that had slid.
  if (std::exchange(_moveIndex, -1) < 0) return;
  UpdateRows();
  PlaceRows();
  PlacePin();
}

void RecycledList::LateUpdate() {
  if (std::exchange(_lastViewportSize, Viewport()->Size()) != Viewport()->Size()) Refresh();
}

void RecycledList::OnScroll() {
  Refresh();
  if (Approximately(ScrollOffset(), _lastOffset)) return;
  _lastOffset = ScrollOffset();
  Scrolled();
}

void RecycledList::Refresh() {
  if (!_bind) return;
  UpdateRows();
  if (IsMoving()) PlaceRows();
  PlacePin();
}

void RecycledList::UpdateRows() {
  // Rows that the mover passes are drawn up to one place away from their index, so a move needs
  // one more row at both ends.
  const auto [first, last] =
      Layout().VisibleRange(ScrollOffset(), bufferItems + (IsMoving() ? 1 : 0));
  std::erase_if(_liveItems, [&](const auto& live) {
    // The mover stays live even while its final index is far from the viewport, since it is drawn
    // at _movePlace.
    const bool leaves = (live.first < first || live.first > last) && live.first != _moveIndex;
    if (leaves) Release(live.second);
    return leaves;
  });
  for (int index = first; index <= last; ++index) ShowRow(index);
  if (IsMoving()) ShowRow(_moveIndex);
}

void RecycledList::ShowRow(int index) {
  if (_liveItems.contains(index)) return;
  if (_freeItems.empty()) _freeItems.push_back(Clone(itemTemplate, scroll->content));
  const Ref<Rect> view = _freeItems.back();
  _freeItems.pop_back();
  _liveItems[index].view = view;
  PlaceAt(view, Layout().PlaceStart(ExactPlaceOf(index)));
  view->Show();
  Bind(_liveItems[index], index);
  // The pinned copy stands for it.
  if (IsPinShown() && index == _pinnedIndex) view->Hide();
}

void RecycledList::Release(const Row& row) {
  row.view->Hide();
  _freeItems.push_back(row.view);
}

void RecycledList::Bind(Row& row, int index) {
  row.boundPlace = PlaceOf(index);
  _bind(Ref<Rect>(row.view), index);
}

void RecycledList::PlaceRows() {
  const RecycledListLayout layout = Layout();
  for (auto& [index, row] : _liveItems) {
    PlaceAt(row.view, layout.PlaceStart(ExactPlaceOf(index)));
    // Binds again only when the rounded place changes, not for every step of a slide.
    if (row.boundPlace != PlaceOf(index)) Bind(row, index);
    if (index == _moveIndex) row.view->SetAsLastSibling();
  }
  if (IsPinShown() && _pinnedItem.view && _pinnedItem.boundPlace != PlaceOf(_pinnedIndex))
    Bind(_pinnedItem, _pinnedIndex);
}

void RecycledList::BindPin() {
  if (IsPinShown() && !_pinnedItem.view)
    _pinnedItem.view = Clone(itemTemplate, pinArea ? Ref<Rect>(pinArea) : Viewport());
  if (_pinnedItem.view) _pinnedItem.view->SetActive(IsPinShown());
  if (IsPinShown()) Bind(_pinnedItem, _pinnedIndex);
}

void RecycledList::PlacePin() {
  if (!_pinnedItem.view || !_pinnedItem.view->IsActiveSelf()) return;
  const RecycledListLayout layout = Layout();
  const float place = ExactPlaceOf(_pinnedIndex);
  const float start = layout.PinnedStartAt(place, ScrollOffset());
  // PinnedStartAt clamps to the viewport, so a start that differs from the plain one means the row
  // has been scrolled past an edge.
  const bool isStuck = !Approximately(start, layout.PlaceStart(place) - ScrollOffset());
  _pinnedItem.view->SetScale(isStuck ? pinnedScale : 1);
  PlaceAt(_pinnedItem.view, start);
}

void RecycledList::PlaceAt(const Ref<Rect>& view, float start) const {
  const Box box = view->LocalBox();
  Vec2 position = view->AnchoredPosition();
  // The box is measured from the pivot. A row 100 high with a centred pivot has max.y = 50, so a
  // start of 200 gives y = -250 and puts its top edge at -200.
  Along(axis, position) = IsVertical() ? -start - box.max.y : start - box.min.x;
  view->SetAnchoredPosition(position);
}

void RecycledList::StopScrolling() {
  UpdateUi();
  scroll->StopMovement();
}

void RecycledList::CenterOn(float place) {
  const float offset = Layout().CenteredOffsetAt(place);
  Vec2 position = scroll->content->AnchoredPosition();
  Along(axis, position) = IsVertical() ? offset : -offset;
  scroll->content->SetAnchoredPosition(position);
  Refresh();
}

}  // namespace pondero
