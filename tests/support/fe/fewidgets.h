// Widget fixtures: the engine started over front-end memory with a global
// art file of widget images (each image a different width, so a drawn quad
// tells which image it shows), a recording screen to hold widgets built in
// code with their real handlers, and readers of what the widgets drew.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fetexmgr.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/options/options.h"
#include "cmn/src/rm/rmfont.h"
#include "tests/cmn/calllogview.h"
#include "tests/support/fe/feart.h"
#include "tests/support/fe/fescreens.h"
#include "tests/support/ramclass.h"
#include "tools/lib/locwriter.h"
#include "cmn/src/lang/language.h"

struct FEWTIMAGE {
    const char *name;
    int w, h;
};

// One texture file's images side by side on page "XX00".
inline std::vector<uint8_t> FEWT_shapes(const std::string &file, const std::vector<FEWTIMAGE> &images) {
    std::vector<SHAPEIMAGE> s;
    int x = 0;
    for (size_t i = 0; i < images.size(); ++i) {
        const std::string comment = file + "," + std::to_string(i) + "," + std::to_string(images.size());
        s.push_back(FEART_image(images[i].name, comment.c_str(), x, 0, images[i].w, images[i].h));
        x += images[i].w;
    }
    s.push_back(FEART_page("XX00"));
    return FEART_shapeFile(s);
}

// The art of the fixture: "btn.ssh" (button looks 40 to 43 wide, "BTND"
// the slider's disabled thumb too), "pict.ssh" (three 32 x 32 pictures
// "PICA" to "PICC", then "PICD" 33 wide), "bar.ssh" (middle 10, start cap
// 11, end cap 12 wide, in file order), "anim.ssh" (frames 20 to 23 wide).
inline std::vector<uint8_t> FEWT_globalArt() {
    return FEART_big({
        {"btn.ssh", FEWT_shapes("btn.ssh", {{"BTNN", 40, 20}, {"BTNH", 41, 20}, {"BTNP", 42, 20}, {"BTND", 43, 20}})},
        {"pict.ssh", FEWT_shapes("pict.ssh", {{"PICA", 32, 32}, {"PICB", 32, 32}, {"PICC", 32, 32}, {"PICD", 33, 32}})},
        {"bar.ssh", FEWT_shapes("bar.ssh", {{"BARM", 10, 8}, {"BARS", 11, 8}, {"BARE", 12, 8}})},
        {"anim.ssh", FEWT_shapes("anim.ssh", {{"FRM0", 20, 8}, {"FRM1", 21, 8}, {"FRM2", 22, 8}, {"FRM3", 23, 8}})},
    });
}

// Starts the engine as the front end does, and pushes the recording screen
// "test" (its object "OBJ1" is a recording one).
inline FESCREENREC *FEWT_start() {
    TESTRAM_init();
    CALLLOG_clear();
    FAKELOADER_files().clear();
    OPTIONS_getCurrActiveOptions()->TextLanguage = 0;
    FEENGINE_setIngame(0);
    FERES_setLoadfunc(0, FAKELOADER_load);
    FERES_setLoadfunc(1, FAKELOADER_load);
    FERES_setExistfunc(FEART_exists);
    FAKELOADER_files()["data\\feart\\global\\global.uka"] = FEWT_globalArt();
    FERES_init(220160, "data\\cmn\\fe\\", "data\\feart\\", "user\\");
    FERES_initFEMemory(512000);
    FETEST_start();
    RMFONT_loadFont(nullptr, 0);
    FER_setFont(0);
    FER_setAlpha(1.0f);
    return FETEST_pushScreen("test");
}

inline void FEWT_stop() {
    FESCREEN_unlockHilite();
    FEENGINE_purge();
    RMFONT_removeAllFonts();
    LANGUAGE_Purge();
    FERES_exit();
    FERES_setLoadfunc(0, nullptr);
    FERES_setLoadfunc(1, nullptr);
    FERES_setExistfunc(nullptr);
}

// A widget record of type T with the registered handler of type, appended
// to the screen (which does not own it: destroy frees it).
template <typename T>
inline T *FEWT_add(FESCREENREC *screen, uint8_t type, FEOBJID id, float x, float y, float w, float h) {
    auto *o = static_cast<FEOBJECT *>(MEM_alloc("widget", static_cast<int32_t>(sizeof(T)), 0));
    std::memset(o, 0, sizeof(T));
    o->size = sizeof(T);
    o->type = type;
    o->id = id;
    o->flags = FEOBJ_HILITABLE;
    o->sound = -1;
    o->alpha = 1.0f;
    o->x = x;
    o->y = y;
    o->width = w;
    o->height = h;
    o->clip[2] = 640;
    o->clip[3] = 480;
    o->handler = o->defaultHandler = FEOBJ_findObjCreator(type);
    FESCREEN_registerObject(screen, o);
    FEOBJ_initFindObj(screen);
    return reinterpret_cast<T *>(o);
}

struct FEWTQUAD {
    int x, y, w, h;
    bool operator==(const FEWTQUAD &) const = default;
};

// The textured quads drawn since the last clear of the call log.
inline std::vector<FEWTQUAD> FEWT_quads() {
    std::vector<FEWTQUAD> out;
    for (const std::string &e : CALLLOGVIEW_calls("RMSIMPLE_drawQuad(1,")) {
        FEWTQUAD q{};
        std::sscanf(e.c_str(), "RMSIMPLE_drawQuad(1,%d,%d,%d,%d", &q.x, &q.y, &q.w, &q.h);
        out.push_back(q);
    }
    return out;
}

struct FEWTTEXT {
    int x, y;
    std::string text;
    bool operator==(const FEWTTEXT &) const = default;
};

// The texts drawn since the last clear of the call log.
inline std::vector<FEWTTEXT> FEWT_texts() {
    std::vector<FEWTTEXT> out;
    for (const std::string &e : CALLLOGVIEW_calls("RMFONT_drawTextW(")) {
        FEWTTEXT t{};
        unsigned colour = 0;
        int n = 0;
        std::sscanf(e.c_str(), "RMFONT_drawTextW(%d,%d,%X,%n", &t.x, &t.y, &colour, &n);
        t.text = e.substr(static_cast<size_t>(n), e.size() - static_cast<size_t>(n) - 1);
        out.push_back(t);
    }
    return out;
}

inline float FEWT_width(const char16_t *text) {
    float w = 0;
    FER_getTextRect(reinterpret_cast<const uint16_t *>(text), nullptr, nullptr, &w, nullptr);
    return w;
}
inline const uint16_t *FEWT_u16(const char16_t *text) { return reinterpret_cast<const uint16_t *>(text); }

// A language's string table (string n has id n), made the current one.
inline void FEWT_strings(const std::vector<std::u16string> &strings, int32_t language = 0) {
    LOCTABLE t;
    t.blocks = {strings};
    std::vector<uint8_t> bytes;
    LOCWRITER_build(t, bytes);
    FAKELOADER_files()[std::string("data\\cmn\\fe\\") + LANGUAGE_GetLangExtension(language) + ".loc"] = bytes;
    LANGUAGE_Purge();
    LANGUAGE_SetLanguage(language);
}
