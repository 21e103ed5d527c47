#pragma once
// The start-up step every scene controller runs when it starts: if the save file has not been
// loaded in this game (runtime) yet, load it into a fresh SaveData.Instance and mark
// GameManager initialised. Whichever scene comes first does it; it runs once per game.

namespace crank {

void InitializeGame();

}  // namespace crank
