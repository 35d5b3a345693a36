// Replay records of bodies, the phase-matched start of a request and the
// debug view of a record.
#include "cmn/src/mo/moreplay.h"

#include <cmath>

#include "cmn/src/mo/moanimpose.h"
#include "cmn/src/mo/moutil.h"
#include "cmn/src/mo/moworld.h"
#include "core/intmath.h"
#include "core/lebytes.h"
#include "core/mem.h"

namespace {

uint32_t rowIndex(const MOSTATE *s) {
    // MOREPLAY_NOROW serves as index mask and as the mark for no row, so a real row's index has to
    // stay below it.
    return s->row ? static_cast<uint32_t>(s->row - pMo->anims) & MOREPLAY_NOROW : uint32_t{MOREPLAY_NOROW};
}

uint32_t combinedRate(const MOSTATE *s) {
    // Leaves 12 fraction bits so that the rate fits 16 bits: 1.0 is stored as 0x1000, and rates
    // have to stay below 16.0.
    return static_cast<uint32_t>(fixmul(s->rateScale, s->globalRateScale)) >> 4;
}

// The recorded row, or row 0 when it holds no playable data (never
// registered, refused, or freed since recording: its image may be gone).
MOANIM *recordedRow(uint32_t index) {
    MOANIM *row = MO_locateAnimN(static_cast<int32_t>(index));
    if (MOANIM_isLoaded(row)) return row;
    row = MO_locateAnimN(0);
    // Null when row 0 is not loaded either; the caller then skips that layer.
    return MOANIM_isLoaded(row) ? row : nullptr;
}

// Moves bit 9 into the sign and drops everything above it, so callers need not mask: 0x3FF gives
// -1, 0x200 gives -512.
int32_t signed10(uint32_t v) { return static_cast<int32_t>(v << 22) >> 22; }

}  // namespace

// Time advances 256 per tick at rate 1.0, and reference counts units of 64. Reference 4, rate
// 0x1000, tick 100 and T 110 give 256 + 2560 = 2816; rate 0x800 gives 1408. The product needs 64
// bits, and 0x8000 rounds it.
int32_t MOREPLAY_timeAt(uint32_t reference, uint32_t rate, int32_t tick, int32_t T) {
    const int64_t t = (static_cast<int64_t>(reference) << 6) + static_cast<int64_t>(T - tick) * 256;
    return static_cast<int32_t>((t * (static_cast<int64_t>(rate) << 4) + 0x8000) >> 16);
}

// Stores the head state and at most the one after it. Without a head only aiFlags is written and
// the rest of the record stays as it was.
void MOREPLAY_save(MOREPLAYRECORD *rec, MOSTATE *head) {
    rec->aiFlags = static_cast<uint16_t>(MOSTATE_getAIFlags(head));
    if (!head) return;
    int32_t w[4];
    MOSTATE_getGlobalBlendValues(head, w);
    // Layout of head: bits 0-7 weight of the older state, 8 mirrored, 9-18 angle, 19-31 row index.
    // MOREPLAY_load unpacks the same positions.
    rec->head = (rec->head & 0xFF) | (head->flags & MOSTATE_MIRRORED) << 8 |
                (static_cast<uint32_t>(head->angle) & 0x3FF) << 9 | rowIndex(head) << 19;
    rec->headRate = static_cast<uint16_t>(combinedRate(head));
    rec->headTick = static_cast<uint32_t>(head->gameTick);
    rec->headRef = static_cast<uint16_t>(head->timeRef);
    int32_t yaw = fixmul(w[0], head->headYaw), tilt = fixmul(w[0], head->headTilt);
    // Marks the older state as absent first; the branch below replaces the mark when there is one.
    rec->older |= uint32_t{MOREPLAY_NOROW} << 11;
    if (const MOSTATE *o = head->next) {
        // Layout of older: bit 0 mirrored, 1-10 angle, 11-23 row index, 24-31 tilt.
        rec->older = (rec->older & 0xFF000000u) | (o->flags & MOSTATE_MIRRORED) |
                     (static_cast<uint32_t>(o->angle) & 0x3FF) << 1 | rowIndex(o) << 11;
        rec->olderRate = static_cast<uint16_t>(combinedRate(o));
        rec->olderTick = static_cast<uint32_t>(o->gameTick);
        rec->olderRef = static_cast<uint16_t>(o->timeRef);
        // The weight is kept in steps of 1/64: 0x8000 is stored as 32, and the loader's shift by
        // 10 restores 0x8000.
        rec->head = (rec->head & ~0xFFu) | (static_cast<uint32_t>(w[1] >> 10) & 0xFF);
        yaw += fixmul(w[1], o->headYaw);
        tilt += fixmul(w[1], o->headTilt);
    }
    // Tilt is kept in steps of 4 in a signed byte, so it holds -512 to 508.
    rec->older = (rec->older & 0x00FFFFFFu) | (static_cast<uint32_t>(tilt >> 2) & 0xFF) << 24;
    rec->yaw = static_cast<int16_t>(yaw >> 2);
}

// The order matters: the head's animation is loaded, the older one blended over it, then the head
// turns are applied and the result is normalised.
int32_t MOREPLAY_load(const void *frame, int32_t bodyIndex, MOPOSE_BUFFER *pose, int32_t cacheIndex) {
    const uint8_t *bytes = static_cast<const uint8_t *>(frame);
    MOREPLAYRECORD rec;
    MEM_copy(&rec, bytes + MOREPLAY_RECORDBYTES * bodyIndex, MOREPLAY_RECORDBYTES);
    const int32_t T = static_cast<int32_t>(LE_read32(bytes + MOREPLAY_TICKOFFSET));
    // Each layer has its own frame cache, since a cache holds one animation and empties when the
    // slot changes.
    MOCONTXT *headCache = MO_getReplayCache(cacheIndex, 0), *olderCache = MO_getReplayCache(cacheIndex, 1);
    if (MOANIM *row = recordedRow(rec.head >> 19); row && headCache) {
        const int32_t t = MOREPLAY_timeAt(rec.headRef, rec.headRate, static_cast<int32_t>(rec.headTick), T);
        MOANIM_loadPose(row, t, rec.head >> 8 & 1, signed10(rec.head >> 9), pose, headCache);
    }
    // The mask removes the tilt bits above the index.
    const uint32_t olderIndex = rec.older >> 11 & MOREPLAY_NOROW;
    if (olderIndex != MOREPLAY_NOROW) {
        if (MOANIM *row = recordedRow(olderIndex); row && olderCache) {
            const int32_t t = MOREPLAY_timeAt(rec.olderRef, rec.olderRate, static_cast<int32_t>(rec.olderTick), T);
            MOANIM_addPose(row, t, rec.older & 1, signed10(rec.older >> 1), pose,
                           static_cast<int32_t>((rec.head & 0xFF) << 10), olderCache);
        }
    }
    // Undoes the shifts of the save; the int8_t cast brings back the sign, so 0xFF gives -4.
    const int32_t yaw = rec.yaw * 4, tilt = static_cast<int8_t>(rec.older >> 24) * 4;
    // A zero turn is skipped because turnHead would still cut low bits from the quaternions.
    if (yaw) MOPOSE_addHeadAngle(pose, yaw);
    if (tilt) MOPOSE_addHeadTilt(pose, tilt);
    MOPOSE_norm(pose);
    return rec.aiFlags;
}

int32_t MOREPLAY_loadFrac(const void *frameA, const void *frameB, int32_t bodyIndex, int32_t fraction,
                          MOPOSE_BUFFER *pose, int32_t cacheIndex) {
    // Static scratch poses: calls must not overlap.
    static MOPOSE_BUFFER a, b;
    // Both start from the caller's pose, so bones that neither frame sets keep their values
    // through the blend.
    a = *pose;
    b = *pose;
    MOREPLAY_load(frameA, bodyIndex, &a, cacheIndex);
    // The returned flags are frameB's, whatever the fraction.
    const int32_t flags = MOREPLAY_load(frameB, bodyIndex, &b, cacheIndex);
    MOPOSE_blend(pose, &a, &b, fraction);
    return flags;
}

void MOREQ_calcBestStart(MOREQ *req, MOSTATE *state) {
    if (!state || !MOANIM_isLoaded(req->row)) {
        req->start = 0;
        return;
    }
    int32_t a, b;
    MOSTATE_getPhase(state, &a, &b);
    // A state without a row counts as 512 long.
    const int32_t length = state->row ? MOANIM_keyLength(state->row) : 512;
    // The matched phase is moved on by the state's fraction of its key length, rounded: fraction
    // 0x8000 of 512 adds 256.
    req->start = MOANIM_searchPhase(req->row, 0, req->flags & 0x1, req->flags & 0x4, a, b, 6) +
                 static_cast<int32_t>((static_cast<int64_t>(state->fraction) * length + 0x8000) >> 16);
}

// Returns the number of entries written, 0 to 2, so out needs room for two. A record without a
// head row gives 0.
int32_t MODEBUG_decomposeReplay(const MOREPLAYRECORD *rec, int32_t tick, MODEBUGANIM *out) {
    const uint32_t headIndex = rec->head >> 19, olderIndex = rec->older >> 11 & MOREPLAY_NOROW;
    if (headIndex == MOREPLAY_NOROW) return 0;
    auto fill = [](MODEBUGANIM *o, uint32_t index, int32_t percent, int32_t time) {
        const MOANIM *row = MO_locateAnimN(static_cast<int32_t>(index));
        MOUTIL_strncpy(o->name, row ? row->name : "", sizeof o->name);
        o->percent = percent;
        o->time = time;
    };
    const int32_t headTime = MOREPLAY_timeAt(rec->headRef, rec->headRate, static_cast<int32_t>(rec->headTick), tick);
    if (olderIndex == MOREPLAY_NOROW) {
        fill(&out[0], headIndex, 100, headTime);
        return 1;
    }
    const double w = static_cast<double>((rec->head & 0xFF) << 10) / 65536.0;
    // The shares are rounded separately and can add up to 101: a weight byte of 16 gives 75 and
    // 25, but 8 gives 88 and 13.
    fill(&out[0], headIndex, static_cast<int32_t>(std::lround((1 - w) * 100)), headTime);
    fill(&out[1], olderIndex, static_cast<int32_t>(std::lround(w * 100)),
         MOREPLAY_timeAt(rec->olderRef, rec->olderRate, static_cast<int32_t>(rec->olderTick), tick));
    return 2;
}
