// Small helpers shared by the chase tackle and the block.
#pragma once
#include <bitset>
#include <cstdint>

#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "core/intmath.h"

// An angle folded into -512 .. 511 (1024 a turn).
inline int32_t CHASE_fold(int32_t a) { return ((a + 512) & 0x3FF) - 512; }
// The direction from one point to another in x and z.
inline int32_t CHASE_angle(const int32_t *from, const int32_t *to) { return intatan(to[0] - from[0], to[2] - from[2]); }
// Each sequence of the type whose flags hold every bit of `flags`, in table
// order (no shared search state is used).
template <typename F>
void CHASE_eachSequence(int32_t type, uint32_t flags, F &&visit) {
    const ANIMSEQUENCE_TABLE &st = SequenceTable;
    if (!st.sequences || type < 0 || type >= st.typeCount || st.types[type] == 0xFFFFFFFFu) return;
    for (int32_t id = static_cast<int32_t>(st.types[type]); id < st.count; ++id) {
        const ANIMSEQUENCE &seq = st.sequences[id];
        if (seq.type != type) break;
        if ((seq.flags & flags) == flags) visit(seq);
    }
}

// Walks the "PLAYERINFO" partner chain of a sequence: visit(id, partner,
// its own tag) for each partner in order.  The walk ends at the 0xFFFF end
// mark, at an id outside the table, at an id already seen, at a partner
// without the tag, and after as many links as the table has sequences.
template <typename F>
void CHASE_eachPartner(const ANIMSEQUENCE *sequence, F &&visit) {
    const int32_t count = SequenceTable.count;
    std::bitset<0x10000> seen;
    const ANIMSEQUENCE_TAG *tag = sequence ? ANIMSEQUENCE_getTagFromSequence(sequence, TAG_PLAYERINFO, 11) : nullptr;
    if (sequence) seen.set(sequence->id);
    for (int32_t links = 0; tag && links < count; ++links) {
        const uint16_t id = static_cast<uint16_t>(tag->h[3]);
        if (id == 0xFFFFu || id >= count || seen.test(id)) return;
        seen.set(id);
        const ANIMSEQUENCE *partner = &SequenceTable.sequences[id];
        tag = ANIMSEQUENCE_getTagFromSequence(partner, TAG_PLAYERINFO, 11);
        if (!tag) return;
        visit(static_cast<int32_t>(id), *partner, *tag);
    }
}
