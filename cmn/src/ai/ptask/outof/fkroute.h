// Free-kick runs (task 51): a route runner waits for the taker's run
// signal, a random 10 to 24 ticks and 21 more, then runs 960 towards a
// random point of the goal line until play resumes.
#pragma once
#include <cstdint>

struct PLAYER;

// Parameter 1 becomes the drawn delay; parameter 2 the route kind ('C').
void PLAYERTASK_fkRoute(PLAYER *player);
