#pragma once

namespace pondero::play {

// Makes the stored settings those of a player who has seen every tutorial and one-time popup. It
// runs before the game starts, if it can. A feature that adds such a thing adds its line here.
void MarkEverythingAsSeen();

}  // namespace pondero::play
