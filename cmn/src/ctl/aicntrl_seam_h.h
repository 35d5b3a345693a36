// The team-mate a ball carrier on the wing calls on a run.
//
// SEAM: stands in until the human actions module provides it: the player
// index scripted as "AICNTRL_findRunPlayer" (-1, none, by default).
#pragma once

struct PLAYER;

PLAYER *AICNTRL_findRunPlayer(PLAYER *player);
