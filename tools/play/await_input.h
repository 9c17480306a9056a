#pragma once

namespace pondero::play {

class Player;

// Until the game takes input again: the stage can be played, or a popup waits, or the level is
// over. The ad between two stages is closed, as any player would. Throws a Failure after 30 s.
void AwaitInput(Player& player);

}  // namespace pondero::play
