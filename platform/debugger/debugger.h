// Stand-in for the development host's debugger console: the destination of
// the debugger print device's text.
//
// The destination is standard output by default.  The environment variable
// QURO_DEBUG_OUTPUT chooses another: "stdout", "stderr" or "file:<path>"
// (the file is created, or emptied, when it is selected).
#pragma once

// Selects the destination by a setting of the form above; a null setting reads
// QURO_DEBUG_OUTPUT (standard output when it is unset).  Returns 1, or -1 for
// an unknown setting and -2 for a file that cannot be opened; on failure the
// current destination is kept.
int DEBUGGER_setoutput(const char *setting);

// Writes text unchanged to the destination and flushes it, so that nothing is
// lost when the program stops.  The destination is chosen from
// QURO_DEBUG_OUTPUT on the first write.  Safe to call from any thread.
void DEBUGGER_write(const char *text);
