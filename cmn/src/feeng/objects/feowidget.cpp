// Helpers the widget handlers share (see feowidget.h).
#include "cmn/src/feeng/objects/feowidget.h"

#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/engine/fetexmgr.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/options/options.h"

// Thin helpers that put null checks in front of the option, texture and memory calls, and clear a
// slot once it is released so that a second purge of it does nothing.
void FEOW_transition() {
    FETRANS_tick();
    FETRANS_setValues();
}

void FEOW_setClip(const FEOBJECT *o) { FER_setClip(o->clip[0], o->clip[1], o->clip[2], o->clip[3]); }

int32_t FEOW_textLanguage() {
    const GAMEOPTIONS *options = OPTIONS_getCurrActiveOptions();
    return options ? options->TextLanguage : 0;
}

FETEXDESC *FEOW_texture(const char *file, uint32_t id) {
    if (!id || !file || !file[0]) return nullptr;
    return FETEXMGR_getDescriptor(file, id);
}

void FEOW_purgeTexture(FETEXDESC **slot) {
    if (*slot) FETEXMGR_purgeTexture(*slot);
    *slot = nullptr;
}

uint16_t *FEOW_copyText(const uint16_t *text, const char *tag) {
    if (!text) return nullptr;
    int32_t n = 0;
    while (text[n]) ++n;
    // Two bytes a unit with one unit more for the ending 0: a text of 5 units takes 12 bytes.
    auto *copy = static_cast<uint16_t *>(FERES_reservememadr(tag, 2 * (n + 1), 0));
    if (!copy) return nullptr;
    for (int32_t i = 0; i <= n; ++i) copy[i] = text[i];
    return copy;
}

void FEOW_freeText(uint16_t **text) {
    if (*text) FERES_purgememadr(*text);
    *text = nullptr;
}

// The cast cuts toward zero, so the half is added away from zero first: 2.5 gives 3, -2.5 gives
// -3.
int32_t FEOW_round(float v) { return static_cast<int32_t>(v < 0 ? v - 0.5f : v + 0.5f); }

int32_t SCREENwidth = 640, SCREENheight = 480;
