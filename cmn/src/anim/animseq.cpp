// Lookups of the sequence table by id and by reference name.
#include "cmn/src/anim/animseq.h"

#include <strings.h>

// Finds sequences by id, by name through the table's hash, or by scanning the reference list that
// links names to ids. An id is used as a plain index with no range check, so it must be below
// SequenceTable.count. The loader hashes only names that appear in the reference list, so a
// sequence outside that list cannot be found by name. A failed name lookup yields sequence 0
// rather than null while a table is loaded.
ANIMSEQUENCE *ANIMSEQUENCE_getSequence(int32_t id) { return &SequenceTable.sequences[id]; }

ANIMSEQUENCE *ANIMSEQUENCE_getSequenceFromName(const char *name) {
    ANIMSEQUENCE_TABLE &st = SequenceTable;
    if (!st.sequences || st.count == 0) return nullptr;
    ANIMSEQUENCE *seq = st.nameHash ? reinterpret_cast<ANIMSEQUENCE *>(HASH_locate(st.nameHash, name)) : nullptr;
    // The fallback hides a miss: a caller that must tell an unknown name from sequence 0 has to
    // ask ANIMSEQUENCE_sequenceExists.
    return seq ? seq : &st.sequences[0];
}

ANIMSEQUENCE *ANIMSEQUENCE_getSequenceFromNameCached(ANIMSEQUENCE_NAMECACHE *cache, const char *name) {
    const ANIMSEQUENCE_TABLE &st = SequenceTable;
    const uint32_t generation = ANIMSEQUENCE_tableGeneration();
    // The name is not compared, so each cache must serve one name. A zeroed cache misses at first
    // use, because the table's generation is never 0.
    if (cache->generation != generation || cache->hash != st.nameHash || cache->sequences != st.sequences ||
        cache->count != st.count) {
        *cache = {generation, st.nameHash, st.sequences, st.count, ANIMSEQUENCE_getSequenceFromName(name)};
    }
    return cache->seq;
}

int32_t ANIMSEQUENCE_getSequenceIDFromName(const char *name) {
    const ANIMSEQUENCE *seq = ANIMSEQUENCE_getSequenceFromName(name);
    return seq ? seq->id : 0;
}

int32_t ANIMSEQUENCE_sequenceExists(const char *name) {
    return SequenceTable.nameHash && HASH_locate(SequenceTable.nameHash, name) ? 1 : 0;
}

int32_t ANIMSEQUENCE_isSequenceThisName(const ANIMSEQUENCE *seq, const char *name) {
    // An unknown name resolves to sequence 0 and so matches that sequence.
    return seq == ANIMSEQUENCE_getSequenceFromName(name) ? 1 : 0;
}

int32_t ANIMSEQUENCE_isSequenceIDThisName(int32_t id, const char *name) {
    return id == ANIMSEQUENCE_getSequenceIDFromName(name) ? 1 : 0;
}

ANIMSEQUENCE_REFERENCE_ITEM *ANIMSEQUENCE_getSequenceReferenceItemForID(int32_t id) {
    for (int32_t i = 0; i < seqReferenceCount; i++)
        if (seqReferences[i].id == id) return &seqReferences[i];
    return nullptr;
}

ANIMSEQUENCE_REFERENCE_ITEM *ANIMSEQUENCE_getSequenceReferenceItemForName(const char *name) {
    for (int32_t i = 0; i < seqReferenceCount; i++)
        if (strcasecmp(seqReferences[i].name, name) == 0) return &seqReferences[i];
    return nullptr;
}

int32_t ANIMSEQUENCE_setSequenceReferenceItemIDForName(const char *name, int32_t id) {
    ANIMSEQUENCE_REFERENCE_ITEM *ref = ANIMSEQUENCE_getSequenceReferenceItemForName(name);
    if (!ref) return 0;
    // Changes the reference list alone; lookups by name go through the hash and still give the
    // loaded sequence.
    ref->id = id;
    return 1;
}

const char *ANIMSEQUENCE_getSequenceNameFromSeqID(int32_t id) {
    const ANIMSEQUENCE_REFERENCE_ITEM *ref = ANIMSEQUENCE_getSequenceReferenceItemForID(id);
    return ref ? ref->name : "UNKNOWN";
}

const char *ANIMSEQUENCE_getSequenceName(const ANIMSEQUENCE *seq) {
    return ANIMSEQUENCE_getSequenceNameFromSeqID(seq->id);
}

void ANIMSEQUENCE_checkForUnusedReferenceItems() {
    for (int32_t i = 0; i < seqReferenceCount; i++) (void)seqReferences[i].id;
}

ANIMSEQUENCE_ANIM *ANIMSEQUENCE_getAnimation(ANIMSEQUENCE *seq, int32_t i) { return &seq->anims[i]; }

ANIMSEQUENCE_ANIM *ANIMSEQUENCE_getAnimationFromSeqID(int32_t id, int32_t i) {
    return ANIMSEQUENCE_getAnimation(ANIMSEQUENCE_getSequence(id), i);
}

uint32_t ANIMSEQUENCE_getAnimationStateFromSeqID(int32_t id, int32_t i) {
    return ANIMSEQUENCE_getAnimationFromSeqID(id, i)->flags;
}

MOANIM *ANIMSEQUENCE_getMOAnim(const ANIMSEQUENCE *seq, int32_t i) {
    // An index out of range gives null here; the variant by id does no such check, so its caller
    // must keep i below animCount.
    return i >= 0 && i < seq->animCount ? seq->anims[i].anim : nullptr;
}

MOANIM *ANIMSEQUENCE_getMOAnimFromSeqID(int32_t id, int32_t i) { return ANIMSEQUENCE_getSequence(id)->anims[i].anim; }

int32_t ANIMSEQUENCE_getBlendTime(const ANIMSEQUENCE *seq, int32_t i) { return seq->anims[i].blend; }

int32_t ANIMSEQUENCE_getDefaultNextSequence(const ANIMSEQUENCE *seq, int32_t mirrored, int32_t *outStartTick,
                                            int32_t *outFacing) {
    // With no follower the sequence repeats itself and the outputs stay unwritten, so callers
    // should set them beforehand.
    if (seq->next == ANIMSEQ_NONE) return seq->id;
    if (outStartTick) *outStartTick = seq->nextTick;
    if (outFacing) *outFacing = mirrored ? -seq->nextFacing : seq->nextFacing;
    return seq->next;
}

int32_t ANIMSEQUENCE_getDefaultNextSequenceFromSeqID(int32_t id, int32_t mirrored, int32_t *outStartTick,
                                                     int32_t *outFacing) {
    return ANIMSEQUENCE_getDefaultNextSequence(ANIMSEQUENCE_getSequence(id), mirrored, outStartTick, outFacing);
}
