// PLACEHOLDER: stands in for the scene manager until it is built; see
// duva.h.
#include "lib/duva/duva.h"

#include <cstring>

#include "cmn/src/arch/calllog.h"
#include "core/mem.h"
#include "core/print.h"
#include "lib/duva/vfs.h"
#include "lib/duva/listing.h"

int32_t DUVA_isCurrentlyLoading() { return CALLLOG_result("DUVA_isCurrentlyLoading", 0); }

namespace {
// "0" binds none; "-1" the scene's default (here: none either).
void *resolveName(const char *name, DUVARESOLVER resolve) {
    if (std::strcmp(name, "0") == 0 || std::strcmp(name, "-1") == 0 || !resolve) return nullptr;
    return resolve(name);
}
}  // namespace

DUVASCENE *DUVA_loadScene(const void *image, DUVARESOLVER resolve) {
    if (!image) {
        CALLLOG_add("DUVA_loadScene(null)");
        return nullptr;
    }
    const char *text = static_cast<const char *>(image);
    return DUVA_loadSceneText(text, static_cast<int32_t>(std::strlen(text)), resolve);
}

DUVASCENE *DUVA_loadSceneText(const char *text, int32_t length, DUVARESOLVER resolve) {
    CALLLOG_add("DUVA_loadScene");
    auto *scene = static_cast<DUVASCENE *>(MEM_alloc("DUVA scene", sizeof(DUVASCENE), 0));
    if (!scene) {
        PRINT_string(PRINT_ALERT, "DUVA: no memory for the scene\n");
        return nullptr;
    }
    std::memset(scene, 0, sizeof *scene);
    VFS_runLoadSteps();
    LISTINGREADER reader(text, length);
    char words[LISTING_WORDS][LISTING_WORDBYTES];
    int32_t n;
    while ((n = reader.next(words)) >= 0) {
        if (n == 0) continue;
        if (std::strcmp(words[0], "slot") == 0 && (n == 4 || n == 5)) {
            if (scene->slotCount >= DUVA_SLOTS) {
                PRINT_string(PRINT_ALERT, "DUVA: more than %d slots, line %d skipped\n", DUVA_SLOTS,
                             static_cast<int>(reader.line()));
                continue;
            }
            DUVASLOT &s = scene->slots[scene->slotCount++];
            s.init = reinterpret_cast<DUVASLOTFN>(resolveName(words[1], resolve));
            s.render = reinterpret_cast<DUVASLOTFN>(resolveName(words[2], resolve));
            s.purge = reinterpret_cast<DUVASLOTFN>(resolveName(words[3], resolve));
            s.hasEnable = n == 5;
            if (s.hasEnable) s.enable = static_cast<const int32_t *>(resolveName(words[4], resolve));
        } else if (std::strcmp(words[0], "bind") == 0 && n == 2) {
            if (scene->bindCount >= DUVA_BINDS) {
                PRINT_string(PRINT_ALERT, "DUVA: more than %d binds, line %d skipped\n", DUVA_BINDS,
                             static_cast<int>(reader.line()));
                continue;
            }
            scene->binds[scene->bindCount++] = resolveName(words[1], resolve);
        } else {
            PRINT_string(PRINT_ALERT, "DUVA: line %d of the scene not understood\n", static_cast<int>(reader.line()));
        }
    }
    for (int32_t i = 0; i < scene->slotCount; ++i)
        if (scene->slots[i].init) scene->slots[i].init(nullptr);
    return scene;
}

void DUVA_updateScene(DUVASCENE *) { CALLLOG_tally("DUVA_updateScene"); }
void DUVA_quickUpdateScene(DUVASCENE *) { CALLLOG_tally("DUVA_quickUpdateScene"); }

void DUVA_renderScene(DUVASCENE *scene) {
    CALLLOG_tally("DUVA_renderScene");
    if (!scene) return;
    for (int32_t i = 0; i < scene->slotCount; ++i) {
        const DUVASLOT &s = scene->slots[i];
        if (s.hasEnable && (!s.enable || *s.enable == 0)) continue;
        if (s.render) s.render(nullptr);
    }
}

void DUVA_freeScene(DUVASCENE *scene) {
    CALLLOG_add("DUVA_freeScene");
    if (!scene) return;
    for (int32_t i = 0; i < scene->slotCount; ++i)
        if (scene->slots[i].purge) scene->slots[i].purge(nullptr);
    MEM_free(scene);
}
