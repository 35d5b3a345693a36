// Audio switches and the effect tuning files.
#include "cmn/src/audio/auddbg.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/audio/audmsc.h"
#include "cmn/src/audio/audsys.h"
#include "cmn/src/util/var.h"
#include "core/file.h"
#include "core/mem.h"
#include "core/print.h"

// Holds the audio switches and the live tuning table, and carries tuning values between INI text
// and that table. Loading pushes the text into the VAR store first, and the section loaders then
// copy named variables into AiAUDIOTN_tuningSfxTbl, so a loader sees only what is already in that
// store. Saving runs the other way: the section writers print the table through one bounded text
// buffer, which is written out only if everything fitted. The name tables tie the two directions
// together, since loaders and writers build their keys from the same entries. The switches are a
// separate path, filled from variables by AUDDBG_init.
int32_t gAudDbgOpt[AUDDBG_WORDS];
int32_t gUseDTS;
int32_t gCountry;
const char *const gCountryTable[4] = {"[ENGLAND]", "[CAMAROON]", "[FRANCE]", "[JAPAN]"};

// The position of a name is the effect's index into sfxVolume, both here and in the default list
// of makeDefaults. A new or moved name needs the same change there: index 9, AISFX_GRUNT1, pairs
// with the tenth default, 43.
const char *const gSfxTbl[AUDTN_EFFECTS] = {
    "AISFX_BOUNCE1", "AISFX_BOUNCE2", "AISFX_BOUNCE3", "AISFX_CATCH1", "AISFX_CHEST1", "AISFX_COLLIDE1",
    "AISFX_COLLIDE2", "AISFX_COLLIDE3", "AISFX_COLLIDE4", "AISFX_GRUNT1", "AISFX_GRUNT2", "AISFX_GRUNT3",
    "AISFX_GRUNT4", "AISFX_GRUNT5", "AISFX_GRUNT6", "AISFX_GRUNT7", "AISFX_GRUNT8", "AISFX_HEAD1", "AISFX_HEAD2",
    "AISFX_KICK1", "AISFX_KICK2", "AISFX_KICK3", "AISFX_HITNET1", "AISFX_PASS1", "AISFX_PASS2", "AISFX_PASS3",
    "AISFX_HITPOST1", "AISFX_PUNCH1", "AISFX_SLIDE1", "AISFX_SLIDE2", "AISFX_SLIDE3", "AISFX_SLIDE4",
    "AISFX_SLIDE5", "AISFX_TRAP1", "AISFX_WHISTLE1", "AISFX_WHISTLE2", "AISFX_AIRHORN1", "AISFX_AIRHORN2",
    "AISFX_AIRHORN3", "AISFX_CRD_WHISTLE1", "AISFX_CRD_WHISTLE2", "AISFX_CRD_WHISTLE3", "AISFX_CRD_WHISTLE4",
    "AISFX_CRD_WHISTLE5", "AISFX_DKICK1", "AISFX_CRD_WHISTLE6", "AISFX_CRD_WHISTLE7", "AISFX_CRD_WHISTLE8",
    "AISFX_DRUM1", "AISFX_DRUM2", "AISFX_THUNDER1", "AISFX_THUNDER2", "AISFX_SUPERMOVE",
    "AISFX_TRANSITIONLEFT", "AISFX_TRANSITIONRIGHT", "AISFX_TRANSITIONTOPORBOTTOM", "AISFX_TRANSITIONCC",
};

// Indexes crowdEventVolume. The longest names here have 31 characters, so with "_VOLUME" a key
// takes 38 plus the terminator and fits the 64-byte key buffers.
const char *const gCrdTbl[AUDTN_CROWDEVENTS] = {
    "CROWDEVT_GOAL_SCORED", "CROWDEVT_BIG_GOAL", "CROWDEVT_OWN_GOAL", "CROWDEVT_FULL_TIME_WON",
    "CROWDEVT_FULL_TIME_DRAW", "CROWDEVT_TOURNAMENT_WON", "CROWDEVT_DEFLECTED_SHOT", "CROWDEVT_MISS_FAR",
    "CROWDEVT_CLOSE_ONE", "CROWDEVT_BIG_APPLAUSE", "CROWDEVT_SMALL_APPLAUSE", "CROWDEVT_MULTIPLE_PASSES",
    "CROWDEVT_FOUL_NOT_CALLED", "CROWDEVT_BAD_FOUL", "CROWDEVT_BOOKING", "CROWDEVT_PENALTY_GIVEN",
    "CROWDEVT_GOLF_CLAP", "CROWDEVT_GASP", "CROWDEVT_CORNERKICK_PRE", "CROWDEVT_CORNERKICK_POST",
    "CROWDEVT_SAVE_HOME", "CROWDEVT_SAVE_AWAY", "CROWDEVT_TURNOVER_HOMEEND", "CROWDEVT_TURNOVER_AWAYEND",
    "CROWDEVT_TACKLE_HOME", "CROWDEVT_TACKLE_AWAY", "CROWDEVT_SMALL_TURNOVER_HOMEEND",
    "CROWDEVT_SMALL_TURNOVER_AWAYEND", "CROWDEVT_BIG_SAVE_HOME", "CROWDEVT_BIG_SAVE_AWAY", "CROWDEVT_AWAY_GOAL",
    "CROWDEVT_BIG_AWAY_GOAL",
};

// These names are complete keys, read and written without a suffix, unlike the effect and crowd
// event names.
const char *const gCrowdLevelsTable[AUDTN_CROWDLEVELS] = {
    "ENTER_LEVEL", "KICKOFF_LEVEL", "INGAME_PENALTY_LEVEL", "SHOOTOUT_LEVEL", "SHOT_LEVEL", "GOAL_LEVEL",
    "OWN_GOAL_LEVEL", "PENALTY_SAVE_LEVEL", "SAVE_LEVEL", "MISS_LEVEL", "SCORECHANCE_LEVEL", "FULLTIME_LEVEL",
    "OFFSIDE_LEVEL", "GOALKICK_LEVEL", "ENDHALF_LEVEL", "FOUL_LEVEL", "CARD_LEVEL", "AWAY_GOAL_LEVEL",
};

// Also complete keys without a suffix; the order matches the ranges list in makeDefaults, so
// RANGE_PASS1 starts at 720 and RANGE_KICK1 at 1680.
const char *const gRangeTable[AUDTN_RANGES] = {
    "RANGE_PASS1", "RANGE_PASS2", "RANGE_PASS3", "RANGE_KICK1", "RANGE_KICK2", "RANGE_KICK3",
    "RANGE_BOUNCE1", "RANGE_BOUNCE2", "RANGE_BOUNCE3", "RANGE_HEADER1", "RANGE_HEADER2",
};

const char *const gAnnouncerTable[AUDTN_ANNOUNCEMENTS] = {
    "ANNOUNCER_INTRO", "ANNOUNCER_HALFTIME", "ANNOUNCER_ENDGAME", "ANNOUNCER_GOAL",
    "ANNOUNCER_YELLOWCARD", "ANNOUNCER_REDCARD", "ANNOUNCER_SUBS",
};

const char *const gSuperMovesTable[AUDTN_SUPERMOVES] = {
    "SUPER_SPEED", "SUPER_SHOT", "SUPER_HEADER", "SUPER_TACKLE", "SUPER_PASS", "SUPER_SAVE",
};

namespace {

// Builds the built-in tuning. The value initialisation clears the whole struct first, so a field
// not set below, such as crowdLevels, announcerDelay or superMoveDelay, starts at 0.
AIAUDIOTUNING makeDefaults() {
    AIAUDIOTUNING t{};
    t.speechMasterVolume = 100;
    t.musicMasterVolume = 100;
    t.chantsFirstGapMin = 480;
    t.chantsFirstGapMax = 1200;
    t.chantsGapMin = 600;
    t.chantsGapMax = 1500;
    t.chantsFadeInMin = 240;
    t.chantsFadeInMax = 420;
    const int32_t timing[4] = {480, 900, 540, 840};
    std::memcpy(t.chantTiming, timing, sizeof timing);
    t.chantsHomeGoalMin = 240;
    t.chantsHomeGoalMax = 480;
    const int32_t timing2[6] = {120, 300, 540, 900, 1080, 1500};
    std::memcpy(t.chantTiming2, timing2, sizeof timing2);
    t.chantsMasterVolume = 85;
    t.crowdLoopMasterVolume = 70;
    t.intensityMidfieldNearCentre = 25;
    t.intensityGoalendNearGoal = 100;
    t.intensityMidfieldAwayCentre = 40;
    t.intensityGoalendAwayGoal = 80;
    // Covers the first 20 events, up to CROWDEVT_CORNERKICK_POST. The entries from
    // CROWDEVT_SAVE_HOME on keep the 0 of the initialisation until AUDDBG_loadCrowdINI runs.
    const uint16_t events[20] = {70, 70, 80, 80, 70, 90, 90, 70, 100, 85, 80, 80, 85, 100, 100, 80, 80, 80, 80, 80};
    std::memcpy(t.crowdEventVolume, events, sizeof events);
    t.crowdEventMasterVolume = 100;
    const int32_t ranges[AUDTN_RANGES] = {720, 480, 0, 1680, 960, 0, 96, 48, 0, 32, 0};
    std::memcpy(t.ranges, ranges, sizeof ranges);
    const uint16_t sfx[AUDTN_EFFECTS] = {
        70, 70, 82, 90, 84, 73, 76, 90, 90, 43, 43, 43, 43, 43, 43, 43, 43, 100, 100, 78, 84, 72, 80, 75, 90,
        75, 90, 90, 80, 80, 80, 80, 80, 65, 85, 85, 70, 70, 70, 70, 70, 70, 90, 65, 75, 90, 80, 80, 80, 80,
        80, 80, 80, 50, 50, 0, 0,
    };
    std::memcpy(t.sfxVolume, sfx, sizeof sfx);
    t.sfxMasterVolume = 90;
    t.oopMasterVolume = 70;
    return t;
}

// Filled at run time during static initialisation, because makeDefaults uses memcpy. It must stay
// above AiAUDIOTN_tuningSfxTbl: objects in one source file are initialised in order of definition,
// and the table copies this one.
const AIAUDIOTUNING kDefaults = makeDefaults();

// The integer value of key, when it exists as a number.
bool readNumber(const char *key, int32_t *out) {
    // Only a true result means that out was written. The callers rely on this to keep their old
    // value or to choose a fallback.
    switch (VAR_getType(key)) {
    case VARTYPE_INT:
        *out = VAR_getInt(key);
        return true;
    case VARTYPE_FLOAT: {
        // Saturates before the cast, since converting a float outside the int32_t range is
        // undefined. 2147483520 is the largest float below 2^31, so it and everything above give
        // INT32_MAX. Values in range lose their fraction: 70.9 becomes 70.
        const float f = VAR_getFloat(key);
        *out = f >= 2147483520.0f ? INT32_MAX : f <= -2147483648.0f ? INT32_MIN : static_cast<int32_t>(f);
        return true;
    }
    default:
        return false;
    }
}

int32_t clampTo(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// Leaves the field alone when the key is missing or not a number, so the previous tuning survives
// a partial file. The clamp stops a wrap in the narrowing cast: 70000 is stored as 65535 and -5 as
// 0.
void readU16(const char *key, uint16_t *field) {
    int32_t v;
    if (readNumber(key, &v)) *field = static_cast<uint16_t>(clampTo(v, 0, 0xFFFF));
}
void readU8(const char *key, uint8_t *field) {
    int32_t v;
    if (readNumber(key, &v)) *field = static_cast<uint8_t>(clampTo(v, 0, 0xFF));
}
// No clamp here: negative numbers reach the field unchanged.
void readI32(const char *key, int32_t *field) {
    int32_t v;
    if (readNumber(key, &v)) *field = v;
}
// "%s_VOLUME" of name; 100 when missing.
void readVolume(const char *name, uint16_t *field) {
    // Unlike readU16, a missing key overwrites the field. AISFX_BOUNCE1 starts at 70, but loading
    // a file without AISFX_BOUNCE1_VOLUME sets it to 100; likewise AISFX_TRANSITIONCC goes from 0
    // to 100.
    char key[64];
    std::snprintf(key, sizeof key, "%s_VOLUME", name);
    int32_t v;
    *field = readNumber(key, &v) ? static_cast<uint16_t>(clampTo(v, 0, 0xFFFF)) : 100;
}
// Goes through readU16, so a missing key keeps the current value instead of becoming 100.
void readSuffixed(const char *name, const char *suffix, uint16_t *field) {
    char key[64];
    std::snprintf(key, sizeof key, "%s%s", name, suffix);
    readU16(key, field);
}

void append(AUDDBGTEXT *text, const char *format, ...) __attribute__((format(printf, 2, 3)));
// Adds one formatted piece or nothing. Overflow is sticky: after the first piece that does not
// fit, later calls return at once, so the writers need no checks of their own and the flag is
// tested once at the end.
void append(AUDDBGTEXT *text, const char *format, ...) {
    if (!text || !text->data || text->overflow) return;
    const int32_t room = text->capacity - text->length;
    va_list args;
    va_start(args, format);
    const int n = room > 0 ? std::vsnprintf(text->data + text->length, static_cast<size_t>(room), format, args) : -1;
    va_end(args);
    // vsnprintf returns the length it needed without the terminator, so n equal to room is already
    // too long: 10 characters need 11 bytes. A negative n covers a format error and a full buffer.
    if (n < 0 || n >= room) {
        text->overflow = 1;
        // Cuts off the partly written piece, so the buffer still ends after the last complete one
        // and agrees with length.
        if (room > 0) text->data[text->length] = '\0';
        return;
    }
    text->length += n;
}

void header(AUDDBGTEXT *text, const char *title) {
    append(text, "/////////////////////////////////\r\n// %s\r\n/////////////////////////////////\r\n\r\n", title);
}

// The comma expression yields 1 after the text was handed over. The result says that there was
// text to read, not that it held any known key.
int32_t loadText(const char *text, int32_t size) {
    return text && size > 0 ? (VAR_setFromINIFile(text, size, nullptr), 1) : 0;
}

}  // namespace

// The live table, which the loaders change and the writers print. It starts as a copy, so
// kDefaults stays as it was.
AIAUDIOTUNING AiAUDIOTN_tuningSfxTbl = kDefaults;

const AIAUDIOTUNING &AUDDBG_defaultTuning() { return kDefaults; }

// Run this before the switches are queried; until then they are all 0 and AUDDBG_isSoundOn reports
// off.
void AUDDBG_init() {
    static const struct {
        const char *key;
        int32_t word, fallback;
    } keys[] = {
        {"AUDIO", AUDDBG_AUDIO, 1},   {"SPEECH", AUDDBG_SPEECH, 1},     {"SFX", AUDDBG_SFX, 1},
        {"CROWD", AUDDBG_CROWD, 1},   {"CROWDEVT", AUDDBG_CROWDEVT, 1}, {"CHANTS", AUDDBG_CHANTS, 1},
        {"MUSIC", AUDDBG_MUSIC, 1},   {"SUBTITLES", AUDDBG_SUBTITLES, 0},
    };
    for (int32_t &w : gAudDbgOpt) w = 0;
    for (const auto &k : keys) {
        // Creates an absent variable with its fallback, so other readers of the store see the same
        // value as the switch. An existing variable is not changed.
        if (!VAR_exists(k.key)) VAR_setInt(k.key, k.fallback);
        // Preset because readNumber leaves v alone for a variable that is not a number: a textual
        // MUSIC still gives 1, a textual SUBTITLES 0.
        int32_t v = k.fallback;
        readNumber(k.key, &v);
        gAudDbgOpt[k.word] = v;
    }
}

int32_t AUDDBG_isSoundOn() { return gAudDbgOpt[AUDDBG_AUDIO] != 0; }

// An index outside the array reads as off instead of reaching past it.
int32_t AUDDBG_switch(int32_t word) { return word >= 0 && word < AUDDBG_WORDS ? gAudDbgOpt[word] : 0; }

// Evaluated anew by each load and save. If the mix changes between the two, the save goes to the
// file of the new mix.
const char *AUDDBG_tuningName() { return AiAUDIO_getSFXMix() == 1 ? "AudCmtry.ini" : "AudPitch.ini"; }

// Tries the archive first and the loose file only if that gave no text. Returns 1 once a text was
// applied; on 0 the section loaders have not run and the tuning table is unchanged.
int32_t AUDDBG_loadINIFile(const void *archive) {
    const char *name = AUDDBG_tuningName();
    int32_t applied = 0;
    if (archive) {
        void *copy = AUDSYS_getCopyFromBig(archive, name);
        if (copy) {
            applied = loadText(static_cast<const char *>(copy), MEM_size(copy));
            // The copy belongs to this function and is freed on success and failure alike. The
            // section loaders below work from variables, not from this text.
            MEM_free(copy);
        }
    }
    if (!applied) {
        char path[64];
        std::snprintf(path, sizeof path, "data/audio/sndmisc/%s", name);
        if (!FILE_exists(path)) return 0;
        int32_t size = 0;
        void *text = FILE_loadsize(path, &size, 0);
        if (text) {
            applied = loadText(static_cast<const char *>(text), size);
            MEM_free(text);
        }
        if (!applied) return 0;
    }
    // These must follow loadText, which fills the variables they read. Music and super moves are
    // not among them; their loaders are called separately.
    AUDDBG_loadSpeechINI();
    AUDDBG_loadChantsINI();
    AUDDBG_loadOOPINI();
    AUDDBG_loadCrowdINI();
    AUDDBG_loadSFXINI();
    return 1;
}

void AUDDBG_loadSpeechINI() { readU16("SPEECH_MASTER_VOLUME", &AiAUDIOTN_tuningSfxTbl.speechMasterVolume); }

void AUDDBG_loadMusicINI() { readU16("MUSIC_MASTER_VOLUME", &AiAUDIOTN_tuningSfxTbl.musicMasterVolume); }

void AUDDBG_loadChantsINI() {
    AIAUDIOTUNING &t = AiAUDIOTN_tuningSfxTbl;
    readU16("CHANTS_MASTER_VOLUME", &t.chantsMasterVolume);
    readI32("CHANTS_FIRSTGAP_MIN", &t.chantsFirstGapMin);
    readI32("CHANTS_FIRSTGAP_MAX", &t.chantsFirstGapMax);
    readI32("CHANTS_FADEIN_MIN", &t.chantsFadeInMin);
    readI32("CHANTS_FADEIN_MAX", &t.chantsFadeInMax);
    readI32("CHANTS_HOMEGOAL_MIN", &t.chantsHomeGoalMin);
    readI32("CHANTS_HOMEGOAL_MAX", &t.chantsHomeGoalMax);
    readI32("CHANTS_GAP_MIN", &t.chantsGapMin);
    readI32("CHANTS_GAP_MAX", &t.chantsGapMax);
    readI32("CHANTS_USE_SCC", &t.chantsUseSCC);
    readU16("ANNOUNCER_MASTER_VOLUME", &t.announcerMasterVolume);
    // Keys are built from the name, for example ANNOUNCER_GOAL_DELAY and ANNOUNCER_GOAL_FADEIN.
    for (int32_t i = 0; i < AUDTN_ANNOUNCEMENTS; ++i) readSuffixed(gAnnouncerTable[i], "_DELAY", &t.announcerDelay[i]);
    for (int32_t i = 0; i < AUDTN_ANNOUNCEMENTS; ++i)
        readSuffixed(gAnnouncerTable[i], "_FADEIN", &t.announcerFadeIn[i]);
}

void AUDDBG_loadOOPINI() {
    readU16("OOP_MASTER_VOLUME", &AiAUDIOTN_tuningSfxTbl.oopMasterVolume);
    readI32("OOP_USE_SCC", &AiAUDIOTN_tuningSfxTbl.oopUseSCC);
}

void AUDDBG_loadCrowdINI() {
    AIAUDIOTUNING &t = AiAUDIOTN_tuningSfxTbl;
    readU16("CROWD_STREAM_MASTER_VOLUME", &t.crowdStreamMasterVolume);
    readU16("CROWD_LOOP_MASTER_VOLUME", &t.crowdLoopMasterVolume);
    readU16("CROWD_EVENT_MASTER_VOLUME", &t.crowdEventMasterVolume);
    // Event volumes fall back to 100 when missing, while the master volumes above and the
    // intensities and levels below keep their current values.
    for (int32_t i = 0; i < AUDTN_CROWDEVENTS; ++i) readVolume(gCrdTbl[i], &t.crowdEventVolume[i]);
    readU8("INTENSITY_MIDFIELD_NEAR_CENTRE", &t.intensityMidfieldNearCentre);
    readU8("INTENSITY_GOALEND_NEAR_GOAL", &t.intensityGoalendNearGoal);
    readU8("INTENSITY_MIDFIELD_AWAY_CENTRE", &t.intensityMidfieldAwayCentre);
    readU8("INTENSITY_GOALEND_AWAY_GOAL", &t.intensityGoalendAwayGoal);
    // Levels are stored in a byte, so 300 in the file becomes 255.
    for (int32_t i = 0; i < AUDTN_CROWDLEVELS; ++i) readU8(gCrowdLevelsTable[i], &t.crowdLevels[i]);
}

void AUDDBG_loadSFXINI() {
    AIAUDIOTUNING &t = AiAUDIOTN_tuningSfxTbl;
    readU16("SFX_MASTER_VOLUME", &t.sfxMasterVolume);
    // Resets each effect without a key to 100; the ranges on the next line keep theirs.
    for (int32_t i = 0; i < AUDTN_EFFECTS; ++i) readVolume(gSfxTbl[i], &t.sfxVolume[i]);
    for (int32_t i = 0; i < AUDTN_RANGES; ++i) readI32(gRangeTable[i], &t.ranges[i]);
    readU16("PLAYERCALLS_MASTER_VOLUME", &t.playerCallsMasterVolume);
}

void AUDDBG_loadSuperMovesINI() {
    for (int32_t i = 0; i < AUDTN_SUPERMOVES; ++i) {
        char key[64];
        std::snprintf(key, sizeof key, "%s_DELAY", gSuperMovesTable[i]);
        readI32(key, &AiAUDIOTN_tuningSfxTbl.superMoveDelay[i]);
    }
}

// Each writer uses the same keys as its loader, so a saved value reads back into the same field. A
// renamed key has to change in both.
void AUDDBG_saveSpeechINI(AUDDBGTEXT *text) {
    header(text, "SPEECH");
    append(text, "SPEECH_MASTER_VOLUME = %d\r\n\r\n\r\n", AiAUDIOTN_tuningSfxTbl.speechMasterVolume);
}

// AUDDBG_formatINIFile does not call this, so its text has no music section.
void AUDDBG_saveMusicINI(AUDDBGTEXT *text) {
    header(text, "MUSIC");
    append(text, "MUSIC_MASTER_VOLUME = %d\r\n\r\n\r\n", AiAUDIOTN_tuningSfxTbl.musicMasterVolume);
}

void AUDDBG_saveChantsINI(AUDDBGTEXT *text) {
    const AIAUDIOTUNING &t = AiAUDIOTN_tuningSfxTbl;
    header(text, "CHANTS");
    append(text, "CHANTS_MASTER_VOLUME = %d\r\n\r\n", t.chantsMasterVolume);
    append(text, "CHANTS_FIRSTGAP_MIN = %d\r\n", static_cast<int>(t.chantsFirstGapMin));
    append(text, "CHANTS_FIRSTGAP_MAX = %d\r\n", static_cast<int>(t.chantsFirstGapMax));
    append(text, "CHANTS_FADEIN_MIN = %d\r\n", static_cast<int>(t.chantsFadeInMin));
    append(text, "CHANTS_FADEIN_MAX = %d\r\n", static_cast<int>(t.chantsFadeInMax));
    append(text, "CHANTS_HOMEGOAL_MIN = %d\r\n", static_cast<int>(t.chantsHomeGoalMin));
    append(text, "CHANTS_HOMEGOAL_MAX = %d\r\n", static_cast<int>(t.chantsHomeGoalMax));
    append(text, "CHANTS_GAP_MIN = %d\r\n", static_cast<int>(t.chantsGapMin));
    append(text, "CHANTS_GAP_MAX = %d\r\n\r\n", static_cast<int>(t.chantsGapMax));
    append(text, "CHANTS_USE_SCC = %d\r\n\r\n", static_cast<int>(t.chantsUseSCC));
    append(text, "ANNOUNCER_MASTER_VOLUME = %d\r\n\r\n", t.announcerMasterVolume);
    for (int32_t i = 0; i < AUDTN_ANNOUNCEMENTS; ++i)
        append(text, "%s_DELAY = %d\r\n", gAnnouncerTable[i], t.announcerDelay[i]);
    append(text, "\r\n");
    for (int32_t i = 0; i < AUDTN_ANNOUNCEMENTS; ++i)
        append(text, "%s_FADEIN = %d\r\n", gAnnouncerTable[i], t.announcerFadeIn[i]);
    append(text, "\r\n\r\n\r\n");
}

void AUDDBG_saveOOPINI(AUDDBGTEXT *text) {
    header(text, "OOP");
    append(text, "OOP_MASTER_VOLUME = %d\r\n\r\n", AiAUDIOTN_tuningSfxTbl.oopMasterVolume);
    append(text, "OOP_USE_SCC = %d\r\n\r\n\r\n", static_cast<int>(AiAUDIOTN_tuningSfxTbl.oopUseSCC));
}

void AUDDBG_saveCrowdINI(AUDDBGTEXT *text) {
    const AIAUDIOTUNING &t = AiAUDIOTN_tuningSfxTbl;
    header(text, "CROWD");
    append(text, "CROWD_STREAM_MASTER_VOLUME = %d\r\n\r\n", t.crowdStreamMasterVolume);
    append(text, "CROWD_LOOP_MASTER_VOLUME = %d\r\n\r\n", t.crowdLoopMasterVolume);
    append(text, "CROWD_EVENT_MASTER_VOLUME = %d\r\n\r\n", t.crowdEventMasterVolume);
    // Prints the suffix that readVolume adds when loading; the levels further down are printed
    // bare, as readU8 expects them.
    for (int32_t i = 0; i < AUDTN_CROWDEVENTS; ++i)
        append(text, "%s_VOLUME = %d\r\n", gCrdTbl[i], t.crowdEventVolume[i]);
    append(text, "\r\nINTENSITY_MIDFIELD_NEAR_CENTRE = %d\r\n", t.intensityMidfieldNearCentre);
    append(text, "INTENSITY_GOALEND_NEAR_GOAL = %d\r\n", t.intensityGoalendNearGoal);
    append(text, "INTENSITY_MIDFIELD_AWAY_CENTRE = %d\r\n", t.intensityMidfieldAwayCentre);
    append(text, "INTENSITY_GOALEND_AWAY_GOAL = %d\r\n\r\n", t.intensityGoalendAwayGoal);
    for (int32_t i = 0; i < AUDTN_CROWDLEVELS; ++i) append(text, "%s = %d\r\n", gCrowdLevelsTable[i], t.crowdLevels[i]);
    append(text, "\r\n\r\n\r\n");
}

void AUDDBG_saveSFXINI(AUDDBGTEXT *text) {
    const AIAUDIOTUNING &t = AiAUDIOTN_tuningSfxTbl;
    header(text, "SFX");
    append(text, "SFX_MASTER_VOLUME = %d\r\n\r\n", t.sfxMasterVolume);
    for (int32_t i = 0; i < AUDTN_EFFECTS; ++i) append(text, "%s_VOLUME = %d\r\n", gSfxTbl[i], t.sfxVolume[i]);
    append(text, "\r\n");
    for (int32_t i = 0; i < AUDTN_RANGES; ++i)
        append(text, "%s = %d\r\n", gRangeTable[i], static_cast<int>(t.ranges[i]));
    append(text, "\r\n");
    append(text, "PLAYERCALLS_MASTER_VOLUME = %d\r\n\r\n\r\n", t.playerCallsMasterVolume);
}

void AUDDBG_saveSuperMovesINI(AUDDBGTEXT *text) {
    header(text, "SUPER MOVES");
    for (int32_t i = 0; i < AUDTN_SUPERMOVES; ++i)
        append(text, "%s_DELAY = %d\r\n", gSuperMovesTable[i], static_cast<int>(AiAUDIOTN_tuningSfxTbl.superMoveDelay[i]));
    append(text, "\r\n\r\n\r\n");
}

// Returns the text length without the terminator, or -1 for a bad buffer or when some piece did
// not fit. After an overflow the buffer still holds a terminated but incomplete text.
int32_t AUDDBG_formatINIFile(char *buffer, int32_t capacity) {
    if (!buffer || capacity <= 0) return -1;
    AUDDBGTEXT text{buffer, capacity, 0, 0};
    // Keeps the buffer a valid empty string even if the very first piece does not fit.
    buffer[0] = '\0';
    AUDDBG_saveSpeechINI(&text);
    AUDDBG_saveChantsINI(&text);
    AUDDBG_saveOOPINI(&text);
    AUDDBG_saveCrowdINI(&text);
    AUDDBG_saveSFXINI(&text);
    AUDDBG_saveSuperMovesINI(&text);
    return text.overflow ? -1 : text.length;
}

int32_t AUDDBG_saveINIFile() {
    // Static, so the 8 KB are not taken from the stack; every call shares this one buffer.
    static char buffer[8192];
    const int32_t length = AUDDBG_formatINIFile(buffer, sizeof buffer);
    char path[64];
    std::snprintf(path, sizeof path, "data/audio/sndmisc/%s", AUDDBG_tuningName());
    // Stops before the file is touched, so an incomplete text never replaces a saved tuning file.
    if (length < 0) {
        PRINT_alert("Audio tuning: the text of %s does not fit %d bytes, not saved\n", path,
                    static_cast<int>(sizeof buffer));
        return 0;
    }
    if (!FILE_savez(path, buffer, length)) {
        PRINT_alert("Audio tuning: cannot save %s\n", path);
        return 0;
    }
    return 1;
}

// Passes on the current gUseDTS; changing the variable alone has no effect on the mode until this
// is called.
void AUDDBG_useDTS() { AUDSYS_changeAudioMode(gUseDTS ? 2 : 0); }

void AUDDBG_countryMusic() {
    // The developer's country row, brackets and all (the jukebox compares
    // the names as they stand).
    const int32_t row = gCountry >= 0 && gCountry < 4 ? gCountry : 0;
    AUDMSC_setJukeboxCategory(gCountryTable[row]);
}

void AUDDBG_skipTrack() { AUDMSC_skipTrack(); }
