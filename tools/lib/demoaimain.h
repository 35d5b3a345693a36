// The demo's "aimain.ini" text: the ball's tuning, shared by the demo data
// set and the ball-table tool that computes the tables for it.
#pragma once

extern const char DEMOAIMAIN_ini[];
