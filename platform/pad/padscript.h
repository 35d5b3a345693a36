// Pad scripts as text: the timed steps a headless run plays on the virtual
// controllers (QURO_PADSCRIPT names the file).  One step a line:
//
//   <frame> <pad> plug <digital|motor|pressure|other> [<main mode 0|1>]
//   <frame> <pad> unplug
//   <frame> <pad> buttons [<button> ...]     none named: every button up
//   <frame> <pad> sticks <rx> <ry> <lx> <ly>  0..255, 128 at rest
//   <frame> <pad> modebutton
//   <frame> <pad> wait <text>[|<text>...]
//
// Frames count from the start of the script, in the pad library's frames,
// and never go back; pads are 0..7 (port * 4 + slot).  Buttons are named as
// on the controller: l2 r2 l1 r1 triangle circle cross square select l3 r3
// start up right down left.  A buttons line keeps the pad's sticks, a
// sticks line its buttons; pressed buttons that carry pressure press fully.
// "#" starts a comment; blank lines are skipped.
//
// A wait holds the script until the game has recorded a call (in the call
// log the stand-ins keep) that begins with one of its texts: the first such
// call since the script started, for the first wait, and for each later
// one since the call that met the wait before it.  The steps after it then
// fall due as many frames after that call as their frames come after the
// wait's, never before their own frames.  So a road can press once a
// screen is up or a moment of the match has come, however long the way
// there took.  Its pad is not used.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pad/padsim.h"

constexpr size_t PADSCRIPT_MAXBYTES = 1u << 20;
constexpr size_t PADSCRIPT_MAXSTEPS = 65536;

// The steps of a script's text; false with a message naming the line when
// the text is not a script (nothing is kept of it then).
// waits, when given, receives the texts of the script's waits in order.
bool PADSCRIPT_parse(const char *text, size_t size, std::vector<PADSIM_STEP> *steps, std::string *error,
                     std::vector<std::string> *waits = nullptr);

// Reads the file named by QURO_PADSCRIPT, if set, and starts playing it on
// the virtual controllers from now.  0 when unset or played, -1 (after a
// message on the error stream) when the file cannot be read or is no script.
int32_t PADSCRIPT_startFromEnvironment();
// The waits of the script started from the environment (0: none, and
// nothing needs to be noticed).
int32_t PADSCRIPT_waits();
// A call the game recorded (the call log's text of it): meets the first
// wait of that script not yet met when it begins with that wait's text.
void PADSCRIPT_notice(const char *call);
