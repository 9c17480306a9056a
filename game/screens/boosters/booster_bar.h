#pragma once

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/config/records/booster_type.h"
#include "game/libs/prelude.h"

namespace pondero {

// One booster's icon, with its stock or its lock.
class BoosterBarButton final : public Component {
 public:
  Ref<Image> icon, countBadge;
  Ref<Label> countText;
  OptionalRef<Object> lockBadge;
  Picture unlockedSprite, countSprite, emptySprite, lockedSprite;
  FIELDS(Component, icon, countBadge, countText, lockBadge, unlockedSprite, countSprite,
         emptySprite, lockedSprite)

  bool Locked() const { return _locked; }
  int Count() const { return _count; }
  Ref<Rect> IconRect() const { return icon->GetRect(); }

  void SetLocked(bool locked);
  void SetCount(int count);
  // Its state and its place.
  void CopyFrom(const Ref<BoosterBarButton>& source);

 private:
  void RenderBadge();

  bool _locked = false;
  int _count = 0;
};

// The player's three boosters, each locked until its level has been reached.
class BoosterBar final : public Component {
 public:
  Ref<BoosterBarButton> hintButton, superHintButton, skipButton;
  FIELDS(Component, hintButton, superHintButton, skipButton)

  Ref<BoosterBarButton> ButtonFor(BoosterType type) const;
  void Refresh(int progressionLevelNo);
  // What is still flying to a button is not counted yet.
  void RefreshCounts();

  void OnCreate() override;
  void OnEnable() override { RefreshCounts(); }
};

// The bar's hint buttons once more, lined up over the real ones and above a popup's backdrop.
class BoosterBarMirror final : public Component {
 public:
  Ref<BoosterBarButton> hint, superHint;
  FIELDS(Component, hint, superHint)

  void Follow(const Ref<BoosterBar>& bar, bool isSuperHintShown);
  void OnCreate() override;
};

}  // namespace pondero
