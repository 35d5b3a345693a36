// The phrase mechanism every spoken commentary phrase passes through:
// candidate lists, the filters (play mode, sound mix, recordings, chance,
// repeat period), the choice among candidates (least spoken first), the
// shared shuffled variant order, and the rule that decides how a phrase
// enters the speech stream (queued, interrupting, refused, after the
// lead-in phrase).
#pragma once
#include <cstdint>

enum {
    AIAUDEVT_PHRASES = 3310,     // phrase ids 0 to 3309
    AIAUDEVT_SPOKEN = 3309,      // phrases with a play record (3309 is never spoken)
    AIAUDEVT_NOPHRASE = 3309,    // "no phrase" in the goal phrases
    AIAUDEVT_LEADIN = 3068,
    AIAUDEVT_LISTS = 8,
    AIAUDEVT_LISTSIZE = 20,
    AIAUDEVT_CLASSES = 15,
    AIAUDEVT_ONCE = 14,          // the class spoken at most once a match
    AIAUDEVT_MAXORDER = 127,     // entries of the shared variant order
    AIAUDEVT_STARTSILENCE = 600,
    AIAUDEVT_NONE = 0xFFFF,
};

// One tuning row: repeat-period class, priority (0 to 2), probability (percent).
struct AIAUDTUNINGROW {
    uint8_t periodClass;
    uint8_t priority;
    uint8_t probability;
};
static_assert(sizeof(AIAUDTUNINGROW) == 3);

extern const AIAUDTUNINGROW *const AiAUDIOTN_eventTuningTbl;
extern const uint32_t AiAUDIOEVT_periodTbl[AIAUDEVT_CLASSES];

struct AIAUDPHRASEREC {
    uint32_t lastTime;
    uint16_t playCount;
    uint8_t variantCursor;
};

struct AIAUDIOPHRASES {
    uint16_t phraseList[AIAUDEVT_LISTS][AIAUDEVT_LISTSIZE];
    AIAUDPHRASEREC phraseRec[AIAUDEVT_SPOKEN];
    uint16_t phraseListCount[AIAUDEVT_LISTS];
    uint16_t lastPhraseId;
    uint32_t speaking;
    uint16_t queuedBehind;
    uint32_t streamTimeLeft;  // ms
    uint32_t silenceTime;     // ticks
    uint32_t lastSpeechTime;
    uint8_t variantOrder[AIAUDEVT_MAXORDER];
    uint8_t maxVariants;
};

void AiAUDIOEVT_init();
void AiAUDIOEVT_updateSpeechStreamInfo();
void AiAUDIOEVT_initEventLists();
void AiAUDIOEVT_initEventList(int32_t list);
int32_t AiAUDIOEVT_addEvent(int32_t phrase, int32_t list);
int32_t AiAUDIOEVT_pickEvents(int32_t flag);
int32_t AiAUDIOEVT_pickFromPhraseList(int32_t listIndex, int32_t flag);
int32_t AiAUDIOEVT_samplesInPhraseList(int32_t list);
int32_t AiAUDIOEVT_spcEvent(int32_t phrase, int32_t flag);
int32_t AiAUDIOEVT_playSample(int32_t listIndex, int32_t phrase, int32_t priority, int32_t flag, int32_t variant);

// The largest variant count over the spoken phrases, capped at the order's
// 127 entries.
uint8_t AiAUDIOSAM_scanVariants();
void AiAUDIOSAM_init();
int32_t AiAUDIOSAM_getSampleID(int32_t phrase);
