// Fuzz target of the formation file: the input, loaded as a memory block as
// the file loader gives it, read through the record walk, every record's
// places and fall-back chain, the front end's list and screen points, and
// the zone rows of both teams loaded and turned.  Seeds: the demo's
// formations from the formation writer, the same without its end record,
// and with 32 bytes of a record inverted.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/tact/formzone.h"
#include "cmn/src/arch/platformhooks.h"
#include "core/mem.h"
#include "fuzz/support/fuzzenv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    [[maybe_unused]] static const bool ready = FUZZ_setup(MEM_initsize(8 << 20) > 0, "memory class 0");
    // Forty records and more than the front end's list holds; each walk
    // step reads the records before it, so a megabyte takes seconds.
    if (size < 1 || size > (64u << 10)) return 0;
    void *block = MEM_alloc("formdata", static_cast<int32_t>(size), 0);
    if (!block) return 0;
    std::memcpy(block, data, size);
    gARCH[ARCH_FORMDATA] = reinterpret_cast<uint32_t>(block);
    Field.halfLength = 2760;
    char why[96];
    FORMATION_checkFile(why, sizeof why);
    FUZZ_check(std::memchr(why, 0, sizeof why) != nullptr, "the fault's text is not ended");
    int32_t places[11];
    int32_t index = 0;
    for (const uint8_t *r = FORMATION_getFirstFormation(); r; r = FORMATION_getNextFormation(r), index++) {
        FORMATION_getPositions(index, places);
        AIFORM_reduceFormationIndexToNPlayers(index, 1);
    }
    _AIFORM_createListOfFormations();
    int32_t grey = 0;
    for (const char *name = AIFORM_getFirstFormation(&grey); name; name = AIFORM_getNextFormation(&grey))
        AIFORM_getPosX(3, name, 'A', 8);
    for (int32_t team = 0; team < 2; team++) {
        Team[team].end = team;
        FORMATION_loadZones(team, team == 0 ? 0 : index + 1);
    }
    FORMATION_mirrorZonesAppropriately();
    gARCH[ARCH_FORMDATA] = 0;
    MEM_free(block);
    return 0;
}
