// The audio system: start and stop of the sound library for the whole run,
// the output layout, eleven volume groups, the ducking ramp with which
// commentary lowers the crowd and effects, the per-frame update of the
// audio managers, pause and resume, the match-audio life cycle, and the
// archive functions and bank loader the managers share.
#pragma once
#include <cstdint>

struct SNDSYSOPTS;

enum {
    AUDSYS_GROUPS = 11,
    AUDSYS_HEAPBYTES = 0x20000,
    AUDSYS_RESIDENT = 0,
    AUDSYS_TEMPORARY = 1,
};

// Volume groups.
enum {
    AUDVOL_MENUSFX = 0,
    AUDVOL_GAMESFX = 1,
    AUDVOL_CHANTS = 2,
    AUDVOL_CROWDEVENTS = 3,
    AUDVOL_RAIN = 4,
    AUDVOL_COMMENTARY = 5,
    AUDVOL_MUSIC = 6,
    AUDVOL_VIDEO = 7,
    AUDVOL_OOP = 8,
    AUDVOL_AMBIENCE = 9,
    AUDVOL_INGAMEMUSIC = 10,
};

struct AUDSYSSTATE {
    int32_t active;
    int32_t paused;
    void *soundHeap;
    void *resident;    // "audres.big", archive index 0
    void *temporary;   // "audtmp.big", archive index 1
    int32_t residentSize;
    int32_t temporarySize;
    int32_t relVol[AUDSYS_GROUPS];
    int32_t rampActive;
    int32_t level;        // percent, 100 = no ducking
    int32_t target;       // percent
    int32_t lastApplied;
    int32_t accumulator;  // 16.16
    int32_t step;         // 16.16 per timer tick
    uint32_t lastTick;
    int32_t microphone[3];
};
extern AUDSYSSTATE gAudSys;

typedef void (*AUDVOLFN)();
extern AUDVOLFN gVolumeFuncTbl[AUDSYS_GROUPS];

void AUDSYS_init();
void AUDSYS_purge();
int32_t AUDSYS_isActive();
int32_t AUDSYS_initSystem();
// The output part of the options record from "AUDIO_MODE".
void AUDSYS_setOpts(SNDSYSOPTS *options);

void AUDSYS_setRelVol(int32_t group, int32_t volume);
void AUDSYS_setRelVolNoUpdate(int32_t group, int32_t volume);
int32_t AUDSYS_retriveRelVol(int32_t group);
int32_t AUDSYS_retriveAbsVol(int32_t group);
int32_t AUDSYS_retriveAbsVolFromRelVol(int32_t group, int32_t percent);
// The option screens' volume callback: controls 0 to 6, volumes in percent
// (the front end's bridge scales the option values 0..10), control 4 the
// effects mix as it is.
int32_t AUDSYS_setFEVolCallBack(int32_t control, int32_t volume);

void AUDSYS_update();
void AUDSYS_pause();
void AUDSYS_resume();
void AUDSYS_reset();
// Starts a ducking ramp to target over ticks; ticks of 0 or less set the
// level at once.
void AUDSYS_setSCC(int32_t target, int32_t ticks);
void AUDSYS_updateSCC();
int32_t AUDSYS_getSCCLevel();
int32_t AUDSYS_getSCCTarget();

void AUDSYS_initMatchAudio();
void AUDSYS_purgeMatchAudio();
void AUDSYS_initAiAudio(const void *localArchive);
void AUDSYS_changeAudioMode(int32_t mode);
void AUDSYS_fadeOut(int32_t ms);

// Archives.
int32_t AUDSYS_loadFiles(const void *localArchive);
void AUDSYS_purgeTempFiles();
void AUDSYS_purgeFiles();
void *AUDSYS_retriveFromBigFile(int32_t index, const char *name);
void *AUDSYS_loadFromBigFile(int32_t index, const char *name);
// The same lookups giving the member's size in *bytes.
void *AUDSYS_retriveSizedFromBigFile(int32_t index, const char *name, uint32_t *bytes);
void *AUDSYS_getSizedCopyFromBig(const void *image, const char *name, uint32_t *bytes);
void *AUDSYS_getTempFromBig(const void *image, const char *name);
void *AUDSYS_getCopyFromBig(const void *image, const char *name);
int32_t AUDSYS_loadAiAudioFileAt(const char *name, void *buffer, int32_t maximum);

// Bank loader.
uint32_t AUDBNK_setMemClass(uint32_t memClass);
// A bank image the sound library refuses, or one reaching past the block it
// was loaded into, is not loaded; one whose name is given is reported by it.
void *AUDBNK_loadBank(void *image, int32_t *handle, int32_t *loaded, const char *name = nullptr);
void *AUDBNK_retrieveAndLoadBank(void *image, const char *name, int32_t *handle);
