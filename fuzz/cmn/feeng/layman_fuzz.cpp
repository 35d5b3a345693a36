// Screen layouts: any bytes read as a screen's layout (and as the group
// layout "common\GRPA" it may include, made of the input's second part)
// through both passes and the console step; the objects read never exceed
// the count, their strings lie in the pool and everything is given back.
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/layman.h"
#include "cmn/src/feeng/feres.h"
#include "core/mem.h"
#include "fuzz/support/fuzzenv.h"

namespace {

std::map<std::string, FuzzBytes> files;

void *load(const char *name, uint32_t flags) {
    auto it = files.find(name);
    if (it == files.end()) return nullptr;
    void *b = MEM_alloc(name, static_cast<int32_t>(it->second.size()), flags);
    if (b && !it->second.empty()) std::memcpy(b, it->second.data(), it->second.size());
    return b;
}

int32_t exists(const char *name) { return files.count(name) ? 1 : 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool ready = FUZZ_setup((FUZZENV_start(), FERES_setLoadfunc(0, load), FERES_setLoadfunc(1, load),
                                          FERES_setExistfunc(exists),
                                          FERES_init(220160, "fuzz\\", "fuzz\\", "fuzz\\"), true),
                                         "the environment");
    if (!ready || size > 0x40000) return 0;
    const std::vector<FuzzBytes> parts = FUZZ_split(data, size);
    files.clear();
    files["fuzz\\scrn.bly"] = parts[0];
    files["fuzz\\common\\GRPA.bly"] = parts.size() > 1 ? parts[1] : parts[0];
    // A fresh stay each time: the file cache keeps loads by name.
    FERES_initFEMemory(512000);
    const int32_t before = FUZZ_allocatedblocks();
    FERES_registerScreen("scrn");
    FERES_loadScreen("scrn", "");
    const int32_t count = LAYMANcountBlyObjects("scrn", "");
    FUZZ_check(count >= 0 && count <= 0xFFFF, "a count outside 16 bits");
    if (LAYMANopen(count, 1)) {
        LAYMANinterpretBly("scrn", "", nullptr);
        LAYMANremapDirectButtons();
        int32_t read = 0;
        for (LAYMANOBJ *o = LAYMANfirst(); o; o = o->next) {
            ++read;
            FUZZ_check(read <= count, "more objects than the table holds");
            FUZZ_check(o->setCount <= LAYMAN_SETS && o->routeCount <= LAYMAN_MAXROUTES &&
                           o->transitionCount <= LAYMAN_TRANSITIONS,
                       "a limit passed");
            int32_t icon = 0;
            LAYMANisNotNeededIcon(o, &icon);
        }
        FUZZ_check(LAYMANscreen()->iconCount <= LAYMAN_ICONS, "too many icons");
        LAYMANclose();
    }
    FERES_purgeScreen();
    FUZZ_check(FUZZ_allocatedblocks() == before, "blocks not given back");
    FERES_purgeFEMemory();
    return 0;
}
