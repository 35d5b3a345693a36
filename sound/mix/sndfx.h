// Wet-bus effects of the software mixer.  Every voice may send to the one
// wet bus; once per slice, after the voices are mixed, the mixer's wet hook
// turns the bus into effect output added to the output channels (or hands
// it to an external buffer).  Two effects exist: a reverb of up to 11 damped
// allpass delay lines in three stages, and a modular effect graph of filter
// nodes read from an effect description.
//
// Reverb description (big-endian fields): +2 type (0), +4..+6 the number of
// lines in stages 0, 1 and 2, +7 level byte b (line scale (b + 100) / 350),
// then 4 bytes a line: delay in ms (u16), allpass gain x 127, damping x 127.
//
// Graph description: +2 type (10), +4 its length in bytes (i32); +8 six u32
// module counts and +32 six u32 connection counts of the configurations for
// 1..6 outputs; from +56 each configuration's module records (type, output
// number, u16 parameters; 4 or 8 bytes by type) and then its connection
// records (u32 source, u32 destination, u8 source port, u8 destination
// port, 2 bytes not read).
//
// Descriptions are read within their length: more than 11 lines are cut to
// 11, and a graph with an unknown module type, an index or output number out
// of range, a first module that is not a source, more than
// SNDFX_MAXMODULES modules, a loop, or records past its end is refused (the
// effect is then off).
#pragma once
#include <cstdint>

#include "sound/mix/sfilter.h"

enum {
    SNDFX_BUSFRAMES = 512,
    SNDFX_LINES = 11,
    SNDFX_IDLE = 3000,         // slices without a send after which the effect rests
    SNDFX_MAXMODULES = 64,     // modules of one graph configuration
    SNDFX_MAXCONNECTIONS = 256,
    SNDFX_MAXDESCRIPTION = 65536,
    SNDFX_GRAPHHEAD = 56,
    SNDFX_TYPEREVERB = 0,
    SNDFX_TYPEGRAPH = 10,
};

// The wet bus: buffer 0 the bus input (the reverb's first stage overwrites
// it with its output), buffers 1 and 2 the outputs of the reverb's branches.
struct SNDFXBUS_STATE {
    alignas(16) float buffer[3][SNDFX_BUSFRAMES];
    int32_t silence;  // slices since a voice last sent to the bus
};
extern SNDFXBUS_STATE sndfx;

// One damped allpass delay line.
struct SNDFBLINE {
    int32_t write, read, length;
    float *buffer;
    float g, ng;
    float state;   // damping state
    float ds;      // d x s
    float nds;     // (1 - d) x s
};

// The default reverb description (24 bytes).
extern const uint8_t fxdefault[24];

// The byte length a description's head gives: type 0 8 + 4 x (lines of
// the three stages), type 10 the big-endian length at +4; -1 for another
// type, a head shorter than 8 bytes, or a length outside 8..max.
int32_t SNDI_fxlength(const uint8_t *description, uint32_t max);

// Restores any effect, then sets up the description's (bytes bounds every
// read): 0, or -1 when it is refused or cannot be allocated (no effect).
int32_t MIX_initreverb(int32_t rate, const uint8_t *description, uint32_t bytes);
void MIX_restorereverb();
// Silence counter to idle; the bus cleared.
void SNDMIXI_fxinit();
// The reverb and graph wet hooks.
void SNDMIXI_fxadd(int32_t frames);
void SNDMIXI_modlapifxadd(int32_t frames);
// One delay line over frames that do not cross its buffer's start.
void MIXI_reverbblock(SNDFBLINE *line, int32_t frames, const float *in, float *out);
int32_t SNDMIXI_initfx2(int32_t rate, const uint8_t *description, uint32_t bytes);
void SNDMIXI_restorefx2();

// Reverb lines made (stage s's count), line k; for tests and tools.
int32_t SNDMIXI_stagelines(int32_t stage);
const SNDFBLINE *SNDMIXI_line(int32_t k);
// The graph's configuration (outputs), 0 when none was chosen.
int32_t SNDMIXI_graphoutputs();

// Source module: reads the bus it is pointed at, at most one bus of frames
// per slice (a further pull gets silence).
struct SOURCESTATE {
    SFILTERNODE node;
    const float *at;
    int32_t left;
};
void SFILTER_initSOURCE(SFILTERNODE *node, const float *buffer);
void SFILTER_createSOURCE(SFILTERNODE *node);
// Links output port fromport (1, 2) of from to input port toport (1, 2) of
// to: 0, or -1 when that input is taken or a port is not 1 or 2.
int32_t SFILTER_connect(SFILTERNODE *from, SFILTERNODE *to, int32_t fromport, int32_t toport);
int32_t SFILTER_disconnect(SFILTERNODE *from, SFILTERNODE *to, int32_t fromport, int32_t toport);
// Restores every input not yet cleaned up, then the node, once each.
void SFILTER_cleanup(SFILTERNODE *node);
