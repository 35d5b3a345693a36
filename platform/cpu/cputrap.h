// Stand-in for the processor's break trap.
#pragma once

// Stops the program as the console's break instruction does with no debugger
// to resume it: flushes all buffered output and ends the process abnormally
// (SIGABRT, a non-zero status).
[[noreturn]] void CPUTRAP_break();
