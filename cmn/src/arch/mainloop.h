// The program skeleton that start-up hands over to: one-time start of every
// subsystem, one pass through the front end, at most one match, the purges
// in reverse order and the end of the program.
#pragma once

// Never returns: the program ends in SKU_purge.
[[noreturn]] void MAINLOOP_run();
