// The demo's menu data for front-end tests: its art, screen layouts and
// string table served through the fake loader, as the game reads them.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/src/feeng/feres.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/rm/rmfont.h"
#include "tests/support/fe/feart.h"
#include "tools/lib/demofeart.h"
#include "tools/lib/demoscreens.h"
#include "tools/lib/locwriter.h"

inline std::string DEMOFE_hostName(const std::string &path) {
    std::string n = path;
    for (char &c : n)
        if (c == '/') c = '\\';
    return n;
}

// Installs the files and loaders and the test font; 1 when the string table
// could be built.
inline int32_t DEMOFE_install() {
    FAKELOADER_files().clear();
    OPTIONS_getCurrActiveOptions()->TextLanguage = 0;
    for (const DEMOFEARTFILE &f : DEMOFEART_files()) FAKELOADER_files()[DEMOFE_hostName(f.path)] = f.bytes;
    for (const DEMOSCREENFILE &f : DEMOSCREENS_files()) FAKELOADER_files()[DEMOFE_hostName(f.path)] = f.bytes;
    FERES_setLoadfunc(0, FAKELOADER_load);
    FERES_setLoadfunc(1, FAKELOADER_load);
    FERES_setExistfunc(FEART_exists);
    LOCTABLE t;
    t.indexed = true;
    t.blocks.resize(1);
    for (const DEMOSCREENTEXT &text : DEMOSCREENS_texts()) {
        t.ids.push_back(text.id);
        t.blocks[0].push_back(text.text);
    }
    std::vector<uint8_t> loc;
    if (!LOCWRITER_build(t, loc)) return 0;
    FAKELOADER_files()[std::string("data\\cmn\\fe\\") + LANGUAGE_GetLangExtension(0) + ".loc"] = loc;
    RMFONT_loadFont(nullptr, 0);
    return 1;
}

// The front end's memory of a stay and the language's strings.
inline void DEMOFE_stay(int32_t ingame) {
    FERES_init(220160, "data\\cmn\\fe\\", ingame ? "data\\beart\\" : "data\\feart\\", "user\\");
    FERES_initFEMemory(512000);
    LANGUAGE_Purge();
    LANGUAGE_SetLanguage(0);
}

inline void DEMOFE_remove() {
    LANGUAGE_Purge();
    RMFONT_removeAllFonts();
    FERES_exit();
    FERES_setLoadfunc(0, nullptr);
    FERES_setLoadfunc(1, nullptr);
    FERES_setExistfunc(nullptr);
    FAKELOADER_files().clear();
}
