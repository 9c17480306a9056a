#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// A street that scrolls past and brings one item each time round; every few, the useful one.
class Level22Street : public Stage {
 protected:
  Ref<Object> leftPoint, rightPoint, movingObjectsContainer, itemPoint, itemNoMoveContainer;
  float speed = 1;
  int stage = 0;  // picks this stage's entry of `failItemAmountList` and `successItemList`
  int itemCounter = 1;
  int lastPickedFailedItemIndex = -1;
  List<int> failItemAmountList{3, 4, 5};
  List<Ref<Dragger>> successItemList, failItemList;
  FIELDS(Stage, leftPoint, rightPoint, movingObjectsContainer, itemPoint, itemNoMoveContainer,
         speed, stage, itemCounter, lastPickedFailedItemIndex, failItemAmountList, successItemList,
         failItemList)

  void StartLooping();
  void StopLooping();
  void ActivateAnItem();
  void RegisterForItemOnDrag();

 private:
  void DeactivateAllItems();
  int PickFailItemIndex();

  List<Tween> _activeSequences;
  bool _itemOnDrag = false;
};

}  // namespace pondero
