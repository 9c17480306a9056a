/*
 * Registers commands that bend a run on purpose: one puts another scene folder into the main
 * levels' set, the others pass expected or tolerated errors to the player's faults.
 */
#include "game/level/level_manager.h"
#include "game/level/progress/main_level_supplier.h"
#include "tools/play/command.h"
#include "tools/play/player.h"

namespace pondero::play {
namespace {

void SubstituteScene(Player&, const Arguments& arguments) {
  // A reference, so the assignment at the end replaces the supplier's own set.
  LevelSceneSet& scenes = LevelManager::GetMainLevelSupplier().SceneSet();
  LevelSceneSet changed;
  changed.Add(arguments.Integer(0), {arguments[1], std::filesystem::absolute(arguments[1])});
  for (const int idNo : scenes.GetValidSortedLevelContentIds())
    changed.Add(idNo, scenes.GetSceneReference(idNo));
  scenes = std::move(changed);
}

const CommandTable kMishaps{
    {"substitute ID FOLDER", SubstituteScene},
    {"anticipate TEXT [N]",
     [](Player& player, const Arguments& arguments) {
       // Without N this runs once; 3 runs it three times, zero or less not at all.
       for (int count = arguments.Integer(1, 1); count > 0; --count)
         player.Faults().Anticipate(arguments[0]);
     },
     Command::Needs::Nothing},
    {"tolerate errors [TEXT]",
     [](Player& player, const Arguments& arguments) {
       arguments.Count() > 0 ? player.Faults().TolerateErrors(arguments[0])
                             : player.Faults().TolerateErrors();
     },
     Command::Needs::Repeating},
};

}  // namespace
}  // namespace pondero::play
