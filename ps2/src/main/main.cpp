// The game's entry point.  For now it starts the core library's allocator and
// print channels over the console's main memory, reports, and ends through the
// exit list so that every started module is undone in reverse order.
#include <cstdlib>

#include "core/kova.h"
#include "core/mem.h"
#include "core/print.h"
#include "platform/memory/eemap.h"

int main() {
    PRINT_init();
    KOVA_addexit(MEM_restore);
    uint32_t base = EEMAP_ramBase();
    int32_t span = MEM_initadr(EEMAP_ptr(base), static_cast<int32_t>(EEMAP_ramEnd() - base));
    if (span <= 0) {
        KOVA_abortmessage("cannot make the RAM memory class\n");
    }
    PRINT_string(2, "qurodemo: %ld bytes of main memory in class RAM at $%08lx\n", static_cast<long>(span),
                 static_cast<unsigned long>(base));
    KOVA_restore();
    return EXIT_SUCCESS;
}
