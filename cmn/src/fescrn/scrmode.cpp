/*
 * Keeps one copy of the territory text in a reserved block and sends it, with a title chosen by
 * game mode, to the header objects of a screen. The text is set directly or looked up by mode and
 * stays until it is replaced or purged; a screen picks it up when setScreenModeSpecifics runs on
 * it. During a match the setters and the sender return at once.
 */
#include "cmn/src/fescrn/scrmode.h"

#include <strings.h>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/feeng/engine/fetm.h"
#include "cmn/src/fescrn/scrutil.h"
#include "cmn/src/options/options.h"
#include "core/ustr.h"

namespace {

enum { MSG_SETTEXTID = 600, MSG_SETTEXT = 601, MODETITLE_STRING = 7166, MODE_CAMPAIGN = 10 };

uint16_t *territoryText;

const char *const ownTitleScreens[] = {"options", "loadgame", "tmform", "tmkick", "tmmain",
                                       "tmstart", "tmstrat", "tmtrbuy", "tmtrsell"};

struct MODEGROUP {
    int32_t mode, group;
};
const MODEGROUP territoryGroups[] = {{13, 64},  {14, 69},  {18, 84},  {19, 86},  {20, 83},
                                     {21, 89},  {22, 90},  {23, 200}, {27, 159}, {28, 163},
                                     {29, 168}, {30, 171}, {31, 175}, {32, 180}, {33, 185}};

}  // namespace

void setScreenModeSpecifics(FESCREENREC *screen) {
    if (!screen || FEENGINE_isIngame()) return;
    const int32_t mode = OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions());
    if (mode >= 18 && mode <= 26) {
        bool ownTitle = false;
        for (const char *name : ownTitleScreens) ownTitle = ownTitle || strcasecmp(screen->name, name) == 0;
        if (!ownTitle) FESCREEN_sendMessage(screen, FEOBJ_strToID("TITL"), MSG_SETTEXTID, 0, MODETITLE_STRING);
    }
    if (territoryText) FESCREEN_sendMessage(screen, FEOBJ_strToID("TERR"), MSG_SETTEXT, FE_WORD(territoryText), 0);
}

void setTerritoryText(const uint16_t *text) {
    if (FEENGINE_isIngame()) return;
    // The old copy goes before the null test, so a null text leaves no territory text at all.
    purgeTerritoryText();
    if (!text) return;
    const int32_t length = USTR_length(text);
    // One element beyond the length holds the terminator: 5 characters take 12 bytes.
    territoryText = static_cast<uint16_t *>(
        FERES_reservememadr("TITLE TEXT", static_cast<int32_t>(sizeof(uint16_t)) * (length + 1), 0));
    if (territoryText) USTR_copy(territoryText, text);
}

void setTerritoryTextByGameMode(int32_t mode) {
    if (FEENGINE_isIngame()) return;
    if (mode == MODE_CAMPAIGN) {
        FETM_setCampaignCompetitionText(FETM_getNextScheduledCompetition());
        return;
    }
    for (const MODEGROUP &g : territoryGroups)
        if (g.mode == mode) {
            setTerritoryText(getLeagueName(static_cast<uint32_t>(g.group)));
            return;
        }
    // Blanks rather than null keep territoryText set, so the next header update still sends a text
    // and overwrites what TERR showed.
    static const uint16_t blanks[] = {' ', ' ', ' ', ' ', ' ', 0};
    setTerritoryText(blanks);
}

const uint16_t *getTerritoryText() { return territoryText; }

void purgeTerritoryText() {
    if (territoryText) FERES_purgememadr(territoryText);
    // Clearing the pointer lets this run twice in a row without releasing the block again.
    territoryText = nullptr;
}
