// The choreography sequencer: two channels of queued sequences, advanced
// once per synched update.
#include "cmn/src/chore/choreo.h"

#include <cstdio>
#include <cstring>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/script/script.h"
#include "cmn/src/chore/choredirect.h"
#include "cmn/src/chore/chorerules.h"
#include "cmn/src/chore/choretask.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/options/options.h"
#include "cmn/src/rep/replay.h"
#include "core/calllog.h"

// Sequences enter a channel's ring at the tail through CHOREO_queueSequence, and CHOREO_update
// plays each ring from its head, row by row, for as long as the tasks answer 1. The queues live in
// sequencer and the working values shared with the pop-ups in m_state, so CHOREO_reset can wipe
// the second without stopping what plays. CHOREO_init empties the rings, so it has to run before
// the first sequence is queued.
CHOREO_CHANNEL sequencer[CHOREO_CHANNELS];
CHOREO_STATE m_state = [] {
    CHOREO_STATE s{};
    s.replaySpeed = 0x10000;
    s.pitchK = -130;
    return s;
}();
CHOREO_SUBS Subs;

float CHOREO_momentZoomTime = 0.7f;

namespace {
void clearSubs() {
    Subs = CHOREO_SUBS{};
    // An index of 0 would read as an occupied slot, so zeroing the record is not enough to empty
    // it.
    for (CHOREO_SUBSLOT &slot : Subs.others) slot.index = -1;
    for (CHOREO_SUBSLOT &slot : Subs.outgoing) slot.index = -1;
}

// Runs one channel's rows until one asks to be called again or the queue
// is empty.
void advance(CHOREO_CHANNEL &channel, int32_t ticks) {
    while (channel.active) {
        const CHOREO_SEQUENCE *sequence = channel.ring[channel.head];
        const CHOREO_TASK &row = sequence->rows[channel.row];
        // A skip request stays raised while a row that is not skippable plays, but the task is
        // handed 0; the request is dropped when that row ends, so it never carries over to the
        // following row.
        const int32_t done = row.task(&channel.context, row.first, row.second, row.skippable ? channel.skip : 0);
        // Added after the call, so the first call of a row sees 0 and the second sees ticks. A
        // task that sets elapsed to 0 for a new step therefore finds ticks, not 0, on its next
        // call.
        channel.context.elapsed += static_cast<uint32_t>(ticks);
        if (done != 1) return;
        channel.row++;
        channel.context = CHOREO_CONTEXT{};
        channel.skip = 0;
        if (channel.row < sequence->count) continue;
        channel.count--;
        channel.row = 0;
        channel.ring[channel.head] = nullptr;
        // The head moves on only if something is left: with head 9 and two queued, the next one
        // plays from (9 + 1) % 10 = 0. An emptied ring keeps its head, and the next queued
        // sequence lands exactly there because count is 0.
        if (channel.count > 0) channel.head = (channel.head + 1) % CHOREO_RINGSIZE;
        else channel.active = 0;
    }
}
}  // namespace

int32_t CHOREO_init() {
    CALLLOG_add("CHOREO_init");
    CHOREO_reset();
    CHOREO_registerEvents();
    for (CHOREO_CHANNEL &channel : sequencer) channel = CHOREO_CHANNEL{};
    AUTOREPLAY_init();
    CHOREPOP_init();
    CHOREO_setPresenting(1);
    return 1;
}

void CHOREO_reset() {
    CALLLOG_add("CHOREO_reset");
    clearSubs();
    const int32_t pitchK = m_state.pitchK;
    m_state = CHOREO_STATE{};
    // The speed is a 16.16 factor, so the zero left by the wipe would mean a standstill rather
    // than normal speed.
    m_state.replaySpeed = 0x10000;
    m_state.pitchK = pitchK;
    CHOREO_resetHandOver();
}

void CHOREO_purge() {
    CALLLOG_add("CHOREO_purge");
    CHOREPOP_purge();
    CHOREO_setPresenting(0);
}

void CHOREO_update(int32_t ticks) {
    CALLLOG_add("CHOREO_update(%d)", ticks);
    m_state.updateCounter++;
    for (CHOREO_CHANNEL &channel : sequencer) advance(channel, ticks);
    CHOREO_updateHandOver();
}

int32_t CHOREO_queueSequence(int32_t number, int32_t channelIndex) {
    if (number < 0 || number >= CHOREO_SEQUENCECOUNT || channelIndex < 0 || channelIndex >= CHOREO_CHANNELS) {
        std::fprintf(stderr, "choreography: sequence %d on channel %d does not exist\n", static_cast<int>(number),
                     static_cast<int>(channelIndex));
        return 0;
    }
    CHOREO_CHANNEL &channel = sequencer[channelIndex];
    if (channel.count >= CHOREO_RINGSIZE) {
        std::fprintf(stderr, "choreography: channel %d is full, sequence %d refused\n", static_cast<int>(channelIndex),
                     static_cast<int>(number));
        return 0;
    }
    // The playing sequence is still counted, so a task may queue from inside advance and the new
    // entry goes behind it: head 8 with 3 queued writes slot (8 + 3) % 10 = 1.
    channel.ring[(channel.head + channel.count) % CHOREO_RINGSIZE] = &sequences[number];
    channel.count++;
    channel.active = 1;
    return 1;
}

void CHOREO_requestSkip(int32_t channelIndex) {
    if (channelIndex >= 0 && channelIndex < CHOREO_CHANNELS) sequencer[channelIndex].skip = 1;
}

int32_t CHOREO_PrimaryActive() { return sequencer[0].active; }
int32_t CHOREO_replayHoldsMatch() {
    const CHOREO_CHANNEL &channel = sequencer[0];
    const CHOREO_SEQUENCE *sequence = channel.active ? channel.ring[channel.head] : nullptr;
    if (!sequence || channel.row < 0 || channel.row >= sequence->count) return 0;
    const CHOREO_TASKFN task = sequence->rows[channel.row].task;
    // Both rows move past step 0 only once they have something to play.
    return (task == CHOREO_taskRunAutoReplay || task == CHOREO_taskPlayHighlights) && channel.context.step > 0 ? 1 : 0;
}
int32_t CHOREO_anyActive() { return (sequencer[0].active || sequencer[1].active) ? 1 : 0; }
int32_t CHOREO_isSubstitutionPlaying() { return m_state.substitutionPlaying; }
void CHOREO_setSubstitutionPlaying(int32_t value) { m_state.substitutionPlaying = value; }
int32_t CHOREO_getAutoReplaySpeed() { return REPLAY_playbackActive() ? m_state.replaySpeed : 0x10000; }
int32_t CHOREO_isHighlightMode() { return m_state.highlightMode; }

int32_t CHOREO_showHumanIndicators() {
    if (!m_state.restart || ScriptControl.state == SCRIPT_STATE_DRIVING || REPLAY_playbackActive()) return 0;
    if ((GameTime.flags & 0x8) && Game.state != GAMESTATE_SHOOTOUT) return 0;
    return 1;
}

uint32_t CHOREO_realTimeToIngame(uint32_t seconds) {
    const GAMEOPTIONS *options = OPTIONS_getCurrActiveOptions();
    if (OPTIONS_getDerivedPlayMode(options) == 6) return seconds;
    uint32_t cap = 0;
    for (int32_t row = 0; row <= GameTime.periodIndex && row < GAMEHALF_ROWS; row++)
        cap += static_cast<uint32_t>(GameHalf[row].secs);
    const uint32_t minutes = static_cast<uint32_t>(OPTIONS_getDerivedHalfMinutesValue(options));
    // Time past the end of the current period is cut off before scaling. With 5-minute halves and
    // a first row of 300 seconds, 150 gives 150 * 45 / 5 = 1350 (22:30), and 310 is cut to 300 and
    // gives 2700 (45:00). Multiplying before dividing keeps the fraction that an integer 45 /
    // minutes would lose.
    const uint32_t capped = seconds < cap ? seconds : cap;
    return minutes ? capped * 45u / minutes : capped;  // no half length: nothing to scale by
}

void CHOREO_swapSubstitutionPlayers() {}

void CHOREO_getSubstitutionRecordInfo(CHOREO_SUBS *out) {
    if (out) std::memcpy(out, &Subs, sizeof Subs);
}

namespace {
uint32_t presentationState[6];
}  // namespace

void CHOREO_seedPresentationRandom(uint32_t seed) { AIMATH_seedState(presentationState, seed); }
uint32_t CHOREO_presentationRandom() { return AIMATH_stepState(presentationState); }

void CHOREO_setPitchKValue(int32_t value) { m_state.pitchK = value; }
int32_t CHOREO_getPitchKValue() { return m_state.pitchK; }
