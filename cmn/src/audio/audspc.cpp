// The commentary speech player and the speech bank's index and name tables.
#include "cmn/src/audio/audspc.h"

#include <cstdio>
#include <cstring>

#include "cmn/src/audio/audcrd.h"
#include "cmn/src/audio/auddbg.h"
#include "cmn/src/audio/audstrm.h"
#include "cmn/src/audio/audsys.h"
#include "cmn/src/db/vzdbsubs.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "core/big.h"
#include "core/calllog.h"
#include "core/file.h"
#include "core/lebytes.h"
#include "core/mem.h"
#include "core/print.h"
#include "core/thread.h"

namespace {

// Turns phrase and player ids into file offsets and queues the matching clips on a single speech
// stream. AUDSPC_init loads the index that maps a phrase and variant to an offset, and
// AUDSPC_setUpSamples then fills the clip offsets of the two teams and their players; it does
// nothing before a successful init. Playing looks an offset up, works out the volume and queues
// the clip. The same state holds the ducking of other sound, which AUDSPC_update ends once the
// stream has no requests left.
struct SPEECHSTATE {
    int32_t initialised;
    AUDSTRMREC *stream;
    uint8_t *index;
    uint32_t indexSize;
    // Indexed by side, then clip. The values are offsets into teams.str, with -1 for no clip.
    int32_t teams[2][AUDSPC_TEAMCLIPS];
    struct {
        int32_t id;
        int32_t offset[3];
    } players[AUDSPC_PLAYERS];
    int32_t duckActive;
    int32_t attackMs;
    int32_t releaseMs;
    // Ready-made percentages, so a boost of 20 is held as 120 and a duck of 30 as 70.
    uint16_t boostPercent;  // 100 + boost
    uint16_t duckPercent;   // 100 - duck
} spc;

// Uses -1 for "no clip" because 0 is a usable offset, the start of a file.
void clearTables() {
    for (auto &side : spc.teams)
        for (int32_t &o : side) o = -1;
    for (auto &p : spc.players) {
        p.id = -1;
        p.offset[0] = p.offset[1] = p.offset[2] = -1;
    }
}

int32_t speechOn() { return AUDDBG_switch(AUDDBG_SPEECH); }

// The product is formed in 64 bits so that a long time cannot overflow before the division.
int32_t msToTicks(int32_t ms) { return static_cast<int32_t>(static_cast<int64_t>(ms) * TIMERhz / 1000); }


// Queues one file of the bank at the speech volume, to its end, no fades.
int32_t queueBankFile(const char *file, int32_t offset, int32_t mode, uint32_t flags, int32_t volume) {
    char name[AUDSTRM_NAMEBYTES + 8];
    std::snprintf(name, sizeof name, "%s%s", AUDSPC_getSpcPath(), file);
    AUDSTRMITEM item;
    if (!AUDSTRM_initItem(&item, mode, volume, name, offset)) return 0;
    item.flags = flags;
    return AUDSTRM_queue(spc.stream, &item);
}

// An archive member's bytes, checked against the image's size.
const uint8_t *member(const uint8_t *image, int32_t imageSize, const char *name, uint32_t *size) {
    // Images under 16 bytes are refused before the archive calls read any header from them.
    if (!image || imageSize < 16 || BIG_typeofheader(image) == 0) return nullptr;
    const int32_t header = BIG_sizeofheader(image);
    if (header <= 0 || header > imageSize) return nullptr;
    uint32_t offset = 0;
    if (!BIG_locateentry(image, name, 0, &offset, size)) return nullptr;
    // The offset is checked first so that the subtraction cannot go below zero. Adding offset and
    // size instead could wrap and let a bad entry pass.
    if (offset > static_cast<uint32_t>(imageSize) || *size > static_cast<uint32_t>(imageSize) - offset) return nullptr;
    return image + offset;
}

// True when a name table's counts and entries lie inside its bytes.
bool tableFits(const uint8_t *table, uint32_t size) {
    if (!table || size < 8) return false;
    const uint32_t n = LE_read32(table), m = LE_read32(table + 4), room = size / 4;
    // A table is two counts, n ids, then n rows of m values, all 32-bit words. With n = 20 and m =
    // 2 that is 2 + 20 + 40 = 62 words, or 248 bytes. Bounding n and m first keeps the 64-bit
    // product from wrapping.
    return n <= room && m <= room && 2ull + n + static_cast<uint64_t>(n) * m <= room;
}

// What is wrong with an index whose header and event words fit its bytes:
// no events in front of sample offsets, or event words whose first samples
// run backwards or past the offsets it holds; null when nothing is.
const char *indexFault(const uint8_t *image, uint32_t size) {
    uint32_t events = 0, samples = 0;
    AUDSPC_checkIndex(image, size, &events, &samples);
    // An index of just the header is accepted as empty. Bytes after the header with no event words
    // to reach them are a fault.
    if (events == 0) return size > AUDSPC_INDEXHEADER ? "it holds no event words" : nullptr;
    uint32_t last = 0;
    for (uint32_t i = 0; i < events; ++i) {
        // The low 24 bits are the number of the event's first sample; the top byte is its type and
        // is left out of the comparison.
        const uint32_t first = LE_read32(image + AUDSPC_INDEXHEADER + 4 * i) & 0xFFFFFF;
        if (first < last) return "its event words run backwards";
        last = first;
    }
    // Equality is allowed, since the last event word marks the end of the samples and so may point
    // one past them.
    return last > samples ? "its event words name samples it does not hold" : nullptr;
}

// The first name table the archive does not hold whole, or null.
const char *badNameTable(const uint8_t *image, int32_t size) {
    // Checks the tables in this order and returns the first bad name, so the alert names one table
    // even when both are bad.
    for (const char *table : {"teams.off", "players.off"}) {
        uint32_t bytes = 0;
        const uint8_t *t = member(image, size, table, &bytes);
        if (!t || !tableFits(t, bytes)) return table;
    }
    return nullptr;
}

}  // namespace

const char *AUDSPC_getSpcPath() {
    const GAMEOPTIONS *options = OPTIONS_getCurrActiveOptions();
    // Without options, or with a language not listed, the English folder is used. The index, the
    // name tables and the clips are all found through this path, so they need to be from the same
    // language.
    switch (options ? options->TextLanguage : 0) {
    case 2:
        return "data/audio/SPC/fre/";
    case 3:
        return "data/audio/SPC/ger/";
    case 4:
        return "data/audio/SPC/ita/";
    case 5:
        return "data/audio/SPC/spa/";
    case 8:
        return "data/audio/SPC/brp/";
    case 11:
        return "data/audio/SPC/jpn/";
    case 12:
        return "data/audio/SPC/kor/";
    default:
        return "data/audio/SPC/eng/";
    }
}

// Accepts an index when its header and event words fit in size. The event count is the 16-bit word
// at byte 20, and what follows the event words is taken as 3-byte sample offsets: 90 bytes left
// over are 30 samples. Either output pointer may be null, and neither is written on failure.
int32_t AUDSPC_checkIndex(const uint8_t *image, uint32_t size, uint32_t *events, uint32_t *samples) {
    if (!image || size < AUDSPC_INDEXHEADER) return 0;
    const uint32_t e = LE_read16(image + 20);
    const uint64_t words = AUDSPC_INDEXHEADER + 4ull * e;
    if (words > size) return 0;
    if (events) *events = e;
    if (samples) *samples = static_cast<uint32_t>((size - words) / 3);
    return 1;
}

int32_t AUDSPC_lookupSample(const uint8_t *image, uint32_t size, int32_t id, int32_t variant, int32_t *type,
                            int32_t *offset) {
    uint32_t events = 0, samples = 0;
    if (!AUDSPC_checkIndex(image, size, &events, &samples)) return 0;
    const uint32_t p = static_cast<uint16_t>(id);
    // The last event word just closes the one before it and is no phrase itself: with 10 event
    // words, ids 0 to 8 are valid.
    if (p + 1 >= events) return 0;
    const uint32_t event = LE_read32(image + AUDSPC_INDEXHEADER + 4 * p);
    // The variant counts on from the event's first sample. The bound below is the sample count of
    // the whole index; AUDSPC_variantCount gives the number belonging to one phrase.
    const uint32_t sample = (event & 0xFFFFFF) + static_cast<uint8_t>(variant);
    if (sample >= samples) return 0;
    const uint8_t *o = image + AUDSPC_INDEXHEADER + 4 * events + 3 * sample;
    // The shift is on a signed value, so a top byte of 0xFF gives -1, not 255.
    if (type) *type = static_cast<int32_t>(event) >> 24;
    // Sample offsets are stored high byte first, unlike the event words, and count units of 32
    // bytes. Bytes 0, 1, 2 make 258, which is offset 8256. The largest possible value, 0xFFFFFF *
    // 32, still fits an int32_t.
    if (offset) *offset = static_cast<int32_t>((static_cast<uint32_t>(o[0]) << 16 | o[1] << 8 | o[2]) * 32u);
    return 1;
}

int32_t AUDSPC_variantCount(const uint8_t *image, uint32_t size, int32_t id) {
    uint32_t events = 0, samples = 0;
    if (!AUDSPC_checkIndex(image, size, &events, &samples)) return 0;
    const uint32_t p = static_cast<uint16_t>(id);
    if (p + 1 >= events) return 0;
    const uint32_t first = LE_read32(image + AUDSPC_INDEXHEADER + 4 * p) & 0xFFFFFF;
    // A phrase's variants run up to the first sample of the next event: starts of 40 and 43 give
    // 3. Only the low 8 bits of the difference are kept, the same width AUDSPC_lookupSample uses
    // for a variant.
    const uint32_t count = ((LE_read32(image + AUDSPC_INDEXHEADER + 4 * (p + 1)) & 0xFFFFFF) - first) & 0xFF;
    // Variants whose samples the index does not hold do not count.
    if (first >= samples) return 0;
    // With 42 samples in the index, that phrase starting at 40 counts 2 variants instead of 3.
    return static_cast<int32_t>(count < samples - first ? count : samples - first);
}

// Finds id in a name table and copies the first want values of its row to out. Returns 0 and
// leaves out untouched when the id is absent, the rows are shorter than want, or the counts do not
// fit the bytes. If an id occurs twice, the first row is used.
int32_t AUDSPC_findOffsets(const uint8_t *table, uint32_t size, uint32_t id, int32_t want, int32_t *out) {
    if (!table || size < 8 || want <= 0) return 0;
    const uint32_t n = LE_read32(table);
    const uint32_t m = LE_read32(table + 4);
    if (m < static_cast<uint32_t>(want)) return 0;
    // The ids and every entry's values must lie inside the member (each
    // count bounded first, so that the product cannot wrap).
    const uint32_t room = size / 4;
    if (n > room || m > room) return 0;
    const uint64_t words = 2ull + n + static_cast<uint64_t>(n) * m;
    if (words > room) return 0;
    for (uint32_t i = 0; i < n; ++i) {
        if (LE_read32(table + 8 + 4 * i) != id) continue;
        // Rows follow the two counts and all n ids. With n = 3 and m = 2, the row of i = 1 starts
        // at word 2 + 3 + 2 = 7, which is byte 28.
        const uint8_t *values = table + 4 * (2 + n + static_cast<uint64_t>(i) * m);
        for (int32_t k = 0; k < want; ++k) out[k] = static_cast<int32_t>(LE_read32(values + 4 * k));
        return 1;
    }
    return 0;
}

void AUDSPC_init() {
    const CALLLOGSCOPE scope("AUDSPC_init");
    // Cleared even when the rest is skipped because speech is already set up or switched off.
    spc.duckActive = 0;
    if (spc.initialised || !speechOn()) return;
    spc.stream = AUDSTRM_create(5, 0x20000, 8, "speech");
    AUDSTRM_setSideChainCompressionType(spc.stream, AUDSTRM_BOOSTED);
    clearTables();
    char name[64];
    std::snprintf(name, sizeof name, "%sspeech.inf", AUDSPC_getSpcPath());
    int32_t size = 0;
    uint8_t *image = FILE_exists(name) ? static_cast<uint8_t *>(FILE_loadsizez(name, &size, 0)) : nullptr;
    if (image && !AUDSPC_checkIndex(image, static_cast<uint32_t>(size), nullptr, nullptr)) {
        PRINT_alert("AUDSPC: %s (%d bytes) is too short for its header and event words; speech is off\n", name,
                    static_cast<int>(size));
        MEM_free(image);
        image = nullptr;
    }
    if (!image) {
        // Without an index no phrase can be looked up, so the stream is given back and initialised
        // stays 0. The playing functions then return 0.
        AUDSTRM_release(spc.stream);
        spc.stream = nullptr;
        return;
    }
    // Looked-up samples stay bounded by what the index holds: a damaged one
    // is named and read as before.
    if (const char *fault = indexFault(image, static_cast<uint32_t>(size)))
        PRINT_alert("AUDSPC: %s is damaged: %s\n", name, fault);
    spc.index = image;
    spc.indexSize = static_cast<uint32_t>(size);
    // Set last, so the functions that test initialised can rely on the index being loaded.
    spc.initialised = 1;
}

void AUDSPC_purge() {
    const CALLLOGSCOPE scope("AUDSPC_purge");
    if (spc.index) MEM_free(spc.index);
    spc.index = nullptr;
    spc.indexSize = 0;
    spc.initialised = 0;
    spc.duckActive = 0;
    AUDSTRM_release(spc.stream);
    spc.stream = nullptr;
}

int32_t AUDSPC_isActive() { return spc.initialised; }
AUDSTRMREC *AUDSPC_getStreamHandle() { return spc.stream; }

int32_t AUDSPC_retrieveLanguage() {
    // The language is the 32-bit word at byte 16 of the index header, and 0 is returned when
    // speech is off.
    return spc.initialised ? static_cast<int32_t>(LE_read32(spc.index + 16)) : 0;
}

void AUDSPC_readNameTables(const uint8_t *image, int32_t size) {
    // Entries left from earlier teams must go first, as the code below writes an offset only where
    // a clip is found.
    clearTables();
    // Both tables are read little-endian, as the index is.
    uint32_t teamsSize = 0, playersSize = 0;
    const uint8_t *teams = member(image, size, "teams.off", &teamsSize);
    const uint8_t *players = member(image, size, "players.off", &playersSize);
    uint16_t home = 0, away = 0;
    VZDB_getIngameTeams(&home, &away);
    const uint16_t ids[2] = {home, away};
    for (int32_t side = 0; side < 2; ++side) {
        int32_t clips[AUDSPC_TEAMCLIPS];
        // A missing table comes in as null and gives 0 here, so the side's clips stay at -1.
        if (AUDSPC_findOffsets(teams, teamsSize, ids[side], AUDSPC_TEAMCLIPS, clips))
            std::memcpy(spc.teams[side], clips, sizeof clips);
    }
    int32_t next = 0;
    for (int32_t side = 0; side < 2; ++side) {
        // next runs on across both sides, so the home players take their entries first and the
        // away players share what is left of AUDSPC_PLAYERS.
        for (int32_t slot = 0; slot < FETEAMINFO_SLOTS && next < AUDSPC_PLAYERS; ++slot) {
            const int32_t id = FEteaminfo[side].playerId[slot];
            // An id of 0 is an empty squad slot and uses up no entry.
            if (id == 0) continue;
            auto &entry = spc.players[next++];
            entry.id = id;
            int32_t clips[2];
            if (AUDSPC_findOffsets(players, playersSize, static_cast<uint32_t>(id), 2, clips)) {
                entry.offset[0] = clips[0];
                entry.offset[1] = clips[1];
            }
        }
    }
}

void AUDSPC_setUpSamples() {
    const CALLLOGSCOPE scope("AUDSPC_setUpSamples");
    if (!spc.initialised) return;
    clearTables();
    char name[64];
    std::snprintf(name, sizeof name, "%saudspc.big", AUDSPC_getSpcPath());
    int32_t size = 0;
    uint8_t *image = FILE_exists(name) ? static_cast<uint8_t *>(FILE_loadsizez(name, &size, 0)) : nullptr;
    if (!image) return;
    // One bad table only raises the alert. Reading goes on, because the other table may still be
    // good.
    if (const char *bad = badNameTable(image, size))
        PRINT_alert("AUDSPC: %s is damaged: it holds no readable %s, those names are not spoken\n", name, bad);
    AUDSPC_readNameTables(image, size);
    // The offsets have been copied into spc, so the image is no longer needed.
    MEM_free(image);
}

int32_t AUDSPC_retriveSampleCnt(int32_t id) {
    return spc.initialised ? AUDSPC_variantCount(spc.index, spc.indexSize, id) : 0;
}

int32_t AUDSPC_playSpeech(int32_t id, int32_t variant, int32_t mode) {
    if (!spc.initialised || !speechOn()) return 0;
    int32_t type = 0, offset = 0;
    if (!AUDSPC_lookupSample(spc.index, spc.indexSize, id, variant, &type, &offset)) return 0;
    const int32_t volume = AUDSPC_calcVolume();
    // A phrase that stands alone is one clip. The other kind handled here is followed by the two
    // team names, and any further type is not played.
    if (type == AUDSPC_PHRASE_ALONE) {
        if (!queueBankFile("speech.str", offset, mode, 0, volume)) return 0;
        CALLLOG_add("AUDSPC_playSpeech(%d)", id);
        return 1;
    }
    if (type != AUDSPC_PHRASE_TEAMS) return 0;
    // The home name is clip 0 of its side and the away name clip 1 of its side, so the two sides
    // use different clips of the same set.
    const int32_t homeClip = spc.teams[0][0];
    const int32_t awayClip = spc.teams[1][1];
    // Both names are checked before anything is queued. Otherwise the phrase could be spoken
    // without the names it leads up to.
    if (homeClip == -1 || awayClip == -1) return 0;
    if (!queueBankFile("speech.str", offset, mode, 0, volume)) return 0;
    // The caller's mode applies to the phrase alone. The names are appended behind it, flagged as
    // chained parts of the same sentence.
    const uint32_t names = AUDSTRM_CHAINED | AUDSTRM_SENTENCE;
    queueBankFile("teams.str", homeClip, AUDSTRM_MODE_APPEND, names, volume);
    queueBankFile("teams.str", awayClip, AUDSTRM_MODE_APPEND, names, volume);
    CALLLOG_add("AUDSPC_playSpeech(%d)", id);
    return 1;
}

int32_t AUDSPC_playName(int32_t playerId, int32_t variant) {
    if (!spc.initialised || !speechOn() || variant < 0 || variant >= 3) return 0;
    for (const auto &entry : spc.players) {
        // Unused entries hold -1, so the second test stops a playerId of -1 from matching one of
        // them.
        if (entry.id != playerId || entry.id == -1) continue;
        const int32_t offset = entry.offset[variant];
        if (offset == -1) return 0;
        // Names are queued a quarter louder than phrases and limited to 127: 100 becomes 125,
        // while a boosted 110 would be 137 and is cut to 127.
        int32_t volume = AUDSPC_calcVolume() * 5 / 4;
        if (volume >= 128) volume = 127;
        return queueBankFile("players.str", offset, AUDSTRM_MODE_IFEMPTY, 0, volume);
    }
    return 0;
}

// The name is used as given, without the language folder in front, so callers pass a full path.
int32_t AUDSPC_playFile(const char *name, int32_t offset, int32_t mode) {
    if (!spc.initialised || !name) return 0;
    AUDSTRMITEM item;
    if (!AUDSTRM_initItem(&item, mode, AUDSPC_calcVolume(), name, offset)) return 0;
    return AUDSTRM_queue(spc.stream, &item);
}

void AUDSPC_addCallbackAfterCurrentSamples(void (*fn)(uint32_t), uint32_t arg) {
    if (!spc.initialised || !spc.stream || spc.stream->count == 0) return;
    // The callback goes on the last queued item, so it replaces one set there earlier, and clips
    // queued afterwards do not delay it. With an empty queue nothing is stored and fn is not
    // called from here.
    AUDSTRMITEM &last = spc.stream->queue[spc.stream->count - 1];
    last.flags |= AUDSTRM_CALLBACK;
    last.callback = fn;
    last.callbackArg = arg;
}

int32_t AUDSPC_speechCurrentlyPlaying() { return spc.initialised ? AUDSTRM_totalRequests(spc.stream) : 0; }

int32_t AUDSPC_currentStreamTimeLeft() { return spc.initialised ? AUDSTRM_currentTimeLeft(spc.stream) : 0; }

int32_t AUDSPC_retriveSpeechStatus() { return spc.initialised ? AUDSTRM_currentlyPlaying(spc.stream) : 0; }

void AUDSPC_stop() {
    const CALLLOGSCOPE scope("AUDSPC_stop");
    if (spc.initialised) AUDSTRM_stop(spc.stream);
}

void AUDSPC_stopAfterSentence() {
    if (spc.initialised) AUDSTRM_clearPending(spc.stream);
}

// Only writes to the call log; no playback state changes.
void AUDSPC_resume() { const CALLLOGSCOPE scope("AUDSPC_resume"); }

void AUDSPC_setVol() {
    if (spc.initialised) AUDSTRM_updateVolume(spc.stream, AUDSPC_calcVolume());
}

int32_t AUDSPC_calcVolume() {
    // The clamp comes before the boost, so the result may exceed 100 while ducking. A group volume
    // of 80 with a master of 110 gives 88, and a boost of 120 percent lifts that to 105.
    int32_t v = AUDSYS_retriveRelVol(5) * AiAUDIOTN_tuningSfxTbl.speechMasterVolume / 100;
    v = v < 0 ? 0 : v > 100 ? 100 : v;
    // The boost lifts speech above the group's level while it ducks the rest.
    if (spc.duckActive) v = v * spc.boostPercent / 100;
    return v;
}

void AUDSPC_update() {
    if (!spc.initialised) return;
    // Ducking is ended from here, not by the last clip, so this has to keep running for the other
    // sound to come back up.
    if (spc.duckActive && AUDSTRM_totalRequests(spc.stream) == 0) AUDSPC_endSideChainCompression();
}

// duck and boost are amounts, not levels: 30 and 20 store 70 and 120 percent. The values are
// stored before the start call because that reads attackMs and duckPercent from spc.
void AUDSPC_setUpSideChainCompression(int32_t attackMs, int32_t duck, int32_t boost, int32_t releaseMs) {
    AUDSTRM_startSideChainCompression(attackMs, releaseMs, 100 + boost, 100 - duck);
    spc.attackMs = attackMs;
    spc.releaseMs = releaseMs;
    spc.boostPercent = static_cast<uint16_t>(100 + boost);
    spc.duckPercent = static_cast<uint16_t>(100 - duck);
    AUDSPC_startSideChainCompression();
}

void AUDSPC_startSideChainCompression() {
    // With speech switched off or silent there is nothing to make room for, so the other sound
    // keeps its level.
    if (!speechOn() || AUDSPC_calcVolume() < 1) return;
    spc.duckActive = 1;
    const int32_t ticks = msToTicks(spc.attackMs);
    AUDSYS_setSCC(spc.duckPercent, ticks);
    AUDCRD_setAutoVol(ticks);
    AUDCRD_setVol();
}

void AUDSPC_endSideChainCompression() {
    // Cleared before the volume calls, so that code asking AUDSPC_isSCCActive during them already
    // sees the ducking as over. AUDSPC_calcVolume drops the boost from here on as well.
    spc.duckActive = 0;
    const int32_t ticks = msToTicks(spc.releaseMs);
    // 100 percent is the undimmed level, reached over the release time.
    AUDSYS_setSCC(100, ticks);
    AUDCRD_setAutoVol(ticks);
    AUDCRD_setVol();
    AUDSTRM_endSideChainCompression();
}

int32_t AUDSPC_isSCCActive() { return spc.duckActive; }
int32_t AUDSPC_getSCCVolPercent() { return spc.duckPercent; }
// The fade names are seen from the ducked sound: it fades out over the attack time and back in
// over the release time.
int32_t AUDSPC_getSCCFadeIn() { return spc.releaseMs; }
int32_t AUDSPC_getSCCFadeOut() { return spc.attackMs; }

int32_t AUDSPC_teamOffset(int32_t side, int32_t clip) {
    // -1 stands both for a side or clip out of range and for a clip the tables did not give.
    return side >= 0 && side < 2 && clip >= 0 && clip < AUDSPC_TEAMCLIPS ? spc.teams[side][clip] : -1;
}

int32_t AUDSPC_playerOffset(int32_t playerId, int32_t clip) {
    if (clip < 0 || clip >= 3) return -1;
    // As in AUDSPC_playName, the -1 test keeps unused entries from matching a playerId of -1.
    for (const auto &entry : spc.players)
        if (entry.id == playerId && entry.id != -1) return entry.offset[clip];
    return -1;
}
