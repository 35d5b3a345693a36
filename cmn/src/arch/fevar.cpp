/*
 * Puts configuration values where the menus would have left a player's choices: the active options
 * record, the two selected teams and the controller sides. Keys that are absent leave options and
 * sides alone, while the teams fall back to fixed defaults. The random pick works through the
 * configuration itself, writing its choice into the single-team key that the team set-up reads
 * next. The audio hooks at the end connect the menu engine to the sound code and are needed
 * whether or not the menus run.
 */
#include "cmn/src/arch/fevar.h"

#include <cctype>
#include <cstdio>

#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/audio/audfe.h"
#include "cmn/src/audio/audmsc.h"
#include "cmn/src/audio/audsys.h"
#include "cmn/src/be/betime.h"
#include "cmn/src/db/vzdbsubs.h"
#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fetm.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/objects/feosnd.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/fescrn/fedebug.h"
#include "cmn/src/feeng/engine/feopt.h"
#include "cmn/src/input/inputsel.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/var.h"
#include "cmn/src/util/vartext.h"

namespace {

// The slot number goes along with MSG_SETSOUNDFN and tells which of the three sound functions is
// being set.
enum { MSG_SETSOUNDFN = 1703, SLOT_INIT = 0, SLOT_PURGE = 1, SLOT_PLAY = 2 };
enum { MODE_FRIENDLY = 2 };

typedef void (*OPTIONSETTER)(GAMEOPTIONS *record, int32_t value);

// Rows are applied from top to bottom. The first is recognised by its position, so a row put
// before it would change how both values are narrowed.
struct OPTIONKEY {
    const char *key;
    OPTIONSETTER set;
};

// In this order; the first takes the key's whole value, the others its low
// byte as a signed value.
const OPTIONKEY optionKeys[] = {
    {"OPTIONS/GAME_STYLE", OPTIONS_setPreset},
    {"OPTIONS/HALF_MINUTES", OPTIONS_modifyDerivedHalfMinutesValue},
    {"OPTIONS/DIFFICULTY", OPTIONS_setDifficultyLevel},
    {"OPTIONS/GAME_SPEED", OPTIONS_setGameSpeed},
    {"OPTIONS/GAME_NUMBER", OPTIONS_setInternalGameNumber},
    {"OPTIONS/BOOKINGS", OPTIONS_setBookings},
    {"OPTIONS/INJURIES", OPTIONS_setInjuries},
    {"OPTIONS/FATIGUE", OPTIONS_setFatigue},
    {"OPTIONS/OFFSIDES", OPTIONS_setOffsides},
    {"OPTIONS/STADIUM", OPTIONS_setStadium},
    {"OPTIONS/TIME", OPTIONS_setTimeOfDay},
    {"OPTIONS/WEATHER", OPTIONS_setWeather},
    {"OPTIONS/CAMERA", OPTIONS_setCamera},
    {"OPTIONS/TIME_DISPLAY", OPTIONS_setTimeDisplay},
    {"OPTIONS/SCORE_DISPLAY", OPTIONS_setScoreDisplay},
    {"OPTIONS/INDICATORS", OPTIONS_setVisualIndicators},
    {"OPTIONS/SFXMIX", OPTIONS_setSFXMix},
    {"OPTIONS/CROWDFLAGS", OPTIONS_setCrowdFlags},
    {"OPTIONS/CROWDFLARES", OPTIONS_setCrowdFlares},
    {"OPTIONS/CROWDFLASHES", OPTIONS_setCrowdFlashes},
    {"OPTIONS/CROWDSTREAMERS", OPTIONS_setCrowdStreamers},
};

// Controller (port x 4 + multitap slot) of the first to eighth side letter.
const int32_t sidePads[FEVAR_MAXSIDES] = {0, 4, 1, 2, 3, 5, 6, 7};

// Reads up to FEVAR_MAXLIST numbers of a list such as "5, 7, 12".
int32_t parseList(const char *text, int32_t *out) {
    // The caller's array must hold FEVAR_MAXLIST numbers; further ones in the text are left
    // unread.
    int32_t count = 0;
    while (count < FEVAR_MAXLIST && *text) {
        int value;
        // Text that isn't a number ends the list but keeps what was read: "5, x, 7" gives just 5.
        if (std::sscanf(text, " %d ", &value) != 1) break;
        // The scan doesn't report how far it read, so the two loops below move past the digits and
        // then the separators. In "5, 7" they skip "5" and ", ", which leaves "7" for the next
        // round.
        out[count++] = value;
        while (*text && (std::isdigit(static_cast<unsigned char>(*text)) || *text == ' ')) ++text;
        while (*text && (*text == ',' || *text == ' ')) ++text;
    }
    return count;
}

// A side's team: the default, or the key's value as a 16-bit id.
int16_t sideTeam(const char *key, int16_t fallback) {
    return VAR_exists(key) ? static_cast<int16_t>(VAR_getInt(key)) : fallback;
}

}  // namespace

void fe_setVAROptions() {
    GAMEOPTIONS *active = OPTIONS_getCurrActiveOptions();
    bool first = true;
    for (const OPTIONKEY &o : optionKeys) {
        if (VAR_exists(o.key)) {
            const int32_t value = VAR_getInt(o.key);
            // A value of 200 reaches the first setter as 200 but any other as -56.
            o.set(active, first ? value : static_cast<int8_t>(value));
        }
        // Cleared even if the first key is missing, so that the second row isn't mistaken for the
        // first.
        first = false;
    }
    // Placed after the table so that the demo's tie mode is the one that stays.
    if (VAR_getInt("DEMO_MODE")) OPTIONS_setInternalTieMode(active, 0);
    // Both updates must follow the setters, since they pass on the finished options.
    FEOPT_updateAudioSettings(active);
    SKU_updateOptions(active);
}

void fe_selectRandomVAR(const char *listKey, const char *key) {
    char number[VARTEXT_NUMBERBYTES];
    const char *text = VARTEXT_get(listKey, VARTEXT_LIST, number);
    if (!text) return;
    int32_t numbers[FEVAR_MAXLIST];
    const int32_t count = parseList(text, numbers);
    if (count == 0) return;
    // Drops the counter's five low bits and takes the remainder as the index: a counter of 1000
    // gives 31, and with three numbers 31 % 3 = 1, the second.
    int32_t r = static_cast<int32_t>((betime_getCycle() >> 5) % static_cast<uint32_t>(count));
    // The key still holds the previous pick. A repeat moves on by one and wraps, so index 2 of 3
    // becomes 0. A list of one number has to repeat.
    if (count >= 2 && VAR_getInt(key) == numbers[r]) r = (r + 1) % count;
    // Serves both as the result and as the memory for the next pick.
    VAR_setInt(key, numbers[r]);
}

void fe_setVARTeams() {
    // Both picks must come before the keys are read below. After a pick the single-team key
    // exists, so the default is no longer used.
    fe_selectRandomVAR("HOME_TEAMS", "HOME_TEAM");
    fe_selectRandomVAR("AWAY_TEAMS", "AWAY_TEAM");
    int16_t teams[2];
    teams[0] = sideTeam("HOME_TEAM", FEVAR_DEFAULTHOME);
    teams[1] = sideTeam("AWAY_TEAM", FEVAR_DEFAULTAWAY);
    // The two sides are the front end's selections of the match, as the team
    // selection would have left them.
    FEDB_setSelectedTeam(0, teams[0]);
    FEDB_setSelectedTeam(1, teams[1]);
    // Replaces the teams in the defaults that FE_leave set just before this call.
    FEDEBUG_setDefaultFETeamInfo(0, teams[0]);
    FEDEBUG_setDefaultFETeamInfo(1, teams[1]);
    VZDB_setIngameTeams(static_cast<uint16_t>(teams[0]), static_cast<uint16_t>(teams[1]));
    // The competition needs both teams at its start. It is then updated, and moving on to the
    // match comes last.
    FETM_initMode(MODE_FRIENDLY, 2, teams);
    FETM_tournamentUpdate(0);
    FETM_gotoBackEnd();
}

void fe_setVARSideSelect() {
    const char *sides = VARTEXT_get("SIDE_SELECT", VARTEXT_TEXT, nullptr);
    // Without the key the controllers stay as they are.
    if (!sides) return;
    int32_t used = 0;
    // The limit on used keeps the index inside sidePads. Other letters are skipped without using
    // up a controller: "h-ah" puts controllers 0 and 1 on the home side and 4 on the away side.
    for (; *sides && used < FEVAR_MAXSIDES; ++sides) {
        if (*sides == 'h')
            INPUTSEL_selectController(0, sidePads[used++]);
        else if (*sides == 'a')
            INPUTSEL_selectController(1, sidePads[used++]);
    }
}

void fe_setAudioCallbacks() {
    FEOPT_setVolumeChangeCallback(AUDSYS_setFEVolCallBack);
    // Slot 0 starts the menu music and slot 1 stops it. FE_leave calls the same stop function
    // directly.
    FERES_setAudioFunc(0, AUDMSC_startMusicFECallback);
    FERES_setAudioFunc(1, AUDMSC_stopMusicFECallback);
    // The sound functions are set just when a default sound object exists. Each pointer travels as
    // a message word, so the receiver must turn it back into the right function type.
    if (void *sound = FEOSND_defaultObject()) {
        FEOBJ_sendMessage(static_cast<FEOBJECT *>(sound), MSG_SETSOUNDFN, FE_WORD(reinterpret_cast<void *>(AUDFE_init)), SLOT_INIT);
        FEOBJ_sendMessage(static_cast<FEOBJECT *>(sound), MSG_SETSOUNDFN, FE_WORD(reinterpret_cast<void *>(AUDFE_playSfx)), SLOT_PLAY);
        FEOBJ_sendMessage(static_cast<FEOBJECT *>(sound), MSG_SETSOUNDFN, FE_WORD(reinterpret_cast<void *>(AUDFE_purge)), SLOT_PURGE);
    }
}

// Installs nothing; FE_init calls it right after the resource system is set up.
void fe_setFileCallbacks() {}
