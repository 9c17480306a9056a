#pragma once

#include <string>

#include "engine/scene/component.h"
#include "game/libs/prelude.h"

namespace pondero {

// A game mode's entry in a side column of the home screen, which finds it there.
class IHomeEntryView {
 public:
  virtual ~IHomeEntryView() = default;
  virtual void Initialize() {}
  // Whenever the home screen appears, and when the entry has asked for it while it is showing.
  virtual void Refresh() = 0;

  Event<> RefreshRequested;
};

enum class HomeSideColumn { Left, Right };

// Features above this folder add their entries to the side columns this way, before the home
// screen is made; each file is a template, put after the entries that the screen names itself.
namespace HomeSideEntries {
void Add(HomeSideColumn column, std::string file);
// Into the objects named "leftEntries" and "rightEntries".
void InstantiateInto(const Ref<Object>& home);
}  // namespace HomeSideEntries

class HomeSideEntryPart;

// A slot of a side column. It takes no room while its shown part is hidden.
class HomeSideEntry final : public Component {
 public:
  OptionalRef<HomeSideEntryPart> shownPart;
  FIELDS(Component, shownPart)

  void Refresh();
  void OnEnable() override { Refresh(); }
};

class HomeSideEntryPart final : public Component {
 public:
  OptionalRef<HomeSideEntry> entry;
  FIELDS(Component, entry)

  void OnEnable() override { Report(); }
  void OnDisable() override { Report(); }

 private:
  void Report();
};

}  // namespace pondero
