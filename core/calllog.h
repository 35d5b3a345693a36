// Shared call log of the stand-in modules: each stand-in records the calls it
// receives, in order, so a test can read back what the game asked of the
// subsystems that are not built yet; and a test can script the results some
// of them return.  Fixed capacity: calls past the end are counted, not kept.
// The few refusals that real modules make without a word (a subscription to
// a full event id) are recorded here too.  An echo, when set, sees every call
// as it is recorded, kept or not.
#pragma once
#include <cstdint>

enum {
    CALLLOG_CAPACITY = 4096,
    CALLLOG_NAMEBYTES = 96,
    CALLLOG_RESULTS = 32,
    CALLLOG_TALLIES = 128,
};

// Forgets the recorded calls and every scripted result.
void CALLLOG_clear();
// Records one call as formatted text, cut to CALLLOG_NAMEBYTES - 1 bytes.
void CALLLOG_add(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Hands the text of every later call to fn (null: no echo); CALLLOG_clear
// keeps the echo.
typedef void (*CALLLOGECHOFN)(const char *entry);
void CALLLOG_setEcho(CALLLOGECHOFN fn);
int32_t CALLLOG_count();
// Entry i in order of recording, "" outside the recorded range.
const char *CALLLOG_entry(int32_t i);
// Calls that did not fit since the last clear.
int32_t CALLLOG_dropped();
// Number of recorded entries equal to text.
int32_t CALLLOG_countOf(const char *text);

// Scripted results, by name: a stand-in asks CALLLOG_result(name, fallback)
// and gets the scripted value, or the fallback when none is set.  Setting a
// name again replaces its value; a full table ignores new names.
void CALLLOG_setResult(const char *name, int32_t value);
int32_t CALLLOG_result(const char *name, int32_t fallback);

// Per-tick calls are tallied by name rather than logged, so that a match-length
// run keeps the log for the calls that matter; while tracing is on they are
// logged as well (a test of one tick's order turns it on).  CALLLOG_clear
// forgets the tallies and turns tracing off.  A full tally table ignores new
// names.  A name without conversions is known again by the address of its
// text, so it must not change while it is counted (a literal).
void CALLLOG_tally(const char *format, ...) __attribute__((format(printf, 1, 2)));
int32_t CALLLOG_tallyOf(const char *text);
// The sum of the tallies whose names begin with prefix.
int32_t CALLLOG_tallyPrefix(const char *prefix);
void CALLLOG_setTrace(int32_t on);

// A built module whose neighbours still stand in marks each of its
// life-cycle calls as a scope: the scope's name is logged, and the calls
// recorded inside it are marked nested, so that a test of its caller can
// read the calls the caller made itself.  Scopes nest; a null name logs
// nothing (a per-tick call tallies itself instead).
void CALLLOG_openScope(const char *name);
void CALLLOG_closeScope();
// 1 when entry i was recorded inside a scope.
int32_t CALLLOG_nested(int32_t i);

// A scope for the length of a block.
struct CALLLOGSCOPE {
    explicit CALLLOGSCOPE(const char *name) { CALLLOG_openScope(name); }
    ~CALLLOGSCOPE() { CALLLOG_closeScope(); }
    CALLLOGSCOPE(const CALLLOGSCOPE &) = delete;
    CALLLOGSCOPE &operator=(const CALLLOGSCOPE &) = delete;
};
