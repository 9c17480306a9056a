/*
 * Shows the reached level and those after it as a row of tiles, and slides the row one place
 * forward after a win. OnCreate records where each tile rests, and these slots are the targets of
 * the slide and the places the tiles return to. PrepareLevelAdvance keeps the row one level back
 * until PlayLevelAdvanceAsync moves it or ClearLevelAdvance drops the move. Both end by numbering
 * the row from the reached level.
 */
#include "game/screens/home/home_level_path.h"

#include "game/level/level_manager.h"

namespace pondero {

REGISTER_COMPONENT(LevelView);
REGISTER_COMPONENT(HomeLevelPath);

void LevelView::Initialize(int levelNo, Color color) {
  levelNoText->SetText(std::to_string(levelNo));
  backgroundImage->color = color;
}

Tween LevelView::Animate(Vec2 anchoredPosition, Vec3 scale, float duration, Ease ease) {
  return Sequence()
      .Append(AnchoredMove(Rect::Of(GetObject()), anchoredPosition, duration).SetEase(ease))
      .Join(ScaleTo(GetObject(), scale, duration).SetEase(ease))
      .SetUnscaled();
}

HomeLevelPath::Slot HomeLevelPath::SlotOf(const Ref<Object>& object) {
  return {Rect::Of(object)->AnchoredPosition(), object->Scale()};
}

void HomeLevelPath::OnCreate() {
  for (const Ref<LevelView>& view : levelViews) _slots.push_back(SlotOf(view));
}

// The master colour wins even for the current level.
Color HomeLevelPath::LevelColor(int levelNo, int currentLevelNo) const {
  if (LevelManager::IsMasterLevel(levelNo)) return masterLevelColor;
  return levelNo == currentLevelNo ? defaultLevelColor : lockedLevelColor;
}

void HomeLevelPath::Refresh() {
  // With level 8 reached and an advance pending, the row starts at 7; otherwise it starts at 8.
  InitializeLevelViews(FirstShownLevelNo(LevelManager::ReachedLevelNo(), _isLevelAdvancePending));
}

void HomeLevelPath::InitializeLevelViews(int firstLevelNo) {
  if (levelViews.empty()) return Log::Error("Level views array is empty or not assigned!");
  // The road ends with the last level: a tile past it would promise a level that is not there.
  const int lastLevelNo = LevelManager::TotalLevelCount();
  for (int i = 0; i < levelViews.Count(); ++i) {
    const int levelNo = firstLevelNo + i;
    levelViews[i]->Initialize(levelNo, LevelColor(levelNo, firstLevelNo));
    levelViews[i]->GetObject()->SetActive(levelNo <= lastLevelNo);
  }
}

Task<> HomeLevelPath::PlayLevelAdvanceAsync() {
  // Taking the flag here lets a prepared advance play once; a second call returns at once.
  if (!IsAlive() || !std::exchange(_isLevelAdvancePending, false)) co_return;
  const int levelNo = LevelManager::ReachedLevelNo();
  if (_slots.size() != levelViews.size() || levelNo <= 1) {
    InitializeLevelViews(levelNo);
    co_return;
  }
  // The second tile already shows this level, but in the locked colour unless it is a master
  // level. It takes its front colour before it moves up.
  if (levelViews.Count() > 1) levelViews[1]->Initialize(levelNo, LevelColor(levelNo, levelNo));

  const int advanceNo = ++_advanceNo;
  _levelAdvanceSequence.Kill();
  const TweenSequence advance = Sequence();
  for (int i = 0; i < levelViews.Count(); ++i) {
    // The front tile leaves for the target point, while tile 2 goes to slot 1, tile 1 to slot 0,
    // and so on.
    const Slot to =
        i == EXIT_SLOT ? SlotOf(currentLevelViewTargetPoint) : _slots[AdvanceTargetSlot(i)];
    advance.Insert(0, levelViews[i]->Animate(to.anchoredPosition, to.scale, LEVEL_ADVANCE_SECONDS,
                                             Ease::InOutSine));
  }
  _levelAdvanceSequence = advance.SetUnscaled();
  co_await advance;
  // A clear or a newer advance during the wait has raised _advanceNo, and then the tiles are no
  // longer this call's to reset.
  if (IsAlive() && advanceNo == _advanceNo) Rest();
}

void HomeLevelPath::ClearLevelAdvance() {
  _isLevelAdvancePending = false;
  ++_advanceNo;
  _levelAdvanceSequence.Kill();
  Rest();
}

void HomeLevelPath::Rest() {
  // Tiles return to their own slots and are renumbered in one go: tile 1 arrived in front showing
  // 8, and tile 0 now stands there showing 8.
  for (int i = 0; i < _slots.Count(); ++i) {
    Rect::Of(levelViews[i])->SetAnchoredPosition(_slots[i].anchoredPosition);
    levelViews[i]->SetScale(_slots[i].scale);
  }
  InitializeLevelViews(LevelManager::ReachedLevelNo());
}

}  // namespace pondero
