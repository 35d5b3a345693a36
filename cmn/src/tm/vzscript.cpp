// Competition script files; see vzscript.h.
#include "cmn/src/tm/vzscript.h"

#include <cstring>

#include "cmn/src/feeng/feres.h"
#include "cmn/src/tm/tourn/tmscript.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "core/mem.h"
#include "core/print.h"

// Searched from the top by findRow, which has no length to go by, so the end row must stay last.
// Several modes may name the same file, as 2, 34 and 1 do.
const VZSCRIPTFILE scriptFiles[] = {
    {2, "friendly.trm"}, {21, "ecc.trm"},     {20, "efa.trm"},      {27, "clubcham.trm"}, {3, "england.trm"},
    {4, "germany.trm"},  {5, "france.trm"},   {6, "italy.trm"},     {7, "scotland.trm"},  {8, "spain.trm"},
    {9, "belgium.trm"},  {10, "swiss.trm"},   {11, "sweden.trm"},   {13, "austria.trm"},  {14, "norway.trm"},
    {15, "denmark.trm"}, {17, "portugal.trm"}, {16, "holland.trm"}, {12, "israel.trm"},   {18, "zuz.trm"},
    {19, "korea.trm"},   {22, "world.trm"},   {23, "regional.trm"}, {24, "ladder.trm"},   {25, "special.trm"},
    {26, "totalfb.trm"}, {34, "friendly.trm"}, {1, "friendly.trm"}, {VZSCRIPT_ENDROW, ""}};

// Keyed by TOURN_getCustomMode instead of the mode; 32, 33 and 34 share one file.
const VZSCRIPTFILE customScriptFiles[] = {
    {4, "x_l4.trm"},       {5, "x_l4k2.trm"},   {6, "x_k4.trm"},     {8, "x_l8.trm"},      {9, "x_l8k4.trm"},
    {10, "x_k8.trm"},      {12, "x_l12.trm"},   {13, "x_l12k8.trm"}, {14, "x_k12.trm"},    {16, "x_l16.trm"},
    {17, "x_l16k8.trm"},   {18, "x_k16.trm"},   {20, "x_l20.trm"},   {21, "x_l20k16.trm"}, {22, "x_k20.trm"},
    {32, "x_k32.trm"},     {33, "x_k32.trm"},   {34, "x_k32.trm"},   {VZSCRIPT_ENDROW, ""}};

namespace {

// An unknown id gives the end row and never null, so callers can read the name at once and find it
// empty.
const VZSCRIPTFILE *findRow(const VZSCRIPTFILE *table, int32_t id) {
    while (table->id != VZSCRIPT_ENDROW && table->id != id) table++;
    return table;
}

}  // namespace

const char *VZSCRIPT_scriptName(int32_t mode) {
    if (mode == TMMODE_CUSTOM) return findRow(customScriptFiles, TOURN_getCustomMode())->name;
    return findRow(scriptFiles, mode)->name;
}

int32_t VZSCRIPT_loadScriptFile(int32_t mode) {
    const char *name = VZSCRIPT_scriptName(mode);
    // Set ahead of the load, so the sub type stays changed even when the file is then missing or
    // damaged.
    if (mode == TMMODE_CUSTOM && TOURN_getCustomMode() == 14) TOURN_setScriptSubType(1);
    // A mode without a row ends here, without an alert.
    if (!name[0]) return 0;
    void *image = FERES_loadFileadraPath(VZSCRIPT_ROOTPATH, name, 256, 1, 0);
    if (!image) return 0;
    const int32_t size = MEM_size(image);
    // The size is tested first because a negative one would become huge as size_t. The end byte
    // may stand anywhere in the file; bytes after it are accepted.
    if (size <= 0 || !std::memchr(image, TMSCRIPT_END, static_cast<size_t>(size))) {
        PRINT_alert("competition: %s is damaged: it has no end\n", name);
        FERES_purgememadr(image);
        return 0;
    }
    // The script is handed over before the image is released, and both ways out from here on
    // release it.
    TOURN_copyScript(static_cast<const uint8_t *>(image), static_cast<uint32_t>(size));
    FERES_purgememadr(image);
    return 1;
}
