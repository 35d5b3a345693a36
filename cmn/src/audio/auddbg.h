// The audio layer's switches (which managers run at all, from the
// configuration table) and the effect tuning table with its two tuning files,
// "AudCmtry.ini" and "AudPitch.ini".
#pragma once
#include <cstdint>

// Switch words of gAudDbgOpt.
enum {
    AUDDBG_AUDIO = 0,
    AUDDBG_SPEECH = 1,
    AUDDBG_SFX = 2,
    AUDDBG_CROWD = 3,
    AUDDBG_CROWDEVT = 4,
    AUDDBG_CHANTS = 5,
    AUDDBG_MUSIC = 6,
    AUDDBG_SUBTITLES = 12,
    AUDDBG_WORDS = 13,
};
extern int32_t gAudDbgOpt[AUDDBG_WORDS];

enum {
    AUDTN_CROWDEVENTS = 32,
    AUDTN_EFFECTS = 57,
    AUDTN_CROWDLEVELS = 18,
    AUDTN_RANGES = 11,
    AUDTN_ANNOUNCEMENTS = 7,
    AUDTN_SUPERMOVES = 6,
};

// The effect tuning table: master volumes (percent), chant and announcer
// timing, crowd levels and intensities, ranges and per-effect volumes.  The
// fields no tuning key sets belong to the crowd and effect directors.
struct AIAUDIOTUNING {
    uint16_t speechMasterVolume;
    uint16_t musicMasterVolume;
    int32_t chantsFirstGapMin, chantsFirstGapMax, chantsGapMin, chantsGapMax, chantsFadeInMin, chantsFadeInMax;
    int32_t chantTiming[4];
    int32_t chantsHomeGoalMin, chantsHomeGoalMax;
    int32_t chantTiming2[6];
    uint16_t chantsMasterVolume;
    uint16_t playerCallsMasterVolume;
    int32_t chantsUseSCC;
    int32_t crowdDirector[32];
    uint16_t crowdLoopMasterVolume;
    uint8_t intensityMidfieldNearCentre, intensityGoalendNearGoal, intensityMidfieldAwayCentre,
        intensityGoalendAwayGoal;
    uint8_t crowdLevels[AUDTN_CROWDLEVELS];
    uint16_t crowdEventVolume[AUDTN_CROWDEVENTS];
    uint16_t crowdEventMasterVolume;
    uint16_t spare0;
    int32_t effectDirector[12];
    int32_t ranges[AUDTN_RANGES];
    uint16_t sfxVolume[AUDTN_EFFECTS];
    uint16_t effectSpare[26];
    uint16_t sfxMasterVolume;
    uint16_t oopMasterVolume;
    uint16_t spare1;
    int32_t oopUseSCC;
    uint16_t crowdStreamMasterVolume;
    uint16_t announcerMasterVolume;
    uint16_t announcerDelay[AUDTN_ANNOUNCEMENTS];
    uint16_t announcerFadeIn[AUDTN_ANNOUNCEMENTS];
    int32_t superMoveDelay[AUDTN_SUPERMOVES];
};
static_assert(sizeof(AIAUDIOTUNING) == 628);

extern AIAUDIOTUNING AiAUDIOTN_tuningSfxTbl;
// The compiled-in values the table starts with.
const AIAUDIOTUNING &AUDDBG_defaultTuning();

// Names in id order: effects ("AISFX_..."), crowd events ("CROWDEVT_..."),
// crowd levels, ranges, announcements, super moves.
extern const char *const gSfxTbl[AUDTN_EFFECTS];
extern const char *const gCrdTbl[AUDTN_CROWDEVENTS];
extern const char *const gCrowdLevelsTable[AUDTN_CROWDLEVELS];
extern const char *const gRangeTable[AUDTN_RANGES];
extern const char *const gAnnouncerTable[AUDTN_ANNOUNCEMENTS];
extern const char *const gSuperMovesTable[AUDTN_SUPERMOVES];

// Creates the missing switch keys with their defaults (AUDIO to MUSIC 1,
// SUBTITLES 0), fills gAudDbgOpt from them and clears words 7 to 11.
void AUDDBG_init();
// Word 0: 1 once AUDDBG_init read "AUDIO" as on; 0 before.
int32_t AUDDBG_isSoundOn();
int32_t AUDDBG_switch(int32_t word);

// The tuning file of the current effects mix: "AudCmtry.ini" for mix 1,
// else "AudPitch.ini"; on disc under "data/audio/sndmisc/".
const char *AUDDBG_tuningName();
// Applies the tuning file (the archive's member when an archive image is
// given and holds it, else the disc file) to the configuration table and
// reads the sections speech, chants, out-of-play, crowd and effects.  1 when
// a file was applied, 0 when none exists (the table is still read).
int32_t AUDDBG_loadINIFile(const void *archive);
// Writes every section but music to the disc file.  1 when written, 0 when
// the text did not fit or the save failed (with a message).
int32_t AUDDBG_saveINIFile();

// Section readers: each key present (an integer or a float) sets its field
// (clamped to the field's range); a missing key keeps the field, except the
// crowd-event and effect volumes, which become 100.
void AUDDBG_loadSpeechINI();
void AUDDBG_loadMusicINI();
void AUDDBG_loadChantsINI();
void AUDDBG_loadOOPINI();
void AUDDBG_loadCrowdINI();
void AUDDBG_loadSFXINI();
void AUDDBG_loadSuperMovesINI();

// A bounded text buffer the section writers append to: an append that does
// not fit leaves the text as it was and sets overflow.
struct AUDDBGTEXT {
    char *data;
    int32_t capacity;  // bytes, the terminating NUL included
    int32_t length;
    int32_t overflow;
};
void AUDDBG_saveSpeechINI(AUDDBGTEXT *text);
void AUDDBG_saveMusicINI(AUDDBGTEXT *text);
void AUDDBG_saveChantsINI(AUDDBGTEXT *text);
void AUDDBG_saveOOPINI(AUDDBGTEXT *text);
void AUDDBG_saveCrowdINI(AUDDBGTEXT *text);
void AUDDBG_saveSFXINI(AUDDBGTEXT *text);
void AUDDBG_saveSuperMovesINI(AUDDBGTEXT *text);
// The text of AUDDBG_saveINIFile into buffer (at most capacity bytes with
// the NUL); its length, or -1 when it does not fit.
int32_t AUDDBG_formatINIFile(char *buffer, int32_t capacity);

// Developer switches.
extern int32_t gUseDTS;
extern int32_t gCountry;
extern const char *const gCountryTable[4];
void AUDDBG_useDTS();
void AUDDBG_countryMusic();
void AUDDBG_skipTrack();
