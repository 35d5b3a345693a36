// The branch table of the locomotion graph, its lookups, the branch-point
// test and the animation callback of branch sequences (see aimove.h).
#include "cmn/src/actor/aimove.h"

#include <algorithm>
#include <vector>

#include "cmn/src/anim/animate.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mo/moworld.h"
#include "core/mem.h"

MOVEBRANCH *gMoveBranches;
uint16_t *gMoveFirstBranch;
int32_t gNumMoveBranches;
int32_t move_branch_lastIndex = -1;

namespace {

// Where the rows of recently asked sources end: a move request asks for the
// same few sources' rows every tick, and each source's rows are a run of the
// table.  By source id modulo the size; emptied whenever the table is made.
struct ROWSEND {
    int32_t sourcePlusOne;  // 0 when unused
    int32_t end;            // one past the source's last row
};
ROWSEND rowsEnd[64];

void forgetRowsEnds() {
    for (ROWSEND &r : rowsEnd) r = {};
}

// The rows serving each state bit k of each source, in table order: those
// of (source, k) are rowsByBit[byBitStart[source * STATEBITS + k] ..
// byBitStart[source * STATEBITS + k + 1]).  Made with the table.
constexpr int32_t STATEBITS = 17;
std::vector<uint32_t> byBitStart;
std::vector<uint16_t> rowsByBit;

void indexByBit(int32_t sequences, int32_t rows) {
    byBitStart.assign(static_cast<size_t>(sequences) * STATEBITS + 1, 0);
    auto each = [&](auto &&f) {
        for (int32_t i = 0; i < rows; i++)
            for (int32_t k = 0; k < STATEBITS; k++)
                if (gMoveBranches[i].states >> k & 1) f(static_cast<size_t>(gMoveBranches[i].source) * STATEBITS + k, i);
    };
    each([](size_t j, int32_t) { byBitStart[j + 1]++; });
    for (size_t j = 1; j < byBitStart.size(); j++) byBitStart[j] += byBitStart[j - 1];
    rowsByBit.resize(byBitStart.back());
    std::vector<uint32_t> next(byBitStart.begin(), byBitStart.end() - 1);
    each([&](size_t j, int32_t i) { rowsByBit[next[j]++] = static_cast<uint16_t>(i); });
}

// Each row's branch shape with the generations of the sequence table and of
// the animation rows it was taken under (0: not taken).  Made with the table.
struct SHAPEMEMO {
    uint32_t table, rows;
    MOVESHAPE shape;
};
std::vector<SHAPEMEMO> shapes;

// Sequence flag mask and the move-state bit it gives.
struct MOVESTATEROW {
    uint32_t mask, bit;
};
constexpr MOVESTATEROW moveStates[17] = {
    {0x2, 0x1},       {0x8, 0x2},       {0x1, 0x4},       {0x80, 0x8},     {0x100, 0x10},    {0x200, 0x20},
    {0x400, 0x40},    {0x800, 0x80},    {0x1000, 0x100},  {0x2000, 0x200}, {0x4000, 0x400},  {0x4, 0x800},
    {0x8000, 0x1000}, {0x10000, 0x2000}, {0x20000, 0x4000}, {0x40000, 0x8000}, {0x40, 0x10000},
};

// Requested bits by move state, for turn offsets 0, 512, -256 and 256.
constexpr uint32_t requested[6][4] = {
    {0x4, 0x4, 0x4, 0x4},         {0x40, 0x80, 0x200, 0x100}, {0x400, 0x80, 0x200, 0x100},
    {0x1, 0x20, 0x10, 0x8},       {0x2, 0x20, 0x10, 0x8},     {0x800, 0x800, 0x800, 0x800},
};
constexpr uint32_t defender[4] = {0x1000, 0x8000, 0x2000, 0x4000};

int32_t offsetColumn(int32_t turnOffset) {
    switch (turnOffset) {
    case 512: return 1;
    case -256: return 2;
    case 256: return 3;
    default: return 0;
    }
}

// The source's first branch-out point at or after tick; -1 when none.
int16_t branchOutTick(const ANIMSEQUENCE *source, int32_t tick) {
    int32_t best = -1;
    for (int32_t i = 0; i < source->tagCount; i++) {
        const ANIMSEQUENCE_TAG *g = source->tags[i];
        if (g->id == TAG_BROUT && g->kind == 0 && g->tick >= tick && (best < 0 || g->tick < best)) best = g->tick;
    }
    return static_cast<int16_t>(best);
}

bool fillRow(const ANIMSEQUENCE *seq, MOVEBRANCH *row) {
    const ANIMSEQUENCE_TAG *in = ANIMSEQUENCE_getTagFromSequence(seq, TAG_BRIN, 15);
    if (!in) return false;
    // The loader turns a source id outside the table into none.
    const uint16_t source = static_cast<uint16_t>(in->h[0]);
    if (source >= SequenceTable.count) return false;
    const ANIMSEQUENCE *from = ANIMSEQUENCE_getSequence(source);
    row->branchTick = branchOutTick(from, static_cast<int32_t>(in->u[1]));
    row->blend = static_cast<int16_t>(in->u[2] & 0xFFFF);
    row->source = source;
    row->branch = seq->id;
    row->next = seq->next;
    row->states = MOVE_stateSet(seq->flags);
    int32_t dist = 0, angle = 0;
    ANIMATE_getTimeDistAngle(seq, 0, ANIMSEQ_QEND, 0, 0, 0x10000, &dist, &angle);
    row->dist = static_cast<uint16_t>(dist);
    row->angle = static_cast<int16_t>(angle);
    return true;
}

}  // namespace

uint32_t MOVE_stateSet(uint32_t sequenceFlags) {
    uint32_t set = 0;
    for (const MOVESTATEROW &r : moveStates)
        if (r.mask & sequenceFlags) set |= r.bit;
    return set;
}

uint32_t MOVE_requestedBit(int32_t moveState, int32_t turnOffset, int32_t likeDefender) {
    const int32_t column = offsetColumn(turnOffset);
    if (likeDefender) return moveState == MOVE_STAND ? 0x10000u : defender[column];
    if (moveState < MOVE_STAND || moveState > MOVE_STEP) return 0;
    return requested[moveState][column];
}

bool MOVE_branchLess(const MOVEBRANCH &a, const MOVEBRANCH &b) {
    if (a.source != b.source) return a.source < b.source;
    return a.states < b.states;
}

void AIMOVE_init() {
    AIMOVE_purge();
    const int32_t sequences = SequenceTable.count;
    int32_t count = 0;
    for (ANIMSEQUENCE *s = ANIMSEQUENCE_searchForFirstSequence(1, 0xFFFFFFFFu, 0, nullptr, 1.0f); s;
         s = ANIMSEQUENCE_searchForNextSequence())
        count++;
    gMoveBranches = static_cast<MOVEBRANCH *>(MEM_alloc("AI:movement", (count ? count : 1) * static_cast<int32_t>(sizeof(MOVEBRANCH)), 0));
    gMoveFirstBranch = static_cast<uint16_t *>(MEM_alloc("AL:movement:index", (sequences ? sequences : 1) * 2, 0));
    int32_t rows = 0;
    for (ANIMSEQUENCE *s = ANIMSEQUENCE_searchForFirstSequence(1, 0xFFFFFFFFu, 0, nullptr, 1.0f); s && rows < count;
         s = ANIMSEQUENCE_searchForNextSequence())
        if (fillRow(s, &gMoveBranches[rows])) rows++;
    // Equal keys keep their sequence-table order, so the first-wins choice
    // of the search is the same in every build.
    std::stable_sort(gMoveBranches, gMoveBranches + rows, MOVE_branchLess);
    for (int32_t i = 0; i < sequences; i++) gMoveFirstBranch[i] = MOVE_NOBRANCH;
    for (int32_t i = rows - 1; i >= 0; i--) gMoveFirstBranch[gMoveBranches[i].source] = static_cast<uint16_t>(i);
    gNumMoveBranches = rows;
    move_branch_lastIndex = -1;
    forgetRowsEnds();
    indexByBit(sequences, rows);
    shapes.assign(static_cast<size_t>(rows), SHAPEMEMO{});
}

void AIMOVE_purge() {
    if (gMoveBranches) MEM_free(gMoveBranches);
    if (gMoveFirstBranch) MEM_free(gMoveFirstBranch);
    gMoveBranches = nullptr;
    gMoveFirstBranch = nullptr;
    gNumMoveBranches = 0;
    move_branch_lastIndex = -1;
    forgetRowsEnds();
    byBitStart.clear();
    rowsByBit.clear();
    shapes.clear();
}

MOVESHAPE MOVE_shapeOf(const ANIMSEQUENCE *branch) {
    MOVESHAPE s{ANIMATE_getRelFaceAngle(branch->id, ANIMSEQ_QEND), 0, 0};
    ANIMATE_getTimeDistAngle(branch, 0, ANIMSEQ_QEND, 0, 0, 0x10000, &s.runDist, &s.runAngle);
    return s;
}

MOVESHAPE MOVE_branchShape(const MOVEBRANCH *row) {
    const size_t i = static_cast<size_t>(row - gMoveBranches);
    if (row < gMoveBranches || i >= shapes.size()) return MOVE_shapeOf(ANIMSEQUENCE_getSequence(row->branch));
    SHAPEMEMO &m = shapes[i];
    const uint32_t table = ANIMSEQUENCE_tableGeneration(), rows = MO_rowsGeneration();
    if (m.table != table || m.rows != rows) m = {table, rows, MOVE_shapeOf(ANIMSEQUENCE_getSequence(row->branch))};
    return m.shape;
}

void MOVE_initPlanning(int32_t, int32_t) {}

const MOVEBRANCH *MOVE_findFirstBranch(int32_t sourceId) {
    move_branch_lastIndex = -1;
    if (!gMoveFirstBranch || sourceId < 0 || sourceId >= SequenceTable.count) return nullptr;
    const uint16_t first = gMoveFirstBranch[sourceId];
    if (first == MOVE_NOBRANCH) return nullptr;
    move_branch_lastIndex = first;
    return &gMoveBranches[first];
}

const MOVEBRANCH *MOVE_findNextBranch(int32_t sourceId) {
    if (move_branch_lastIndex < 0) return nullptr;
    const int32_t i = move_branch_lastIndex + 1;
    if (i >= gNumMoveBranches || gMoveBranches[i].source != sourceId) {
        move_branch_lastIndex = -1;
        return nullptr;
    }
    move_branch_lastIndex = i;
    return &gMoveBranches[i];
}

void MOVE_branchRows(int32_t sourceId, const MOVEBRANCH **first, const MOVEBRANCH **end) {
    *first = *end = nullptr;
    const MOVEBRANCH *row = MOVE_findFirstBranch(sourceId);
    move_branch_lastIndex = -1;
    if (!row) return;
    ROWSEND &known = rowsEnd[static_cast<uint32_t>(sourceId) % (sizeof rowsEnd / sizeof rowsEnd[0])];
    if (known.sourcePlusOne != sourceId + 1) {
        const MOVEBRANCH *next = row + 1, *const last = gMoveBranches + gNumMoveBranches;
        while (next < last && next->source == sourceId) next++;
        known = {sourceId + 1, static_cast<int32_t>(next - gMoveBranches)};
    }
    *first = row;
    *end = gMoveBranches + known.end;
}

void MOVE_branchRowsServing(int32_t sourceId, uint32_t bit, const uint16_t **first, const uint16_t **end) {
    *first = *end = nullptr;
    move_branch_lastIndex = -1;
    if (!gMoveFirstBranch || sourceId < 0 || sourceId >= SequenceTable.count) return;
    if (bit == 0 || (bit & (bit - 1)) != 0 || (bit >> STATEBITS) != 0) return;
    const size_t j = static_cast<size_t>(sourceId) * STATEBITS + static_cast<size_t>(__builtin_ctz(bit));
    if (j + 1 >= byBitStart.size()) return;
    *first = rowsByBit.data() + byBitStart[j];
    *end = rowsByBit.data() + byBitStart[j + 1];
}

int32_t MOVE_atBranch(const ACTOR *actor) {
    const ANIMSEQUENCE *seq = actor->sequence;
    if (!seq || seq->type != 1) return 0;
    if (seq->flags & MOVESEQ_ANYTICK) return 1;
    return ANIMSEQUENCE_getTagFromSequenceOnTime(seq, TAG_BROUT, 0, actor->seqTime) ? 1 : 0;
}

int32_t MOVE_callback(int32_t, int32_t defaultNext, void **outNextCallback, void *data, int32_t *, int32_t *,
                      int32_t *inoutMirrored) {
    ACTOR *actor = static_cast<ACTOR *>(data);
    if (actor && defaultNext >= 0 && defaultNext < SequenceTable.count)
        actor->moveSeq = ANIMSEQUENCE_getSequence(defaultNext);
    *outNextCallback = reinterpret_cast<void *>(MOVE_callback);
    *inoutMirrored = 0;
    return defaultNext;
}
