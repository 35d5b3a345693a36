// Searches of the sequence table by type, flags and scored tags, their
// continuation and the random pick.
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mathematics/aimath.h"

namespace {

// These six values let ANIMSEQUENCE_searchForNextSequence repeat a search. Any new search
// overwrites them, ANIMSEQUENCE_getRandomAnimation's included, so two walks can't be interleaved.
// The criteria are held by pointer and must outlive the walk.
int32_t lastSearchType;
uint32_t lastSearchTypeFlags;
int32_t lastSearchHasAllFlags;
const ANIMSEQUENCE_CRITERIA *lastSearchCriteria;
float lastSearchMinimumScore;
ANIMSEQUENCE *lastSearchResult;

// With hasAll, all wanted bits must be present, so want 0 passes everything. Without it, want 0
// takes sequences that have no flags, a set top bit takes anything, and otherwise one shared bit
// is enough. For have 5 and want 6, hasAll fails (4 is not 6) and the other mode passes.
bool flagsPass(uint32_t have, uint32_t want, int32_t hasAll) {
    if (hasAll) return (have & want) == want;
    if (want == 0) return have == 0;
    if (want & 0x80000000u) return true;
    return (have & want) != 0;
}

ANIMSEQUENCE *search(int32_t type, uint32_t flags, int32_t hasAll, const ANIMSEQUENCE_CRITERIA *criteria,
                     float minimumScore, const ANIMSEQUENCE *previous) {
    lastSearchType = type, lastSearchTypeFlags = flags, lastSearchHasAllFlags = hasAll;
    lastSearchCriteria = criteria, lastSearchMinimumScore = minimumScore;
    const ANIMSEQUENCE_TABLE &st = SequenceTable;
    int32_t id = 0;
    if (previous) id = previous->id + 1;
    else if (type >= 0 && type < st.typeCount) {
        // All ones marks a type without sequences. Clearing the saved result makes a following
        // continuation return null too.
        if (st.types[type] == 0xFFFFFFFFu) return lastSearchResult = nullptr;
        id = static_cast<int32_t>(st.types[type]);
    }
    const int32_t count = criteria ? criteria->count : 0;
    ANIMSEQUENCE *best = nullptr;
    float bestScore = 0.0f;
    for (; id < st.count; id++) {
        ANIMSEQUENCE *seq = &st.sequences[id];
        // Sequences of one type must lie side by side in the table, as the first other type ends
        // the search. Type -1 walks the whole table.
        if (type != -1 && seq->type != type) break;
        if (!flagsPass(seq->flags, flags, hasAll)) continue;
        if (count <= 0) {
            // Without criteria there is no score: any non-negative minimum accepts the first flag
            // match, and a negative one finds nothing.
            if (minimumScore >= 0.0f) return lastSearchResult = seq;
            continue;
        }
        float score = 0.0f;
        for (int32_t k = 0; k < count; k++)
            score += ANIMSEQUENCE_scoreTagInSequence(seq, criteria->criterion[k], 0, criteria->weight[k]);
        score /= static_cast<float>(count);
        if (minimumScore >= 0.0f) {
            // The test against zero matters for a minimum of 0, which would otherwise accept
            // sequences that score nothing.
            if (score > 0.0f && score >= minimumScore) return lastSearchResult = seq;
        } else if (score > bestScore && id != 0) {
            best = seq, bestScore = score;
        }
    }
    return lastSearchResult = best;
}

}  // namespace

int32_t ANIMSEQUENCE_getNumberOfAnimsOfType(int32_t type) {
    const ANIMSEQUENCE_TABLE &st = SequenceTable;
    if (type < 0 || type >= st.typeCount || st.types[type] == 0xFFFFFFFFu) return 0;
    // Types without sequences are stepped over. With starts 10, none and 17, the first of the
    // three has 17 - 10 = 7 sequences.
    for (int32_t t = type + 1; t < st.typeCount; t++)
        if (st.types[t] != 0xFFFFFFFFu) return static_cast<int32_t>(st.types[t] - st.types[type]);
    return st.count - static_cast<int32_t>(st.types[type]);
}

void ANIMSEQUENCE_addTagToSearch(ANIMSEQUENCE_CRITERIA *criteria, const ANIMSEQUENCE_TAG *criterion, float weight) {
    // There is room for two criteria; further ones are dropped without notice.
    if (criteria->count < 0 || criteria->count >= 2) return;
    criteria->criterion[criteria->count] = criterion;
    criteria->weight[criteria->count++] = weight;
}

ANIMSEQUENCE *ANIMSEQUENCE_searchForFirstSequence(int32_t type, uint32_t flags, int32_t hasAllFlags,
                                                  const ANIMSEQUENCE_CRITERIA *criteria, float minimumScore) {
    // All-ones flags mean any flags: with hasAll off, their top bit makes flagsPass accept
    // everything.
    return search(type, flags, flags == 0xFFFFFFFFu ? 0 : hasAllFlags, criteria, minimumScore, nullptr);
}

ANIMSEQUENCE *ANIMSEQUENCE_searchForBestSequence(int32_t type, uint32_t flags, int32_t hasAllFlags,
                                                 const ANIMSEQUENCE_CRITERIA *criteria) {
    // The negative minimum switches the search from first match to highest average score.
    return ANIMSEQUENCE_searchForFirstSequence(type, flags, hasAllFlags, criteria, -1.0f);
}

ANIMSEQUENCE *ANIMSEQUENCE_searchForNextSequence() {
    if (!lastSearchResult) return nullptr;
    return search(lastSearchType, lastSearchTypeFlags, lastSearchHasAllFlags, lastSearchCriteria,
                  lastSearchMinimumScore, lastSearchResult);
}

ANIMSEQUENCE *ANIMSEQUENCE_getRandomAnimation(int32_t type, uint32_t flags, int32_t hasAllFlags) {
    ANIMSEQUENCE *pick = nullptr;
    // The k-th match replaces the pick with a chance of about 1/k, which gives matches near-equal
    // odds without counting them first. The first is certain, as 65535 is below 65536; the second
    // needs a draw below 32768.
    uint32_t k = 1;
    for (ANIMSEQUENCE *s = ANIMSEQUENCE_searchForFirstSequence(type, flags, hasAllFlags, nullptr, 1.0f); s;
         s = ANIMSEQUENCE_searchForNextSequence(), k++)
        if (k * (simrand() & 0xFFFF) < 0x10000) pick = s;
    return pick;
}
