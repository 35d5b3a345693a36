// Wet-bus effects: the reverb and the modular effect graph (see sndfx.h).
#include "sound/mix/sndfx.h"

#include <cstring>
#include <initializer_list>

#include "sound/cmn/sndmath.h"
#include "sound/mix/sndfilter.h"
#include "sound/mix/sndmix.h"

// Runs the effect on the wet bus, either a fixed three-stage reverb or a graph of filter nodes,
// chosen by a type byte in a big-endian description. MIX_initreverb tears down the previous
// effect, builds the new one and installs the hooks. For each block the installed hook then takes
// what is in sndfx.buffer[0], mixes the result into the output channels and clears the bus. When
// an external wet buffer exists, the hook hands the bus over there instead. All state is global,
// so one effect exists at a time, and after a failed build everything is released again.
SNDFXBUS_STATE sndfx;

const uint8_t fxdefault[24] = {0x46, 0x58, 0x00, 0x00, 0x04, 0x00, 0x00, 0xFA, 0x00, 0x64, 0x40, 0x00,
                               0x00, 0x46, 0x40, 0x5F, 0x00, 0x31, 0x4C, 0x00, 0x00, 0x22, 0x4C, 0x5F};

namespace {

// The lines of all three stages lie here one after another; stagecount tells where one stage ends
// and the next begins.
SNDFBLINE sndfb[SNDFX_LINES];
int32_t stagecount[3];

// Everything the modular effect owns. The built flag is raised before the first allocation, so
// MIX_restorereverb also releases a graph whose construction stopped halfway.
struct GRAPH {
    int32_t built;
    uint8_t filehead[SNDFX_GRAPHHEAD];
    int32_t validstructoutputs;  // outputs of the chosen configuration, 0 none
    int32_t modules;
    SFILTERNODE **pfilterlist;
    SFILTERNODE **outputs;  // one output module per mixer channel
};
GRAPH graph;

uint32_t be16(const uint8_t *p) { return static_cast<uint32_t>(p[0]) << 8 | p[1]; }
uint32_t be32(const uint8_t *p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           p[3];
}

// ---- Reverb ----

void freelines() {
    // Goes through all slots instead of the counted ones, because a build can stop partway.
    // Resetting a slot drops its pointer, so a second call cannot release the same buffer twice.
    for (SNDFBLINE &l : sndfb) {
        MIXI_free(l.buffer);
        l = SNDFBLINE{};
    }
    stagecount[0] = stagecount[1] = stagecount[2] = 0;
}

// Layout as read here: line counts of the three stages in bytes 4 to 6, the level in byte 7, then
// 4 bytes per line: a 16-bit length value, gain and damping.
int32_t buildlines(int32_t rate, const uint8_t *d, uint32_t bytes) {
    if (bytes < 8) return -1;
    // At most 11 lines, taken in stage order.
    int32_t left = SNDFX_LINES;
    for (int32_t s = 0; s < 3; s++) {
        // With room for 11 lines, counts of 6, 4 and 3 become 6, 4 and 1.
        stagecount[s] = d[4 + s] < left ? d[4 + s] : left;
        left -= stagecount[s];
    }
    const int32_t lines = stagecount[0] + stagecount[1] + stagecount[2];
    if (8 + 4 * static_cast<uint32_t>(lines) > bytes) {
        stagecount[0] = stagecount[1] = stagecount[2] = 0;
        return -1;
    }
    // Level, gain and damping are held to 250, 127 and 127 (scale, g and d
    // at most 1): beyond them a line's feedback exceeds 1 and the reverb
    // grows without end.
    const float s = (static_cast<float>(d[7] < 250 ? d[7] : 250) + 100.0f) / 350.0f;
    for (int32_t k = 0; k < lines; k++) {
        const uint8_t *e = d + 8 + 4 * k;
        SNDFBLINE &l = sndfb[k];
        const float g = static_cast<float>(e[2] < 127 ? e[2] : 127) / 127.0f;
        const float dm = static_cast<float>(e[3] < 127 ? e[3] : 127) / 127.0f;
        l.length = SNDI_findprime(rate, static_cast<int32_t>(be16(e)));
        l.buffer = static_cast<float *>(MIXI_alloc(static_cast<uint32_t>(l.length) * sizeof(float)));
        if (!l.buffer) {
            freelines();
            return -1;
        }
        std::memset(l.buffer, 0, static_cast<size_t>(l.length) * sizeof(float));
        // Both positions count down. A write position of 0 is wrapped to length by runline before
        // use, so reading and writing begin at the same slot and stay together, which makes the
        // delay length frames.
        l.write = 0;
        l.read = l.length;
        l.g = g;
        l.ng = -g;
        l.state = 0.0f;
        // ds and nds add up to s, so the low-pass inside the loop has a gain of s at zero
        // frequency; a damping byte of 0 leaves just the scaling by s.
        l.ds = dm * s;
        l.nds = (1.0f - dm) * s;
    }
    return 0;
}

// One line over frames frames, in runs that never cross its start.
void runline(SNDFBLINE *l, int32_t frames, const float *in, float *out) {
    int32_t done = 0;
    while (done < frames) {
        // MIXI_reverbblock decrements without checking, so a run may not exceed either position.
        // With 30 slots left and 64 frames to do, the first run takes 30, the position wraps to
        // length, and the next takes 34 if the line is that long.
        if (l->read == 0) l->read = l->length;
        if (l->write == 0) l->write = l->length;
        int32_t run = frames - done;
        if (run > l->read) run = l->read;
        if (run > l->write) run = l->write;
        MIXI_reverbblock(l, run, in + done, out + done);
        done += run;
    }
}

// ---- Graph ----

// Output placement: the mixer channel of output o (1-based) of a
// configuration of v outputs on n channels, -1 when it is not used.
int32_t placement(int32_t v, int32_t n, int32_t o) {
    static const int8_t rows[][8] = {
        // v, lowest n, highest n, o1..o5 (o6 only for v = 6)
        {1, 1, 6, 0, -1, -1, -1, -1}, {2, 2, 2, 0, 1, -1, -1, -1}, {2, 3, 4, 0, 2, -1, -1, -1},
        {2, 5, 6, 0, 3, -1, -1, -1},  {3, 3, 3, 0, 1, 2, -1, -1},  {3, 4, 4, 0, -1, 2, -1, -1},
        {3, 5, 6, 1, 0, 3, -1, -1},   {4, 4, 4, 0, 1, 2, 3, -1},   {4, 5, 6, 0, 2, 3, 4, -1},
        {5, 5, 6, 0, 1, 2, 3, 4},
    };
    if (v == 6 && n == 6) return o >= 1 && o <= 6 ? o - 1 : -1;
    // A row matches on the output count and a range of channel counts. Two outputs on six channels
    // go to channels 0 and 3; with three outputs on four channels the second output is dropped.
    for (const auto &r : rows)
        if (r[0] == v && n >= r[1] && n <= r[2]) return o >= 1 && o <= 5 ? r[2 + o] : -1;
    return -1;
}

// The channels that take a copy of what channel c receives, as a bit set.
uint32_t copiesof(int32_t v, int32_t n, int32_t c) {
    struct ROW {
        int8_t v, nlow, nhigh, c;
        uint8_t to;
    };
    static const ROW rows[] = {
        {1, 2, 2, 0, 0x02}, {1, 3, 3, 0, 0x06}, {1, 4, 4, 0, 0x0E}, {1, 5, 5, 0, 0x1E}, {1, 6, 6, 0, 0x3E},
        {2, 3, 3, 0, 0x02}, {2, 4, 4, 0, 0x02}, {2, 4, 4, 2, 0x08}, {2, 5, 6, 0, 0x06}, {2, 5, 6, 3, 0x10},
        {3, 4, 4, 0, 0x02}, {3, 4, 4, 2, 0x08}, {3, 5, 6, 1, 0x04}, {3, 5, 6, 3, 0x10}, {4, 5, 6, 0, 0x02},
    };
    // For example, two outputs on five channels: channel 0 is copied to 1 and 2 (0x06), channel 3
    // to channel 4 (0x10).
    for (const ROW &r : rows)
        if (r.v == v && n >= r.nlow && n <= r.nhigh && r.c == c) return r.to;
    return 0;
}

// Record bytes and state bytes of a module type, 0 for an unknown type.
uint32_t recordbytes(uint8_t type) {
    // These sizes must cover the furthest byte makemodule reads for the type, since buildgraph
    // checks the description's bounds with them alone.
    static const uint8_t sizes[10] = {4, 8, 4, 4, 8, 8, 4, 8, 4, 4};
    return type < 10 ? sizes[type] : 0;
}
uint32_t statebytes(uint8_t type) {
    // Each size must be that of the state the matching create function clears; a smaller one would
    // let the clearing run past the allocation.
    switch (type) {
    case 0: return sizeof(SOURCESTATE);
    case 1: return sizeof(LPFRCSTATE);
    case 2: return sizeof(LPFSTATE);
    case 3: return sizeof(HPFSTATE);
    case 4: return sizeof(BPFSTATE);
    case 5: return sizeof(RESONSTATE);
    case 6: return sizeof(AMPLFSTATE);
    case 7: return sizeof(ECHOSTATE);
    case 8: return sizeof(MIXERSTATE);
    case 9: return sizeof(SPLITSTATE);
    default: return 0;
    }
}

// Makes one module from its record: null when it cannot be made.
SFILTERNODE *makemodule(const uint8_t *r, int32_t rate) {
    // The caller has already rejected unknown types and made sure that the whole record is
    // readable.
    const uint8_t type = r[0];
    SFILTERNODE *n = static_cast<SFILTERNODE *>(MIXI_alloc(statebytes(type)));
    if (!n) return nullptr;
    // Parameters in the record are plain 16-bit values. They are multiplied by 256 where a modify
    // function expects x256; gains and the echo's feedback are passed on as they stand.
    const int32_t r256 = rate * 256;
    const auto p = [r](int32_t at) { return static_cast<int32_t>(be16(r + at)); };
    switch (type) {
    case 0: SFILTER_createSOURCE(n); break;
    case 1: {
        SFILTER_createLPFRC(n);
        const int32_t q[3] = {p(4) * 256, r256, p(6)};
        SFILTER_modifyLPFRC(n, q);
        break;
    }
    case 2: {
        SFILTER_createLPFFIR8(n);
        const int32_t q[2] = {p(2) * 256, r256};
        SFILTER_modifyLPFFIR8(n, q);
        break;
    }
    case 3: {
        SFILTER_createHPFFIR8(n);
        const int32_t q[2] = {p(2) * 256, r256};
        SFILTER_modifyHPFFIR8(n, q);
        break;
    }
    case 4: {
        SFILTER_createBPFFIR8(n);
        const int32_t q[3] = {p(4) * 256, p(6) * 256, r256};
        SFILTER_modifyBPFFIR8(n, q);
        break;
    }
    case 5: {
        SFILTER_createRESON(n);
        const int32_t q[4] = {p(2) * 256, r256, p(4) * 256, p(6)};
        SFILTER_modifyRESON(n, q);
        break;
    }
    case 6: {
        SFILTER_createAMPLF(n);
        const int32_t q[1] = {p(2)};
        SFILTER_modifyAMPLF(n, q);
        break;
    }
    case 7: {
        SFILTER_createECHO(n);
        const int32_t q[3] = {p(2), r256, p(4) * 256};
        // The echo is the one module whose setup can fail. Its delay line is already gone by then,
        // so just the node remains to be released.
        if (SFILTER_modifyECHO(n, q) < 0) {
            MIXI_free(n);
            return nullptr;
        }
        break;
    }
    case 8: SFILTER_createMIX(n); break;
    case 9: SFILTER_createSPLIT(n); break;
    default: MIXI_free(n); return nullptr;
    }
    return n;
}

// Depth-first walk up the inputs: true when it comes back to a module still
// on the path (a loop).  mark: 0 unseen, 1 on the path, 2 done.
bool loops(int32_t m, uint8_t *mark) {
    // Rendering recurses up the same links, so a loop would recurse without end there. Mark 2
    // keeps a module that feeds two others from being walked again or mistaken for a loop.
    if (mark[m] == 1) return true;
    if (mark[m] == 2) return false;
    mark[m] = 1;
    const SFILTERNODE *n = graph.pfilterlist[m];
    for (const SFILTERNODE *up : {n->next, n->input2}) {
        if (!up) continue;
        int32_t u = 0;
        while (u < graph.modules && graph.pfilterlist[u] != up) u++;
        if (u < graph.modules && loops(u, mark)) return true;
    }
    mark[m] = 2;
    return false;
}

int32_t buildgraph(int32_t rate, const uint8_t *d, uint32_t bytes, int32_t channels) {
    if (bytes < SNDFX_GRAPHHEAD || d[2] != SNDFX_TYPEGRAPH) return -1;
    std::memcpy(graph.filehead, d, SNDFX_GRAPHHEAD);
    uint32_t mods[6], conns[6];
    for (int32_t i = 0; i < 6; i++) {
        // The head holds six module counts from byte 8 and six connection counts from byte 32, one
        // pair for each number of outputs from 1 to 6.
        mods[i] = be32(d + 8 + 4 * i);
        conns[i] = be32(d + 32 + 4 * i);
    }
    int32_t chosen = 0;
    // Picks the largest configuration that does not need more outputs than there are channels.
    // With 6 channels and modules given just for 1 and 2 outputs, 2 is chosen.
    for (int32_t v = channels; v >= 1 && !chosen; v--)
        if (mods[v - 1] > 0) chosen = v;
    graph.built = 1;
    graph.outputs = static_cast<SFILTERNODE **>(MIXI_alloc(MIX_MAXCHANNELS * sizeof(SFILTERNODE *)));
    if (!graph.outputs) return -1;
    std::memset(graph.outputs, 0, MIX_MAXCHANNELS * sizeof(SFILTERNODE *));
    if (!chosen) return 0;  // nothing to run; the bus is still cleared
    // Skip the configurations before the chosen one.
    uint64_t at = SNDFX_GRAPHHEAD;
    for (int32_t v = 1; v < chosen; v++) {
        for (uint32_t m = 0; m < mods[v - 1]; m++) {
            // Records differ in size, so the skipped ones must be stepped through by their type
            // byte. A huge module count ends here as soon as the data runs out.
            if (at >= bytes) return -1;
            const uint32_t rb = recordbytes(d[at]);
            if (!rb) return -1;
            at += rb;
        }
        at += uint64_t(conns[v - 1]) * 12;
        if (at > bytes) return -1;
    }
    const uint32_t count = mods[chosen - 1], links = conns[chosen - 1];
    // The counts come from the description, so they are limited before they size an allocation;
    // the module limit also matches the mark array below.
    if (count > SNDFX_MAXMODULES || links > SNDFX_MAXCONNECTIONS) return -1;
    graph.pfilterlist = static_cast<SFILTERNODE **>(MIXI_alloc(count * sizeof(SFILTERNODE *)));
    if (!graph.pfilterlist) return -1;
    std::memset(graph.pfilterlist, 0, count * sizeof(SFILTERNODE *));
    graph.validstructoutputs = chosen;
    for (uint32_t m = 0; m < count; m++) {
        if (at + 4 > bytes) return -1;
        const uint8_t *r = d + at;
        const uint32_t rb = recordbytes(r[0]);
        // The first module must be a source, because SNDMIXI_modlapifxadd hands the bus to module
        // 0. Byte 1 is the output number, 0 for a module that feeds no channel.
        if (!rb || at + rb > bytes || (m == 0 && r[0] != 0) || r[1] > chosen) return -1;
        SFILTERNODE *n = makemodule(r, rate);
        if (!n) return -1;
        graph.pfilterlist[m] = n;
        // Counted up as soon as the module is stored, so a later failure releases precisely the
        // modules made so far.
        graph.modules = static_cast<int32_t>(m + 1);
        if (r[1]) {
            const int32_t c = placement(chosen, channels, r[1]);
            if (c >= 0) graph.outputs[c] = n;
        }
        at += rb;
    }
    for (uint32_t k = 0; k < links; k++) {
        if (at + 12 > bytes) return -1;
        const uint8_t *r = d + at;
        const uint32_t from = be32(r), to = be32(r + 4);
        if (from >= count || to >= count) return -1;
        // A second link into the same input is refused and stays missing.
        SFILTER_connect(graph.pfilterlist[from], graph.pfilterlist[to], r[8], r[9]);
        at += 12;
    }
    // Checked after all links are in place, since a single link says nothing about a loop.
    uint8_t mark[SNDFX_MAXMODULES] = {};
    for (int32_t m = 0; m < graph.modules; m++)
        if (loops(m, mark)) return -1;
    return 0;
}

// Hands out the bus progressively and pads with zeros at the end. A second pull within a block
// continues where the first stopped and does not repeat it, so feeding two modules the same
// samples takes a splitter.
int32_t sourceprocess(SFILTERNODE *node, int32_t frames, float *, float *out, int32_t) {
    SOURCESTATE *s = reinterpret_cast<SOURCESTATE *>(node);
    int32_t have = s->at ? (frames < s->left ? frames : s->left) : 0;
    if (have > 0) std::memcpy(out, s->at, static_cast<size_t>(have) * sizeof(float));
    if (have < frames) std::memset(out + have, 0, static_cast<size_t>(frames - have) * sizeof(float));
    if (s->at) {
        s->at += have;
        s->left -= have;
    }
    return frames;
}

void clearbus(int32_t frames) { std::memset(sndfx.buffer[0], 0, static_cast<size_t>(frames) * sizeof(float)); }

// Frames handed to a hook, held to the bus.
int32_t busframes(int32_t frames) { return frames < 0 ? 0 : (frames > SNDFX_BUSFRAMES ? SNDFX_BUSFRAMES : frames); }

}  // namespace

// Needs the first 8 bytes to be readable. A reverb's length follows from its line counts, so 4, 2
// and 2 lines give 8 + 4 x 8 = 40 bytes. A graph stores its own length, and one with the top bit
// set turns negative and is rejected.
int32_t SNDI_fxlength(const uint8_t *d, uint32_t max) {
    if (!d) return -1;
    int64_t length = -1;
    if (d[2] == SNDFX_TYPEREVERB) length = 8 + 4 * (int64_t(d[4]) + d[5] + d[6]);
    else if (d[2] == SNDFX_TYPEGRAPH) length = static_cast<int32_t>(be32(d + 4));
    return length >= 8 && length <= int64_t(max) ? static_cast<int32_t>(length) : -1;
}

int32_t MIX_initreverb(int32_t rate, const uint8_t *d, uint32_t bytes) {
    // The old effect goes before the arguments are checked, so a failed call leaves the wet bus
    // without an effect rather than with the previous one.
    MIX_restorereverb();
    if (!d || bytes < 8 || rate <= 0) return -1;
    if (bytes > SNDFX_MAXDESCRIPTION) bytes = SNDFX_MAXDESCRIPTION;
    // No processing hook is installed while the effect is under construction.
    MIXI_seteffecthooks(nullptr, SNDMIXI_fxinit);
    if (d[2] == SNDFX_TYPEGRAPH) {
        if (SNDMIXI_initfx2(rate, d, bytes) < 0) {
            MIX_restorereverb();
            return -1;
        }
        SNDMIXI_fxinit();
        SNDMIX_setwetbustype(1);
        MIXI_seteffecthooks(SNDMIXI_modlapifxadd, SNDMIXI_fxinit);
        return 0;
    }
    if (d[2] != SNDFX_TYPEREVERB || buildlines(rate, d, bytes) < 0) {
        MIX_restorereverb();
        return -1;
    }
    MIXI_seteffecthooks(SNDMIXI_fxadd, SNDMIXI_fxinit);
    SNDMIXI_fxinit();
    SNDMIX_setwetbustype(2);
    return 0;
}

void MIX_restorereverb() {
    // Unhooked first, so that the hooks no longer refer to lines and modules about to be released.
    MIXI_seteffecthooks(nullptr, nullptr);
    if (graph.built) SNDMIXI_restorefx2();
    freelines();
    SNDMIX_setwetbustype(0);
}

void SNDMIXI_fxinit() {
    // Starts out idle: the hooks return early until silence has been set lower from elsewhere.
    sndfx.silence = SNDFX_IDLE;
    std::memset(sndfx.buffer[0], 0, sizeof(sndfx.buffer[0]));
}

// Allpass with a damped feedback path. With g = 0.5, s = 1 and no damping, a single 1.0 gives y =
// -0.5 and stores w = 0.75, which comes out length frames later. The caller must keep frames
// within both positions; in and out may be the same buffer.
void MIXI_reverbblock(SNDFBLINE *l, int32_t frames, const float *in, float *out) {
    for (int32_t i = 0; i < frames; i++) {
        // Keeps the recirculating signal out of the slow denormal range when the input is silent.
        const float x = in[i] + 1e-30f;
        const float d = l->buffer[--l->read];
        const float y = d + l->ng * x;
        const float w = l->g * y + x;
        l->state = l->nds * w + l->ds * l->state;
        l->buffer[--l->write] = l->state;
        out[i] = y;
    }
}

void SNDMIXI_fxadd(int32_t frames) {
    frames = busframes(frames);
    float *bus = sndfx.buffer[0];
    if (float *ext = MIXI_externalwet()) {
        for (int32_t i = 0; i < frames; i++) {
            // The external buffer receives integers, the samples times 127 with the fraction cut
            // off. Their bits are copied into float slots, so a reader must not take them for
            // floats.
            const int32_t v = static_cast<int32_t>(bus[i] * 127.0f);
            std::memcpy(ext + i, &v, 4);
        }
        clearbus(frames);
        return;
    }
    // Counts the blocks since silence was last reset; after SNDFX_IDLE of them the lines are no
    // longer run. Pinning the counter there keeps it from overflowing.
    if (++sndfx.silence >= SNDFX_IDLE) {
        sndfx.silence = SNDFX_IDLE;
        return;
    }
    int32_t k = 0;
    // The first stage runs in series, in place on the bus. Its result feeds both later stages:
    // their first line reads the bus and writes to the stage's own buffer, and the others continue
    // there. The index k runs on through all stages.
    for (int32_t j = 0; j < stagecount[0]; j++, k++) runline(&sndfb[k], frames, bus, bus);
    for (int32_t s = 1; s <= 2; s++)
        for (int32_t j = 0; j < stagecount[s]; j++, k++)
            runline(&sndfb[k], frames, j == 0 ? bus : sndfx.buffer[s], sndfx.buffer[s]);
    // Both branches: even channels take branch 1, odd ones branch 2.  One
    // branch: every channel takes it.  Neither: the first stage's output.
    // The low-frequency channel (5) takes none.
    const bool b1 = stagecount[1] > 0, b2 = stagecount[2] > 0;
    const int32_t channels = MIXI_channels();
    for (int32_t c = 0; c < channels && c < 5; c++) {
        const float *src = b1 && b2 ? sndfx.buffer[(c & 1) ? 2 : 1] : (b1 ? sndfx.buffer[1] : (b2 ? sndfx.buffer[2] : bus));
        MIXI_mix(frames, src, MIXI_channel(c), 1.0f);
    }
    clearbus(frames);
}

int32_t SNDMIXI_initfx2(int32_t rate, const uint8_t *d, uint32_t bytes) {
    if (graph.built) SNDMIXI_restorefx2();
    const int32_t channels = MIXI_channels() >= 1 ? MIXI_channels() : 1;
    if (buildgraph(rate, d, bytes, channels) < 0) {
        SNDMIXI_restorefx2();
        return -1;
    }
    return 0;
}

void SNDMIXI_restorefx2() {
    for (int32_t m = 0; graph.pfilterlist && m < graph.modules; m++) {
        SFILTERNODE *n = graph.pfilterlist[m];
        // A module's own buffers must go before the module itself, as the pointers to them are
        // stored in it.
        if (n && n->restore) n->restore(n);
        MIXI_free(n);
    }
    MIXI_free(graph.pfilterlist);
    MIXI_free(graph.outputs);
    // Back to the empty state, so built is 0 and a repeated call finds nothing to release.
    graph = GRAPH{};
}

void SNDMIXI_modlapifxadd(int32_t frames) {
    frames = busframes(frames);
    float *bus = sndfx.buffer[0];
    if (float *ext = MIXI_externalwet()) {
        // Unlike the reverb hook, this one passes the bus on as unscaled floats.
        std::memcpy(ext, bus, static_cast<size_t>(frames) * sizeof(float));
        clearbus(frames);
        return;
    }
    if (++sndfx.silence >= SNDFX_IDLE) {
        sndfx.silence = SNDFX_IDLE;
        return;
    }
    if (graph.modules > 0 && graph.outputs) {
        // The source is rewound for each block, since it advances through the bus as it is pulled.
        SFILTER_initSOURCE(graph.pfilterlist[0], bus);
        float *w0 = MIXI_workbuffer(0), *w1 = MIXI_workbuffer(1);
        const int32_t channels = MIXI_channels();
        // One bit per channel that has received sound. With two outputs on four channels, channel
        // 0 is also copied to 1 and channel 2 to 3, which ends with 0x0F. An output that delivers
        // nothing leaves its bit clear, so its channel can still receive a copy.
        uint32_t served = 0;
        for (int32_t c = 0; c < channels; c++) {
            SFILTERNODE *out = graph.outputs[c];
            if ((served >> c & 1) || !out) continue;
            if (out->process(out, frames, w0, w1, c + 1) < 1) continue;
            const uint32_t to = (1u << c) | copiesof(graph.validstructoutputs, channels, c);
            for (int32_t k = 0; k < channels; k++)
                if ((to >> k & 1) && !(served >> k & 1)) {
                    MIXI_mix(frames, w1, MIXI_channel(k), 1.0f);
                    served |= 1u << k;
                }
        }
    }
    clearbus(frames);
}

int32_t SNDMIXI_stagelines(int32_t stage) { return stage >= 0 && stage < 3 ? stagecount[stage] : 0; }
const SNDFBLINE *SNDMIXI_line(int32_t k) { return k >= 0 && k < SNDFX_LINES ? &sndfb[k] : nullptr; }
int32_t SNDMIXI_graphoutputs() { return graph.validstructoutputs; }

void SFILTER_createSOURCE(SFILTERNODE *node) {
    std::memset(node, 0, sizeof(SOURCESTATE));
    node->process = sourceprocess;
}

void SFILTER_initSOURCE(SFILTERNODE *node, const float *buffer) {
    SOURCESTATE *s = reinterpret_cast<SOURCESTATE *>(node);
    s->at = buffer;
    // The whole bus is made available whatever the block size; without a buffer the source
    // delivers silence.
    s->left = buffer ? SNDFX_BUSFRAMES : 0;
}

int32_t SFILTER_connect(SFILTERNODE *from, SFILTERNODE *to, int32_t fromport, int32_t toport) {
    if (!from || !to || (fromport != 1 && fromport != 2) || (toport != 1 && toport != 2)) return -1;
    // Input 1 is the next link and input 2 is input2, so a graph node can be pulled by the same
    // code as a chain node. An occupied input is refused and both nodes stay unchanged.
    SFILTERNODE **input = toport == 1 ? &to->next : &to->input2;
    if (*input) return -1;
    *input = from;
    (fromport == 1 ? from->prev : from->output2) = to;
    // Both ports share one byte, the upstream's output in the low half: output 2 into input 1
    // gives 0x12.
    to->port = static_cast<uint8_t>(fromport | toport << 4);
    return 0;
}

int32_t SFILTER_disconnect(SFILTERNODE *from, SFILTERNODE *to, int32_t fromport, int32_t toport) {
    if (!from || !to || (fromport != 1 && fromport != 2) || (toport != 1 && toport != 2)) return -1;
    SFILTERNODE **input = toport == 1 ? &to->next : &to->input2;
    SFILTERNODE **output = fromport == 1 ? &from->prev : &from->output2;
    // Both ends must name each other, otherwise neither link is touched.
    if (*input != from || *output != to) return -1;
    *input = nullptr;
    *output = nullptr;
    return 0;
}

void SFILTER_cleanup(SFILTERNODE *node) {
    if (!node || node->cleanedup) return;
    // Marked before going upstream, so a module reached along two paths is restored once and a
    // loop would still end. Just the owned buffers are released; the node's memory remains the
    // caller's.
    node->cleanedup = 1;
    SFILTER_cleanup(node->next);
    SFILTER_cleanup(node->input2);
    if (node->restore) node->restore(node);
}
