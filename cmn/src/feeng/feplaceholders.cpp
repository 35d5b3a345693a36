// PLACEHOLDERS of the front-end engine; see feplaceholders.h.
#include "cmn/src/feeng/feplaceholders.h"

#include <cstring>

#include "cmn/src/arch/calllog.h"
#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/fescrn/fedebug.h"
#include "cmn/src/fescrn/fetm.h"
#include "cmn/src/fescrn/fteamselect.h"
#include "cmn/src/options/options.h"
#include "ps2/src/sys/sysguid.h"

namespace {

int32_t ingame;
int32_t quitState;
int32_t drawing;
int32_t processed;  // FEENGINE_process calls since FEENGINE_init
int32_t gotoPending;
int32_t introStarted;  // the intro mode was started and its legal screen is due

int32_t digitValue(uint16_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 99;
}

enum { GAMEMODE_ATTRACT = 1 };

// The screens left without input end in the attract mode: the demonstration
// match of two computer sides, set up as the main menu's time-out does and
// handed to the match as its loading screen does.
void startAttractMatch() {
    OPTIONS_setInternalGameMode(OPTIONS_getCurrActiveOptions(), GAMEMODE_ATTRACT);
    FESCREEN_FTEAMSELECT_setAttractModeTeams();
    FESCREEN_FTEAMSELECT_setAttractModeStadium();
    const int16_t teams[2] = {static_cast<int16_t>(FEDB_getSelectedTeam(0)),
                              static_cast<int16_t>(FEDB_getSelectedTeam(1))};
    FETM_initMode(GAMEMODE_ATTRACT, 2, teams);
    FETM_tournamentUpdate(0);
    FETM_gotoBackEnd();
}

}  // namespace

int32_t FEENGINE_isIngame() { return ingame; }
void FEENGINE_setIngame(int32_t flag) { ingame = flag; }

int32_t FER_getFontDriverStatus() { return 1; }
void FER_setFontColours() {}
void FER_loadFonts(int32_t) {}

int32_t FESUB_VZCHAR_atol(const uint16_t *text) {
    bool negative = false;
    if (*text == '-') {
        negative = true;
        text++;
    }
    uint32_t base = 10;
    if (text[0] == '0') {
        switch (text[1] | 0x20) {
        case 'b': base = 2; break;
        case 'o': base = 8; break;
        case 'x': base = 16; break;
        default: break;
        }
        if (base != 10) text += 2;
    }
    uint32_t value = 0;
    for (; static_cast<uint32_t>(digitValue(*text)) < base; text++)
        value = value * base + static_cast<uint32_t>(digitValue(*text));
    return static_cast<int32_t>(negative ? 0u - value : value);
}

int32_t FEENGINE_getQuitState() { return quitState; }
void FEENGINE_setQuitState(int32_t state) {
    CALLLOG_add("FEENGINE_setQuitState(%d)", static_cast<int>(state));
    quitState = state;
}
int32_t FEENGINE_getDrawingState() { return drawing; }

void FEENGINE_init() {
    CALLLOG_add("FEENGINE_init");
    quitState = 0;
    drawing = 1;
    processed = 0;
    gotoPending = 0;
}

void FEENGINE_initScreens() { CALLLOG_add("FEENGINE_initScreens"); }
void FEENGINE_initIntroFlow() { CALLLOG_add("FEENGINE_initIntroFlow"); }

void FEENGINE_purge() {
    CALLLOG_add("FEENGINE_purge");
    drawing = 0;
}

void FEENGINE_process() {
    CALLLOG_add("FEENGINE_process");
    if (gotoPending > 0) --gotoPending;
    if (ingame) return;
    // The intro mode opens on the legal screen, which loads the match data
    // while it is shown.  The screen is not built: its loading runs here, on
    // the mode's first step, and nothing is shown for it.
    if (introStarted) {
        introStarted = 0;
        SKU_doLegalScreenLoading(1);
    }
    ++processed;
    if (processed != CALLLOG_result("FEENGINE_quitAfter", 1)) return;
    quitState = CALLLOG_result("FEENGINE_quitState", 2);
    if (quitState == 2) startAttractMatch();
}

void FEENGINE_draw(int32_t layer) { CALLLOG_add("FEENGINE_draw(%d)", static_cast<int>(layer)); }
void FEENGINE_enableBrandingScreen(int32_t type) {
    CALLLOG_add("FEENGINE_enableBrandingScreen(%d)", static_cast<int>(type));
}

int32_t FEENGINE_gotoScreen(const char *name, int32_t flags) {
    CALLLOG_add("FEENGINE_gotoScreen(%s,%d)", name ? name : "", static_cast<int>(flags));
    if (ingame) ++gotoPending;
    return 0;
}

int32_t FEENGINE_isGotoScreenPending() { return gotoPending; }

int32_t FEMESSAGE_sendMessage(int32_t object, int32_t message, const void *p1, int32_t p2) {
    if (message == 10009 && p1 && !ingame && std::strcmp(static_cast<const char *>(p1), "introMode") == 0)
        introStarted = 1;
    if ((message == 10009 || message == 10010) && p1)
        CALLLOG_add("FEMESSAGE_sendMessage(%d,%d,%s,%d)", static_cast<int>(object), static_cast<int>(message),
                    static_cast<const char *>(p1), static_cast<int>(p2));
    else if (message == 10006)  // an in-match screen: its number is the second parameter
        CALLLOG_add("FEMESSAGE_sendMessage(%d,%d,%d)", static_cast<int>(object), static_cast<int>(message),
                    static_cast<int>(p2));
    else
        CALLLOG_add("FEMESSAGE_sendMessage(%d,%d)", static_cast<int>(object), static_cast<int>(message));
    return 0;
}

void FEMODE_init() { CALLLOG_add("FEMODE_init"); }
void *FEOSND_defaultObject() { return reinterpret_cast<void *>(CALLLOG_result("FEOSND_defaultObject", 0)); }
void FEOBJECT_sendMessage(void *, int32_t message, void *, int32_t slot) {
    CALLLOG_add("FEOBJECT_sendMessage(%d,%d)", static_cast<int>(message), static_cast<int>(slot));
}

void FER_init() { CALLLOG_add("FER_init"); }
void FER_initFontDriver() { CALLLOG_add("FER_initFontDriver"); }
void FER_purge() { CALLLOG_add("FER_purge"); }
void FER_loadPreference() { CALLLOG_add("FER_loadPreference"); }
void FER_setIngameMode(int32_t flag) { CALLLOG_add("FER_setIngameMode(%d)", static_cast<int>(flag)); }
void FER_purgeFonts() { CALLLOG_add("FER_purgeFonts"); }
void FER_setScreenOffset(float x, float y) {
    CALLLOG_add("FER_setScreenOffset(%.1f,%.1f)", static_cast<double>(x), static_cast<double>(y));
}

void FERAND_init() { CALLLOG_add("FERAND_init"); }
void initGuid() {
    CALLLOG_add("initGuid");
    sysGUIDinit();
}

namespace {
FESCREEN activeScreen;
}  // namespace

FESCREEN *FESCREEN_getActiveScreen() { return activeScreen.name ? &activeScreen : nullptr; }
void FESCREEN_setActiveScreen(const char *name) { activeScreen.name = name; }

int32_t FEENGINE_getLastControllerPressed() { return CALLLOG_result("FEENGINE_getLastControllerPressed", 0); }

void FEOSND_play(int32_t object, int32_t soundId, int32_t priority) {
    CALLLOG_add("FEOSND_play(%d,%d,%d)", static_cast<int>(object), static_cast<int>(soundId),
                static_cast<int>(priority));
}
