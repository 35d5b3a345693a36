// Stand-in for the demo-disc launcher's interface: the launcher starts the
// program with its settings as the first arguments after the program's name
// and takes control back when the program ends.
#pragma once
#include <cstdint>

// With at least six arguments, fills the five values from argv[1] to argv[5]
// as decimal numbers (a text that is not one reads as 0, larger values keep
// their low 16 bits) and returns 1; with fewer, leaves them alone and
// returns 0.
int32_t sceeDemoStart(int32_t argc, char **argv, uint16_t *language, uint16_t *aspect, uint16_t *playmode,
                      uint16_t *inactiveTimeout, uint16_t *gameplayTimeout);
// Logs "demo: back to the launcher" on the standard output and ends the
// process with status 0.
[[noreturn]] void sceeDemoEnd();
