// Diagnosis of a DMA chain that did not finish: the hardware registers as
// they stand, their states in words, and a walk of the drawing list that
// tells a stalled texture barrier from a corrupted list.  Output goes to the
// standard output, but for the first line (the library's message channel).
#pragma once
#include <cstdint>

namespace VEXOInternal {
// The register dump and diagnosis; the drawing list is [listStart, listEnd)
// with its final END tag in its last quadword.
void dump_registers(const char *message, unsigned *listEnd, unsigned *listStart);
// Walks the chain from start and says whether it ends at the final END tag
// (end - 16 bytes).  The walk stays inside [start, end) and, within a CALL,
// inside mapped memory, and follows at most one tag per quadword of the list
// and 4,096 more, so a corrupt list can neither loop nor read astray.
// Returns the address of the tag the walk stopped at (null when it stopped
// on an address it could not read).
const unsigned *DumpDMA(unsigned *start, unsigned *end, unsigned *tadr);
// One 32-bit word of a VIF code stream: data words of the last code are
// counted down, else the word is decoded as a code.  reset clears the
// decoder (the word is not read).  1 for an undefined code, else 0.
int32_t VIFSim(unsigned word, bool reset, bool print);
// The data words that follow a VIF code (0 for codes without data), or -1
// for an undefined code.
int32_t VIFSimDataWords(unsigned code);
// The DMA tag names by ID.
extern const char *const tagnames[8];
}  // namespace VEXOInternal

namespace VEXO {
typedef void (*CorruptDMACallback)(int, int, int);
extern CorruptDMACallback VEXOCorruptDMACallback;
// Stores the callback (the library does not call it).
void SetVEXOCorruptDMACallback(CorruptDMACallback callback);
}  // namespace VEXO
