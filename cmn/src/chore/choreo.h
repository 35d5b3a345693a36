// Match choreography: the sequencer that stages the moments of a match.
//
// Two channels play side by side, each its own queue of sequences in order:
// channel 0 carries the camera, fade, script, replay and menu sequences,
// channel 1 the pop-ups.  A sequence is a static list of task rows; the
// update calls the playing row's task until it answers 1, and rows that
// finish at once (and the next queued sequence) run in the same update.
#pragma once
#include <cstddef>
#include <cstdint>

#include "cmn/src/chore/chorepop.h"

struct PLAYER;
struct CONMANTOUCH;

// The task context handed to every task call: the ticks elapsed in the row
// (or in the task's current step, when the task restarts the count) and the
// task's own step word, both 0 when a row starts.
struct CHOREO_CONTEXT {
    uint32_t elapsed;
    int32_t step;
};
// A task answers 1 when its row is done.  skip is the channel's skip
// request on a skippable row, else 0.
typedef int32_t (*CHOREO_TASKFN)(CHOREO_CONTEXT *context, int32_t first, int32_t second, int32_t skip);

struct CHOREO_TASK {
    CHOREO_TASKFN task;
    int32_t skippable;
    int32_t first;
    int32_t second;
};

struct CHOREO_SEQUENCE {
    const CHOREO_TASK *rows;
    int32_t count;
};

enum { CHOREO_RINGSIZE = 10, CHOREO_CHANNELS = 2, CHOREO_SEQUENCECOUNT = 95 };

struct CHOREO_CHANNEL {
    int32_t active;
    int32_t skip;
    int32_t row;
    int32_t count;
    int32_t head;
    const CHOREO_SEQUENCE *ring[CHOREO_RINGSIZE];
    CHOREO_CONTEXT context;
};

struct CHOREO_INJURY {
    int32_t rosterIndex;
    int32_t team;
    int32_t value;
};

enum { CHOREO_NAMECHARS = 42, CHOREO_MAXSUBPOPUPS = 22, CHOREO_MAXINJURIES = 5 };

struct CHOREO_SUBPOPUP {
    uint16_t incomingName[CHOREO_NAMECHARS];
    uint16_t outgoingName[CHOREO_NAMECHARS];
    int32_t team;
    int32_t outgoingRosterIndex;
    int32_t incomingShirt;
    int32_t outgoingShirt;
};

struct CHOREO_STATE {
    int32_t coachMenu;
    int32_t tieMenu;
    int32_t substitutionPlaying;
    int32_t injuryCount;
    CHOREO_INJURY injuries[CHOREO_MAXINJURIES];
    int32_t subPopupCount;
    CHOREO_SUBPOPUP subPopups[CHOREO_MAXSUBPOPUPS];
    uint32_t updateCounter;
    int32_t restart;
    int32_t replaySpeed;  // 16.16, 0x10000 normal
    // The automatic-replay director's working fields.
    int32_t focusMode;
    int32_t focusSubState;
    int32_t soughtEventKind;
    int32_t eventTime;
    PLAYER *eventPlayer;
    PLAYER *eventDefender;
    int32_t eventTouchKind;
    int32_t targetTime;
    int32_t replayStep;
    int32_t teamOfInterest;
    int32_t endOfInterest;
    const CONMANTOUCH *soughtTouch;
    int32_t scriptEnded;
    int32_t restartReaction;
    int32_t highlightMode;
    int16_t highlightScore;
    int16_t highlightLength;
    int16_t highlightKind;
    int16_t highlightPad;
    int32_t replayCommentary[2];
    int32_t replayContext;
    int32_t foulReplay;
    int32_t pitchK;
};

// One player slot of the substitution record: first word -1 when empty.
struct CHOREO_SUBSLOT {
    int32_t index;
    int32_t role;
    int32_t rosterIndex;
    void *player;
};

struct CHOREO_SUBS {
    uint32_t time;
    uint16_t teamBits;  // team in bits 4-7, bit 0: two or more unresolved
    int16_t outgoingCount;
    CHOREO_SUBSLOT others[2];
    CHOREO_SUBSLOT outgoing[2];
};

static_assert(sizeof(CHOREO_CONTEXT) == 8);
static_assert(sizeof(CHOREO_SUBPOPUP) == 184);
static_assert(sizeof(CHOREO_INJURY) == 12);
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(CHOREO_TASK) == 16);
static_assert(sizeof(CHOREO_CHANNEL) == 17 * 4);
static_assert(sizeof(CHOREO_SUBS) == 8 + 16 * 4);
#endif

extern CHOREO_CHANNEL sequencer[CHOREO_CHANNELS];
extern CHOREO_STATE m_state;
extern CHOREO_SUBS Subs;
// The sequence table, indexed by sequence number (choreseq.cpp).
extern const CHOREO_SEQUENCE sequences[CHOREO_SEQUENCECOUNT];

// Sequence numbers the code names.
enum {
    CHOREO_SEQ_NEARMISS_REPLAY = 10,
    CHOREO_SEQ_NEARMISS_END = 11,
    CHOREO_SEQ_CAMSWITCH_CUT = 17,
    CHOREO_SEQ_GOAL_MED = 21,
    CHOREO_SEQ_GOALREPLAY_MED = 22,
    CHOREO_SEQ_POPUP_FIRST = 43,
    CHOREO_SEQ_CONTINUEOOP = 93
};

// Match entry of a presented match: resets, subscribes the events, clears
// both channels, loads the replay contexts and turns the presentation on; 1.
int32_t CHOREO_init();
// Clears the substitution record and the choreography state; the channels
// play on.  The pitch K value keeps what the camera handed over.
void CHOREO_reset();
void CHOREO_purge();
// Advances both channels once; ticks is the synch ticks per update.
void CHOREO_update(int32_t ticks);
// Subscribes the event rules (chorerules.cpp) to the match events; callable
// on its own (the headless match runner does so without CHOREO_init: with
// no presentation the rules stage nothing and every stoppage goes on at the
// next update).
void CHOREO_registerEvents();
// Queues sequence number on channel (0 or 1); 0 when refused: an unknown
// sequence or channel, or a full ring (the playing sequence is never
// replaced).
int32_t CHOREO_queueSequence(int32_t number, int32_t channel);
// Raises the skip request of a channel (the match input on a skip press).
void CHOREO_requestSkip(int32_t channel);

int32_t CHOREO_PrimaryActive();
int32_t CHOREO_anyActive();
// 1 while the primary channel plays a replay or the highlights (a
// RunAutoReplay or PlayHighlights row that has started one and not yet
// finished).  The match waits for the whole of it: the update that starts a
// replay runs no simulation tick, and the update in which it ends runs the
// tick, as a match without replays runs it in the update that would have
// started one.
int32_t CHOREO_replayHoldsMatch();
// 1 while a substitution scene plays.  Nothing in the choreography raises
// it, so it answers 0 in a match.
int32_t CHOREO_isSubstitutionPlaying();
// Hook for tests: sets the substitution-playing flag directly.
void CHOREO_setSubstitutionPlaying(int32_t value);
// The automatic replay's speed, 16.16: the stored speed while a replay plays
// back, else 1.0.
int32_t CHOREO_getAutoReplaySpeed();
int32_t CHOREO_isHighlightMode();
int32_t CHOREO_showHumanIndicators();
// Match-clock seconds to displayed match seconds, capped at the periods
// played so far.
uint32_t CHOREO_realTimeToIngame(uint32_t seconds);
void CHOREO_swapSubstitutionPlayers();
void CHOREO_getSubstitutionRecordInfo(CHOREO_SUBS *out);

// The presentation's own random numbers (the simulation's arithmetic on a
// state of its own), seeded at match start from the match seed, so that
// presentation choices never move the simulation's draws.
void CHOREO_seedPresentationRandom(uint32_t seed);
uint32_t CHOREO_presentationRandom();

// The pop-up configuration lives in chorepop.h.


// The pitch-texture detail value the camera hands on each update, and the
// value the camera starts each pipe run from.
void CHOREO_setPitchKValue(int32_t value);
int32_t CHOREO_getPitchKValue();
// The slow-motion time of a match moment's zoom, seconds.
extern float CHOREO_momentZoomTime;
