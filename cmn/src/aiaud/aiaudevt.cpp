// The phrase mechanism: candidate lists, filters, choice, variants and the
// playing rule, over the phrase state inside AiAudio.
#include "cmn/src/aiaud/aiaudevt.h"

#include "cmn/src/ai/api/game.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/aiaud/aiaudsfx.h"
#include "cmn/src/audio/audspc.h"
#include "cmn/src/options/options.h"
#include "core/random.h"

namespace {

AIAUDIOPHRASES &P() { return AiAudio.phrases; }

uint32_t now() { return static_cast<uint32_t>(GAMETIME_getTimer()); }

bool spokenPhrase(int32_t phrase) { return phrase >= 0 && phrase < AIAUDEVT_SPOKEN; }

// Practice and penalties-only matches, and the commentary-free mix, say nothing.
bool commentaryOff() {
    const GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    const int32_t mode = o ? o->DerivedPlayMode : 0;
    return mode == 1 || mode == 3 || AiAudio.sfxMix == 1;
}

bool hasVariants(int32_t phrase) { return AUDSPC_retriveSampleCnt(phrase) > 0; }

bool chancePasses(int32_t phrase) { return random() % 100u < AiAUDIOTN_eventTuningTbl[phrase].probability; }

// A phrase already spoken this match waits out its class's period; class 14
// never comes again.
bool repeatPasses(int32_t phrase) {
    const AIAUDPHRASEREC &rec = P().phraseRec[phrase];
    if (rec.playCount == 0) return true;
    const uint8_t cls = AiAUDIOTN_eventTuningTbl[phrase].periodClass;
    if (cls == AIAUDEVT_ONCE) return false;
    return now() - rec.lastTime >= AiAUDIOEVT_periodTbl[cls];
}

void bookkeeping(int32_t phrase) {
    AIAUDPHRASEREC &rec = P().phraseRec[phrase];
    P().lastPhraseId = static_cast<uint16_t>(phrase);
    ++rec.playCount;
    rec.lastTime = now();
    P().lastSpeechTime = now();
    AiAudio.nameCalled = 0;
}

// Hands the chosen variant over; on a refusal the cursor steps back so that
// the same variant comes next time.
int32_t speak(int32_t listIndex, int32_t phrase, int32_t flag) {
    const int32_t variant = AiAUDIOSAM_getSampleID(phrase);
    if (AiAUDIOEVT_playSample(listIndex, phrase, AiAUDIOTN_eventTuningTbl[phrase].priority, flag, variant)) {
        bookkeeping(phrase);
        return 1;
    }
    --P().phraseRec[phrase].variantCursor;
    return 0;
}

}  // namespace

void AiAUDIOEVT_init() {
    AIAUDIOPHRASES &p = P();
    p.silenceTime = AIAUDEVT_STARTSILENCE;
    p.lastPhraseId = AIAUDEVT_NONE;
    p.lastSpeechTime = 0;
    AiAudio.goalCallTime = 0;
    p.speaking = 0;
    p.queuedBehind = 0;
    p.streamTimeLeft = 0;
    for (AIAUDPHRASEREC &rec : p.phraseRec) {
        rec.lastTime = 0;
        rec.playCount = 0;
    }
    AiAUDIOEVT_initEventLists();
}

void AiAUDIOEVT_updateSpeechStreamInfo() {
    AIAUDIOPHRASES &p = P();
    const uint16_t n = static_cast<uint16_t>(AUDSPC_speechCurrentlyPlaying());
    if (n) {
        p.speaking = 1;
        p.queuedBehind = static_cast<uint16_t>(n - 1);
        p.silenceTime = 0;
        p.streamTimeLeft = static_cast<uint32_t>(AUDSPC_currentStreamTimeLeft());
    } else {
        p.speaking = 0;
        p.queuedBehind = 0;
        p.streamTimeLeft = 0;
        p.silenceTime += static_cast<uint32_t>(GAMETIME_getFrameTime());
    }
}

void AiAUDIOEVT_initEventList(int32_t list) {
    if (list < 1 || list > AIAUDEVT_LISTS) return;
    for (uint16_t &id : P().phraseList[list - 1]) id = 0;
    P().phraseListCount[list - 1] = 0;
}

void AiAUDIOEVT_initEventLists() {
    for (int32_t list = 1; list <= AIAUDEVT_LISTS; ++list) AiAUDIOEVT_initEventList(list);
}

int32_t AiAUDIOEVT_addEvent(int32_t phrase, int32_t list) {
    if (list < 1 || list > AIAUDEVT_LISTS) return 0;
    uint16_t &count = P().phraseListCount[list - 1];
    if (count >= AIAUDEVT_LISTSIZE) return 0;
    if (commentaryOff()) return 0;
    // Ids outside the table have no tuning row and no play record.
    if (!spokenPhrase(phrase) || !hasVariants(phrase)) return 0;
    if (!chancePasses(phrase)) return 0;
    if (!repeatPasses(phrase)) return 0;
    P().phraseList[list - 1][count++] = static_cast<uint16_t>(phrase);
    return 1;
}

int32_t AiAUDIOEVT_samplesInPhraseList(int32_t list) {
    return list >= 1 && list <= AIAUDEVT_LISTS ? P().phraseListCount[list - 1] : 0;
}

int32_t AiAUDIOEVT_pickFromPhraseList(int32_t listIndex, int32_t flag) {
    if (listIndex < 0 || listIndex >= AIAUDEVT_LISTS) return 0;
    const uint16_t *list = P().phraseList[listIndex];
    const int32_t count = P().phraseListCount[listIndex];
    if (count <= 0) return 0;
    // The least spoken ids, in list order.
    uint16_t least[AIAUDEVT_LISTSIZE];
    int32_t size = 0;
    uint32_t lowest = 0xFFFFFFFFu;
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t played = P().phraseRec[list[i]].playCount;
        if (played < lowest) {
            lowest = played;
            size = 0;
        }
        if (played == lowest) least[size++] = list[i];
    }
    const int32_t phrase = least[random() % static_cast<uint32_t>(size)];
    if (P().maxVariants == 0) return 0;
    return speak(listIndex, phrase, flag);
}

int32_t AiAUDIOEVT_pickEvents(int32_t flag) {
    bool spoken = false, failed = false;
    for (int32_t i = 0; i < AIAUDEVT_LISTS; ++i) {
        if (!P().phraseListCount[i]) continue;
        if (AiAUDIOEVT_pickFromPhraseList(i, spoken ? 0 : flag))
            spoken = true;
        else
            failed = true;
    }
    AiAUDIOEVT_initEventLists();
    return spoken && !failed ? 1 : 0;
}

int32_t AiAUDIOEVT_spcEvent(int32_t phrase, int32_t flag) {
    if (P().lastPhraseId == AIAUDEVT_LEADIN && phrase == AIAUDEVT_LEADIN) return 0;
    if (P().maxVariants == 0) return 0;
    if (commentaryOff()) return 0;
    if (!spokenPhrase(phrase) || !hasVariants(phrase)) return 0;
    if (!chancePasses(phrase)) return 0;
    if (!repeatPasses(phrase)) return 0;
    return speak(0, phrase, flag);
}

int32_t AiAUDIOEVT_playSample(int32_t listIndex, int32_t phrase, int32_t priority, int32_t flag, int32_t variant) {
    const AIAUDIOPHRASES &p = P();
    int32_t mode = priority;
    bool leadIn = false;
    if (listIndex == 0) {
        const uint64_t left60 = 60ull * p.streamTimeLeft;
        mode = 1;
        if (!p.speaking) {
            leadIn = flag == 0 && priority != 2 && p.silenceTime < 60;
        } else if (priority == 0) {
            if (left60 > 30000 || p.queuedBehind != 0) return 0;
            leadIn = true;
        } else if (priority == 1) {
            leadIn = true;
        } else if (left60 > 60000) {
            mode = 2;
        } else if (flag == 0 && p.queuedBehind != 0) {
            mode = 2;
        }
    }
    // The lead-in comes once: never before the lead-in itself, nor after a
    // lead-in just handed over ("Well, well, well, ...").  Nor within one
    // utterance: a phrase handed over in the same tick as the one before it
    // goes on from it (the parts of an attribute remark, the lines of the
    // pre-match introduction), as the later lists of one pick do.
    const bool goesOn = p.lastPhraseId != AIAUDEVT_NONE && p.lastSpeechTime == now();
    if (phrase == AIAUDEVT_LEADIN || p.lastPhraseId == AIAUDEVT_LEADIN || goesOn) leadIn = false;
    if (leadIn) AUDSPC_playSpeech(AIAUDEVT_LEADIN, 0, 1);
    AiAUDIO_useCompression();
    return AUDSPC_playSpeech(phrase, variant, mode) ? 1 : 0;
}

uint8_t AiAUDIOSAM_scanVariants() {
    int32_t most = 0;
    for (int32_t phrase = 0; phrase < AIAUDEVT_SPOKEN; ++phrase) {
        const int32_t n = AUDSPC_retriveSampleCnt(phrase);
        if (n > most) most = n;
    }
    // The shared order has 127 entries: a bank with more variants of a
    // phrase plays its first 127 only.
    return static_cast<uint8_t>(most > AIAUDEVT_MAXORDER ? AIAUDEVT_MAXORDER : most);
}

void AiAUDIOSAM_init() {
    AIAUDIOPHRASES &p = P();
    const uint32_t n = p.maxVariants;
    if (n == 0) return;
    for (uint32_t i = 0; i < n; ++i) p.variantOrder[i] = static_cast<uint8_t>(i);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t j = random() % n;
        const uint8_t t = p.variantOrder[i];
        p.variantOrder[i] = p.variantOrder[j];
        p.variantOrder[j] = t;
    }
    for (AIAUDPHRASEREC &rec : p.phraseRec) rec.variantCursor = static_cast<uint8_t>(random() % n);
}

int32_t AiAUDIOSAM_getSampleID(int32_t phrase) {
    AIAUDIOPHRASES &p = P();
    const int32_t n = AUDSPC_retriveSampleCnt(phrase);
    if (n <= 0 || p.maxVariants == 0 || !spokenPhrase(phrase)) return 0;
    AIAUDPHRASEREC &rec = p.phraseRec[phrase];
    // The order holds every number below maxVariants, 0 included, so the
    // walk ends within one round.
    for (int32_t guard = 0; guard <= p.maxVariants; ++guard) {
        if (rec.variantCursor >= p.maxVariants) rec.variantCursor = 0;
        const uint8_t v = p.variantOrder[rec.variantCursor];
        ++rec.variantCursor;
        if (v < n) return v;
    }
    return 0;
}
