#pragma once

// Where the game's features are joined together, in the order the phases run. Each phase runs once
// per process. What happens each time the game scene loads is in game/core/boot/boot_steps.h.
namespace pondero {

// The config file and the stored settings are loaded; no scene is. Starts the local services, wires
// seams and boot steps, registers screens and flow stops.
void WireBeforeFirstScene();

// The splash scene has been created, and no frame has run yet.
void WireAfterFirstScene();

}  // namespace pondero
