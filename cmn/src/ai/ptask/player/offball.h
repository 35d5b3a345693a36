// The off-ball run (task 2): the runner sprints to his run destination,
// held back at the offside line unless the runs may go beyond it, and on
// arrival waits there (task 5) until the wait runs out or play moves on.
#pragma once

struct PLAYER;

void PLAYERTASK_attack(PLAYER *player);
void PLAYERTASK_afterRun(PLAYER *player);
