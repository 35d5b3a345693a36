// mkfuzzcorpus <folder>: writes the seed corpus of every fuzz target into
// <folder>/<target>/, made with the data-file writers of tools/lib where the
// format has one, so that fuzzing starts from inputs the readers accept.
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/mem.h"
#include "core/refpack.h"
#include "fuzz/support/fuzzenv.h"
#include "platform/disc/disc.h"
#include "platform/memory/eemap.h"
#include "core/shape.h"
#include "tools/lib/mcsavewriter.h"
#include "tools/lib/animchannels.h"
#include "tools/lib/bigwriter.h"
#include "tools/lib/animlistwriter.h"
#include "tools/lib/camwriter.h"
#include "tools/lib/replayswriter.h"
#include "tools/lib/demoscripts.h"
#include "tools/lib/democlubs.h"
#include "tools/lib/popupwriter.h"
#include "tools/lib/scriptwriter.h"
#include "tools/lib/collidwriter.h"
#include "tools/lib/runwriter.h"
#include "tools/lib/chantwriter.h"
#include "tools/lib/demolighting.h"
#include "tools/lib/demosmoke.h"
#include "tools/lib/demorender.h"
#include "tools/lib/effectswriter.h"
#include "tools/lib/lightingwriter.h"
#include "tools/lib/fatwriter.h"
#include "tools/lib/scenewriter.h"
#include "tools/lib/crdwriter.h"
#include "tools/lib/sndbankwriter.h"
#include "tools/lib/zivozwriter.h"
#include "tools/lib/sndpatchwriter.h"
#include "tools/lib/demoanimlist.h"
#include "tools/lib/dbwriter.h"
#include "tools/lib/demofaces.h"
#include "tools/lib/demofeart.h"
#include "tools/lib/demofiesta.h"
#include "tools/lib/blywriter.h"
#include "tools/lib/demomotion.h"
#include "tools/lib/deltaqfastwriter.h"
#include "tools/lib/deltaqwriter.h"
#include "tools/lib/deltasingleqwriter.h"
#include "tools/lib/elfwriter.h"
#include "tools/lib/formwriter.h"
#include "tools/lib/fontwriter.h"
#include "tools/lib/isoimage.h"
#include "tools/lib/locwriter.h"
#include "tools/lib/motionwriter.h"
#include "tools/lib/positioningwriter.h"
#include "tools/lib/shapewriter.h"
#include "tools/lib/modelasset.h"
#include "tools/lib/moviewriter.h"
#include "tools/lib/sndstreamwriter.h"
#include "tools/lib/vivawriter.h"
#include "tools/lib/zvxaencoder.h"
#include "tools/lib/speechwriter.h"
#include "tools/lib/trmwriter.h"
#include "tools/lib/demoscreens.h"
#include "tools/lib/creditswriter.h"
#include "tools/lib/padscriptwriter.h"
#include "platform/gs/vu1/vu1.h"

namespace {

// Writes small input files, made by format writers or laid out byte by byte, into one folder per
// fuzz target. main sets the core library's memory up, stores the output folder in g_root and then
// runs the seed functions one after another. They build their inputs in local buffers and hand
// them to seed(), which creates the target's folder and writes the file. Inputs of several parts
// go through FUZZ_join first, in the order in which the target takes its parts. The functions
// share just g_root, read by seed(), and g_ok, which collects failures for the exit code.
std::string g_root;
// Cleared on a failure and not set again, so one failed seed turns the exit code to 1 while the
// remaining targets are still written. Several functions guard a seed with "if (..._build(...))
// seed(...)"; there a refused build leaves the seed out and this flag as it was.
bool g_ok = true;

// The closing zero of a literal is not part of the result: bytes("a") is one byte. A literal with
// a zero inside ends at that zero, because it becomes a std::string first; inputs that need zeros
// add them with push_back, as varparseseeds does between arguments.
FuzzBytes bytes(const std::string &text) { return FuzzBytes(text.begin(), text.end()); }

// Repeatable noise: the same length and seed give the same bytes on every run, so the corpus does
// not change between runs. A shorter block of the same seed is the start of a longer one, which
// memcardseeds uses: pattern(2499, 11) is pattern(2500, 11) without its last byte.
FuzzBytes pattern(size_t n, uint32_t seed) {
    FuzzBytes b(n);
    // The added 1 keeps seed 0 from starting at zero. With seed 0, x is 1, the first step makes it
    // 0x41C67EA6, and the first byte is 0xC6.
    uint32_t x = seed * 2654435761u + 1;
    for (size_t i = 0; i < n; i++) {
        x = x * 1103515245u + 12345u;
        // The byte comes from bits 16 to 23, since the low bits of a generator modulo 2^32 repeat
        // after very few steps: the lowest bit merely alternates.
        b[i] = static_cast<uint8_t>(x >> 16);
    }
    return b;
}

// Each 16-bit unit goes out low byte first, whatever the host's byte order, so 'A' becomes 41 00
// and the mark, when asked for, FF FE. No terminator is added, and a character beyond 16 bits
// passes through as the two units the literal already holds.
FuzzBytes utf16(const std::u16string &text, bool bom) {
    FuzzBytes out;
    auto put = [&](char16_t u) {
        out.push_back(static_cast<uint8_t>(u));
        out.push_back(static_cast<uint8_t>(u >> 8));
    };
    if (bom) put(0xFEFF);
    for (char16_t u : text) put(u);
    return out;
}

// Two passes over the same data: the first call, with no output, gives the room to allocate, the
// second writes the block and returns the length that is kept. The second result must not be
// larger than the first, or the writing would run past the buffer. main has to set the library's
// memory up before this is called.
FuzzBytes packed(const FuzzBytes &data) {
    int32_t n = static_cast<int32_t>(data.size());
    FuzzBytes out(static_cast<size_t>(REF_encode(data.data(), n, nullptr)));
    out.resize(static_cast<size_t>(REF_encode(data.data(), n, out.data())));
    return out;
}

// Makes one level only, so a parent has to exist before its child; cdvdseeds lists its folders in
// that order. An existing path counts as success, which lets the tool run again over an old
// corpus. mkdir reports EEXIST for a plain file of that name too; then it is the write into it
// that fails.
bool makefolder(const std::string &path) {
    if (mkdir(path.c_str(), 0777) == 0 || errno == EEXIST) return true;
    std::fprintf(stderr, "mkfuzzcorpus: cannot make %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
}

// The folder is made on demand at each call, so a target needs no registration beyond its first
// seed. Names have to differ within one target, because the name is the file name. A failure is
// printed and recorded in g_ok but not returned: callers carry on with their next seed.
void seed(const char *target, const std::string &name, const FuzzBytes &input) {
    std::string folder = g_root + "/" + target;
    if (!makefolder(folder) || !FUZZ_writefile(folder + "/" + name, input)) {
        std::fprintf(stderr, "mkfuzzcorpus: cannot write %s/%s\n", folder.c_str(), name.c_str());
        g_ok = false;
    }
}

// The names in the script are chosen for the scene target, whose resolver gives memory for "buf"
// and null for any other name. Whatever is bound to "buf" therefore changes when the target flips
// the buffer's first byte between loading and updating. The vfsdir seed at the end lists a0.big to
// a2.big because that target writes the parts after the directory under just those names, in
// order.
void sceneseeds() {
    seed("scene", "demo", DEMORENDER_scene());
    SCENESCRIPT sc;
    sc.groups = 2;
    SCENESLOT s;
    s.name = "abc";
    s.enable = "buf";
    s.kValue = "buf";
    s.texSets.push_back({"kit", {{"t%d.fsh", {"buf"}}}, {{0x41424344u, "buf"}}});
    SCENEMODEL m;
    m.group = 1;
    m.format = "m%02d.ord";
    m.vars = {"buf"};
    m.switches = {{"geo", "buf"}};
    m.requests = {{"var", "buf"}};
    m.enable = "buf";
    m.lightSet = true;
    m.lightA = m.lightB = m.lightWeight = "buf";
    s.models = {m};
    sc.slots = {s};
    // "nothing" is a name the scene target's resolver does not know, so this update entry is bound
    // to null there.
    sc.updates = SCENEWRITER_updates({"nothing"}, 1);
    sc.extras = {"buf", "0", "-1"};
    seed("scene", "every-record", SCENEWRITER_build(sc));
    // One slot named by two update entries: refused.
    sc.updates.push_back({"", 0});
    // Built from the same description after "every-record" was written, so the two seeds differ by
    // the one added update entry. For a script the loader refuses, the target compares the image
    // with its input byte for byte.
    seed("scene", "slot-named-twice", SCENEWRITER_build(sc));
    // The directory, then its archives: a plain one and a packed one.
    seed("vfsdir", "demo",
         FUZZ_join({FATWRITER_build({{"a0.big", 1, 0, 0}, {"a1.big", 1, 1, 1}, {"a2.big", 0, 0, 0}}),
                    FATWRITER_archive({{"x.txt", bytes("x")}, {"y.txt", bytes("yy")}}, false),
                    FATWRITER_archive({{"z.txt", bytes(std::string(500, 'z'))}}, true),
                    FATWRITER_archive({{"w.txt", bytes("w")}}, false)}));
}

// Fills two targets: chantlists with three binary lists and tracklist with texts. The texts vary
// the layout as well as the content: FILE, TITLE and LABEL stand on lines of their own or share
// one, and the second text has no [END].
void chantseeds() {
    seed("chantlists", "list", CHANTWRITER_offsets({0, 4096, 9000}));
    seed("chantlists", "anthems", CHANTWRITER_groups({{1318, {0, 100}}, {1335, {200}}}));
    seed("chantlists", "announcer", CHANTWRITER_groups({{0, {0}}, {3, {10, 20}}, {9, {1}}}));
    seed("tracklist", "two", bytes("[ENGLAND]\nFILE a.str\nTITLE 1\nLABEL 2\n[FRANCE]\nFILE b.str LABEL 3\n[END]\n"));
    // Three file names for the reader to tell apart: one that steps to the parent folder, one with
    // a drive letter, and a plain one with an underscore.
    seed("tracklist", "unsafe", bytes("[ENG]\nFILE ..\\x.str LABEL 1\nFILE c:y.str LABEL 1\nFILE ok_name.str LABEL 1\n"));
}

void crowdseeds() {
    CRDDESC d;
    d.low = 100;
    d.high = 300;
    d.fall = 10;
    d.rise = 20;
    d.events[0] = {1, 2, 200, 400, 50 << 16, 0x10000};
    CRDTRACKDESC t;
    t.patch = 0;
    for (int32_t i = 0; i < 512; i++) {
        // The 512 volume points climb in steps of four from 0 to 511 / 4 = 127, the largest value
        // an int8_t holds. A longer track or a smaller divisor would wrap into negative volumes.
        // The pitch stays at 64 throughout.
        t.volume.push_back(static_cast<int8_t>(i / 4));
        t.pitch.push_back(64);
    }
    d.tracks = {t};
    seed("crowd", "onetrack", CRDWRITER_build(d));
    // The second track is a copy of the first with another patch number, so both share one volume
    // and pitch curve. The "rain" image further down is built from this two-track description as
    // well.
    d.tracks.push_back(t);
    d.tracks[1].patch = 1;
    seed("crowd", "twotracks", CRDWRITER_build(d));
    // The events' index after two bytes of catalogue size, and a rain image.
    const CRDSEQUENCES seqs = CRDWRITER_sequences({{}, {{1, 2, 3}, {4, 5}}, {{6}}});
    // The catalogue's size goes first as a 16-bit number, low byte first, and only the index
    // follows; the catalogue itself is not part of the input. A size of 300 would be stored as 2C
    // 01.
    FuzzBytes index = {static_cast<uint8_t>(seqs.catalogue.size()), static_cast<uint8_t>(seqs.catalogue.size() >> 8)};
    index.insert(index.end(), seqs.index.begin(), seqs.index.end());
    seed("crowdidx", "index", index);
    // Two zero bytes take the place of the catalogue size, so that the crowd image starts at
    // offset 2, where the index starts in the other seed.
    FuzzBytes rain = {0, 0};
    const std::vector<uint8_t> crd = CRDWRITER_build(d);
    rain.insert(rain.end(), crd.begin(), crd.end());
    seed("crowdidx", "rain", rain);
}

// A bank gives two files, an index and an archive, which travel as two parts. The index alone is a
// seed too, so the target also meets a bank whose archive part is absent. The same files variable
// is filled again for the empty bank, so the first two seeds have to be written before that build.
void speechbankseeds() {
    SPEECHBANK bank;
    bank.language = 1;
    bank.phrases = {{0, 0, {SPEECHCLIP(3, 1), SPEECHCLIP(40, 2)}}, {5, 5, {SPEECHCLIP(20, 3)}}, {9, 3, {SPEECHCLIP(7, 4)}}};
    bank.teams = {{1318, {SPEECHCLIP(5, 1), SPEECHCLIP(6, 1), SPEECHCLIP(7, 1)}}};
    bank.players = {{20001, {SPEECHCLIP(5, 1), SPEECHCLIP(9, 1)}}, {20002, {SPEECHCLIP(2, 1), SPEECHCLIP(3, 1)}}};
    SPEECHFILES files;
    if (!SPEECHWRITER_build(bank, files)) {
        std::fprintf(stderr, "mkfuzzcorpus: cannot build the speech bank\n");
        g_ok = false;
        return;
    }
    seed("speechbank", "bank", FUZZ_join({files.inf, files.big}));
    seed("speechbank", "index-only", files.inf);
    SPEECHBANK empty;
    if (SPEECHWRITER_build(empty, files)) seed("speechbank", "empty", FUZZ_join({files.inf, files.big}));
}

// Six inputs of different character, stored in packed form as packed0 to packed5: nothing, one
// byte, repetitive text, zeros, noise and a mixture. The number is the place in the list, so an
// input inserted in the middle renames the seeds after it.
void refpackseeds() {
    std::string text;
    for (int i = 0; i < 30; i++) text += "The quick brown fox jumps over the lazy dog " + std::to_string(i) + ".\n";
    FuzzBytes mixed = pattern(3000, 1);
    FuzzBytes run(70000, 'x');
    mixed.insert(mixed.end(), run.begin(), run.end());
    FuzzBytes tail = pattern(20000, 2);
    mixed.insert(mixed.end(), tail.begin(), tail.end());
    // The mixture is 3000 bytes of noise, 70000 equal bytes, 20000 bytes of other noise and then
    // the first 5000 of those again. The repeated piece starts at 93000 and its original at 73000,
    // so a match has to reach 20000 bytes back.
    mixed.insert(mixed.end(), tail.begin(), tail.begin() + 5000);  // a copy from far back
    const FuzzBytes inputs[] = {{}, bytes("a"), bytes(text), FuzzBytes(5000, 0), pattern(3000, 3), mixed};
    int n = 0;
    for (const FuzzBytes &in : inputs) seed("refpack", "packed" + std::to_string(n++), packed(in));
}

// Three patches come whole from writer functions; "sample" is put together here call by call. Its
// tags are written in the order of the calls, and finish() comes last because it hands out the
// finished bytes.
void sndpatchseeds() {
    SNDPATCHWRITER sample;
    sample.tag(132, 48000, 2).tag(133, 336).tag(134, 0).tag(135, 336).tag(12, 20).addressword(0x6000);
    sample.data(20, FuzzBytes(300, 7)).pad(3).bare();
    seed("sndpatch", "splits", SNDPW_splitpatch());
    seed("sndpatch", "envlfo", SNDPW_envlfopatch());
    seed("sndpatch", "stereo", SNDPW_stereopatch());
    seed("sndpatch", "sample", sample.finish());
}

// Speech streams and effect descriptions from their writer.
void speechfxseeds() {
    // Three frames of four subframes whose fields vary with the subframe number, so that different
    // values meet in one stream: lag runs 0, 10, 20, 30, the gain index 5 to 8, grid alternates
    // between 0 and 1, and longtail is set in subframe 2.
    std::vector<zivoz::Frame> frames;
    for (uint32_t f = 0; f < 3; f++) {
        zivoz::Frame fr = zivoz::silentframe(f == 0 ? 20 : 40);
        for (uint32_t s = 0; s < 4; s++) {
            zivoz::Subframe &x = fr.sub[s];
            x.lag = 10 * s;
            x.ltpgain = 7;
            x.gainindex = 5 + s;
            x.grid = s & 1;
            // False just for subframes 1 to 3 of the first frame, so the stream holds both
            // settings, and both within one frame.
            x.sparse = f != 0 || s == 0;
            // Eleven pulses, at 0, 5, 10 and so on up to 50. In the first frame their values run
            // -5, 0, 5, -1, 4, -2, 3, -3, 2, -4, 1: since 5 and 11 have no common factor, each
            // amplitude from -5 to 5 turns up once. The later frames use 2 throughout.
            for (int32_t j = 0; j < 54; j += 5) x.pulses[j] = f == 0 ? static_cast<int32_t>(j % 11) - 5 : 2;
            x.longtail = s == 2;
        }
        frames.push_back(fr);
    }
    const zivoz::Header h = {4, 2, 20};
    // One byte of value 12, not twelve bytes: the round brackets mean count and value. With braces
    // it would be two bytes, 1 and 12. The whole stream is appended behind it.
    FuzzBytes oneshot(1, 12);
    const std::vector<uint8_t> whole = zivoz::stream(h, frames);
    oneshot.insert(oneshot.end(), whole.begin(), whole.end());
    seed("sndzivoz", "oneshot", oneshot);
    // The first part is the complete one-shot input, and the same three frames follow again as two
    // packets: frames 0 and 1 in the one made with true, frame 2 in the other.
    seed("sndzivoz", "packets",
         FUZZ_join({oneshot, zivoz::packet(true, h, {frames[0], frames[1]}), zivoz::packet(false, h, {frames[2]})}));
    // The target's input is a channel count and then the effect description. The count is not
    // derived from the description, so a new description needs a fitting count from its caller.
    const auto withchannels = [](uint8_t channels, const std::vector<uint8_t> &d) {
        FuzzBytes b(1, channels);
        b.insert(b.end(), d.begin(), d.end());
        return b;
    };
    seed("sndfxdesc", "default", withchannels(2, fxdesc::fxdefault()));
    seed("sndfxdesc", "branches",
         withchannels(6, fxdesc::reverb({{20, 64, 0}}, {{31, 64, 30}, {7, 40, 90}}, {{45, 70, 10}}, 240)));
    // Six configurations, of which 0 and 1 are filled and the others stay empty. In a connection
    // the first two numbers are places in the module list, so inserting a module in the middle
    // means renumbering.
    std::array<fxdesc::Config, 6> g;
    g[1].modules = {{0, 0, {}},           {9, 0, {}},         {9, 0, {}},          {2, 0, {4000, 0, 0}},
                    {7, 0, {100, 50, 0}}, {8, 1, {}},         {5, 0, {1000, 100, 256}}, {4, 0, {500, 5000, 0}},
                    {3, 0, {200, 0, 0}},  {1, 2, {3000, 256, 0}}};
    // Ten connections over modules 0 to 9, with a fork at 1 and at 2 and a join at 5. Where a
    // first number comes back, the third goes up to 2, as in {2, 4, 2, 1}; where a second number
    // comes back, the fourth does, as in {4, 5, 1, 2}.
    g[1].connections = {{0, 1, 1, 1}, {1, 2, 1, 1}, {2, 3, 1, 1}, {2, 4, 2, 1}, {3, 5, 1, 1},
                        {4, 5, 1, 2}, {1, 6, 2, 1}, {6, 7, 1, 1}, {7, 8, 1, 1}, {8, 9, 1, 1}};
    g[0].modules = {{0, 0, {}}, {6, 1, {300, 0, 0}}};
    g[0].connections = {{0, 1, 1, 1}};
    seed("sndfxdesc", "graph", withchannels(4, fxdesc::graph(g)));
}

// Two banks built by hand, versions 5 and 4, one made from the sound list of the writer library,
// and two note sequences for the sndmidi target.
void sndbankseeds() {
    SNDBANKWRITER v5(5);
    SNDPATCHWRITER hw;
    // Storing the sample and describing it happen in one expression: sramdata() takes the bytes
    // into the bank and returns the value that tag 136 carries. The patch must therefore be given
    // to the same bank writer that stored its sample. Tag 133 and the data keep one ratio in both
    // hand-made patches, 112 to 64 bytes here and 56 to 32 bytes below; change them together.
    hw.tag(132, 22050, 2).tag(133, 28 * 4, 4).tag(140, 8, 2).tag(136, static_cast<int32_t>(v5.sramdata(FuzzBytes(64, 1))), 4);
    hw.addressword(0);
    v5.patch(hw.finish());
    // An entry without any bytes between two filled ones, so the bank's list of patches has a gap.
    v5.patch({});
    SNDPATCHWRITER iop;
    iop.tag(132, 22050, 2).tag(133, 28 * 2, 4).tag(140, 0x100, 2).tag(136, static_cast<int32_t>(v5.iopdata(FuzzBytes(32, 2))), 4);
    iop.addressword(0);
    v5.patch(iop.finish());
    v5.patch(SNDPW_splitpatch());
    seed("sndbank", "version5", v5.finish());
    SNDBANKWRITER v4(4);
    v4.word16(0x12345678);
    v4.patch(SNDPW_envlfopatch());
    seed("sndbank", "version4", v4.finish());
    seed("sndbank", "sounds", SNDBW_bank(SNDBW_matchsounds()));

    // The calls append events in playing order, so their order is the file's order: the loop start
    // comes before the note and the loop end after its release, and end() closes the sequence
    // before finish() hands it out.
    SNDMIDIWRITER md(SNDMIDIWRITER::MD);
    md.program(0, 0, 1).controller(0, 0, 7, 90).controller(0, 0, 10, 30).loopstart(0);
    md.noteon(4, 0, 60, 100).bend(2, 0, 0x2100).noteoff(1, 0, 60).loopend(0, 2).meta(0).end();
    seed("sndmidi", "md", md.finish());
    SNDMIDIWRITER midx(SNDMIDIWRITER::MIDX);
    midx.noteon(0, 9, 38, 120).noteon(3, 1, 64, 80).noteoff(5, 1, 64).end();
    seed("sndmidi", "midx", midx.finish());
}

// Event-module images: a system routing two events and a global into a
// bank of every component type, and a bank of a player with its inputs.
void aemsseeds() {
    // Events name parameters and triggers by their place in these two lists: event a takes
    // parameters 0 and 1 and trigger 0, event b parameter 2 and trigger 1. The global refers to
    // parameter 1, which a uses too. Reordering either list changes what the events mean.
    VIVASYSTEM sys;
    sys.params = {{0, 100, 3, 1, 1}, {-50, 50, 3, 1, 2}, {0, 2, 4, 1, 2}};
    sys.triggers = {{0, 0, 3, 1, 0}, {0, 0, 4, 1, 0}};
    VIVAEVENT a, b;
    a.params = {{0, 1}};
    a.begin = {0};
    a.end = {0};
    b.params = {{2}};
    b.begin = {1};
    sys.events = {a, b};
    sys.globals = {{1}};
    // Built once and used as the first part of both seeds, so the two banks are read against the
    // same events and globals.
    const FuzzBytes system = sys.finish();

    // Components are numbered 0 to 16 in the order they are added, and connect() names its target
    // by that number, here a component added later. Component 4 is fed by both 1 and 2, hence the
    // different last numbers 0 and 1. Inserting a component means renumbering the connections
    // behind it.
    VIVABANKWRITER every(7, 3);
    VIVAMODULE &m = every.module(1);
    m.maxinstances = 2;
    m.mode = 0;
    m.add(0, 2, 0).connect(0, 3, 0);
    m.add(1, 1, 0).connect(0, 4, 0).connect(0, 5, 0);
    m.add(2, 1, 0).connect(0, 4, 1).connect(0, 6, 0);
    m.add(3, 6, 1).points({{30, 100}, {30, 50}, {30, 0}}).i16(18, 3);
    m.add(4, 11, 2).i32(12, 2).i32(16, 1000).connect(0, 7, 0);
    m.add(5, 17, 1).data(12, {0, 0, 10, 0, 20, 0}).i16(16, 3).i16(18, 0).i16(20, 100);
    m.add(6, 8, 1).i32(12, 1).i32(16, 4).u8(24, 2);
    m.add(7, 22, 1).connect(0, 8, 0);
    m.add(8, 19, 2).i32(12, 50);
    m.add(9, 20, 0).i32(12, 3).connect(0, 10, 0);
    m.add(10, 9, 3);
    m.add(11, 10, 2).i32(12, 3);
    m.add(12, 25, 2).i32(12, 2).data(16, {1, 0, 2, 0});
    m.add(13, 31, 3);
    m.add(14, 21, 2).i16(12, 3);
    m.add(15, 29, 2).i32(12, 2).i32(16, 1);
    m.add(16, 28, 1);
    every.tableentry(1, 2, 3);
    seed("sndaems", "every-type", FUZZ_join({system, every.finish()}));

    VIVABANKWRITER play(9, 4);
    VIVAMODULE &p = play.module(1);
    // Ties the module to event 1, the second one of the shared system. Component 3 is fed on three
    // different inputs: 7 from component 1, and 0 and 1 both from component 2.
    p.event = 1;
    p.add(0, 2, 0);
    p.add(1, 1, 0).connect(0, 3, 7);
    p.add(2, 20, 0).i32(12, 4096).connect(0, 3, 0).connect(0, 3, 1);
    p.add(3, 4, 11).sounds({0x4001, 0xC000, 0x8000, 5});
    play.stream({100, 20, 1, 0, 64});
    // The third part is four plain bytes, written as a braced list that becomes a byte block; the
    // "every-type" seed does without this part.
    seed("sndaems", "player", FUZZ_join({system, play.finish(), {1, 2, 3, 4}}));
}

// Feeds three targets: sndstrm with data chunks alone, sndstrmplay with whole streams and
// sndunpack with single blocks under a small head. The first two headers state 64 and 84 samples,
// and the sine waves beside them have just those lengths.
void soundstreamseeds() {
    SNDSTREAMWRITER w;
    w.header({48000, 2, 8, 64});
    w.data({SNDSW_sine(64, 440, 48000, 8000), SNDSW_sine(64, 660, 48000, 8000)});
    SNDSTREAMWRITER x;
    x.header({48000, 1, 10, 84});
    x.data({SNDSW_sine(84, 440, 48000, 8000)});
    // The data chunks alone, after the format and channel bytes.
    auto datachunk = [](const std::vector<uint8_t> &image, uint8_t format, uint8_t channels) {
        // The header chunk states its own size in bytes 4 to 7, low byte first, and what follows
        // it is kept. The cast of the last byte matters: shifted by 24 as a plain int, a value of
        // 0x80 or more would not fit. The image must hold at least eight bytes and the size it
        // states.
        const uint32_t headsize = image[4] | image[5] << 8 | image[6] << 16 | uint32_t(image[7]) << 24;
        FuzzBytes b = {format, channels};
        b.insert(b.end(), image.begin() + headsize, image.end());
        return b;
    };
    seed("sndstrm", "pcm-stereo", datachunk(w.bytes(), 0, 2));
    seed("sndstrm", "zvxa-mono", datachunk(x.bytes(), 1, 1));
    // Whole streams for the channel: two sounds back to back, a ZVXA one,
    // and a sound cut inside a data chunk before a good one.
    SNDSTREAMWRITER a, b;
    a.sound({48000, 2, 8}, {SNDSW_sine(900, 440, 48000, 8000), SNDSW_sine(900, 660, 48000, 8000)}, 300);
    b.sound({22050, 1, 10}, {SNDSW_sine(600, 330, 22050, 8000)}, 140);
    seed("sndstrmplay", "two-sounds", FUZZ_join({a.bytes(), a.bytes()}));
    seed("sndstrmplay", "zvxa", b.bytes());
    // A header with a sample rate of 0, then data and a regular end. A valid stream follows it, so
    // the target goes from a sound with no rate to a playable one.
    SNDSTREAMWRITER norate;
    norate.header({0, 1, 8, 300}).data({SNDSW_sine(300, 440, 48000, 8000)}).end();
    seed("sndstrmplay", "no-rate-then-zvxa", FUZZ_join({norate.bytes(), b.bytes()}));
    // Half of the first stream's bytes and five more, so that the cut does not depend on a chunk
    // border; the complete second stream is joined behind it.
    seed("sndstrmplay", "cut", FUZZ_join({FuzzBytes(a.bytes().begin(), a.bytes().begin() + a.bytes().size() / 2 + 5), b.bytes()}));
    const std::vector<int16_t> sine = SNDSW_sine(300, 440, 48000, 12000);
    const std::vector<uint8_t> xa = ZVXA_encode(sine.data(), sine.size());
    // Lays out a 12-byte head before the samples: the format at 0, then the length, loop start and
    // loop end as three bytes each, low byte first, at 1, 4 and 7. Byte 10 stays 0 and byte 11 is
    // 40. For the length 300, bytes 1 to 3 are 2C 01 00.
    auto unpack = [](uint8_t format, uint32_t length, uint32_t ls, uint32_t le, const std::vector<uint8_t> &d) {
        FuzzBytes b(12, 0);
        b[0] = format;
        for (int32_t i = 0; i < 3; i++) {
            b[1 + i] = static_cast<uint8_t>(length >> (8 * i));
            // Both loop positions are stored 8 higher than they are passed: 100 becomes 108 (6C 00
            // 00) and 299 becomes 307 (33 01 00). Passing 0 for both, as the one-shot seed does,
            // stores 8 twice, a loop of no length.
            b[4 + i] = static_cast<uint8_t>((ls + 8) >> (8 * i));
            b[7 + i] = static_cast<uint8_t>((le + 8) >> (8 * i));
        }
        b[11] = 40;
        b.insert(b.end(), d.begin(), d.end());
        return b;
    };
    std::vector<uint8_t> pcm;
    // Samples become bytes low byte first, independent of the host. The masks matter for negative
    // values: -2 gives FE FF.
    for (int16_t v : sine) {
        pcm.push_back(static_cast<uint8_t>(v & 0xFF));
        pcm.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    }
    seed("sndunpack", "pcm-loop", unpack(0, 300, 100, 299, pcm));
    seed("sndunpack", "zvxa-loop", unpack(1, 300, 15, 299, xa));
    seed("sndunpack", "zvxa-oneshot", unpack(1, 300, 0, 0, xa));
}

void bigseeds() {
    // A plain text, a member already packed and lying in a folder, one without any bytes, and a
    // short last one behind the empty one. Three tiny archives per form come from the same
    // options, with this list, a single member, or none.
    std::vector<BIGMEMBER> members = {{"a.txt", bytes("hello, archive\n")},
                                      {"DATA/b.bin", packed(bytes(std::string(400, 'b') + "end"))},
                                      {"empty", {}},
                                      {"c.ini", bytes("C=3\n")}};
    // The name is null for the digit forms, which are then called after their digit: digit 3 gives
    // big3, big3-one and big3-none.
    struct Form {
        const char *name;
        BIGWRITEROPTIONS options;
    };
    std::vector<Form> forms = {{"bigf", {}},
                               {"compact", {BIGFORM_COMPACT, 4, false, 'L', 0, 0}},
                               {"bigf-trailer", {BIGFORM_BIGF, 4, true, 'L', 231, 0x12345678}}};
    // Digits 1 to 8, each with its digit also used as the two last option values. Digit 5 is the
    // one that sets the flag "bigf-trailer" sets too, so one digit form has it as well.
    for (int d = 1; d <= 8; d++)
        forms.push_back({nullptr, {BIGFORM_DIGIT, d, d == 5, 'v', d, static_cast<uint32_t>(d)}});
    for (const Form &f : forms) {
        std::string name = f.name ? f.name : "big" + std::to_string(f.options.digit);
        // The same buffer takes all three builds of a form, so a seed has to be written before the
        // next build starts. A form too narrow for the members makes its build fail; that is
        // expected here and leaves out just that seed, without touching g_ok.
        FuzzBytes out;
        if (BIGWRITER_build(members, f.options, out)) seed("big", name, out);
        // With a single tiny member the narrow digit forms fit too.
        if (BIGWRITER_build({{"x", bytes("xy")}}, f.options, out)) seed("big", name + "-one", out);
        if (BIGWRITER_build({}, f.options, out)) seed("big", name + "-none", out);
    }
}

// Two archives stand for two groups of files: the first part is the stage group, the second the
// other one. The packed seed compresses the whole stage archive, whose member b.ini is packed
// already, so there are two layers to undo. The last seed damages a copy and leaves the original
// archive as it is.
void fsseeds() {
    std::vector<BIGMEMBER> stage = {{"worst.bin", FuzzBytes(3000, 0)},
                                    {"c.ini", bytes("C=3\n")},
                                    {"b.ini", packed(bytes(std::string(300, 'b')))}};
    std::vector<BIGMEMBER> misc = {{"a.ini", bytes("A=1\n")}, {"miscdata.txt", bytes("note\n")}};
    FuzzBytes archive, other;
    if (!BIGWRITER_build(stage, BIGWRITEROPTIONS{}, archive) || !BIGWRITER_build(misc, BIGWRITEROPTIONS{}, other)) {
        g_ok = false;
        return;
    }
    seed("fs", "plain", FUZZ_join({archive, other}));
    seed("fs", "packed", FUZZ_join({packed(archive), other}));
    seed("fs", "stage-only", archive);
    // The stage group's last member claims more bytes than the file holds.
    FuzzBytes far = archive;
    // The place is counted from the archive's layout: 16 bytes of header, 18 for worst.bin's entry
    // (offset, size and ten bytes of name with its zero), 14 for c.ini's, then 4 to step over
    // b.ini's offset. That is byte 52, the first and highest of a big-endian size, which then
    // claims more than two billion bytes. Renaming or reordering the stage members moves it.
    far[16 + 18 + 14 + 4] = 0x7F;  // the high byte of b.ini's size
    seed("fs", "member-past-end", FUZZ_join({far, other}));
}

// A disc image of a folder tree, cut after its last sector that is not zero.
bool discimage(const std::string &tree, FuzzBytes &out) {
    // The image is written beside the tree and not into it, so it cannot become part of its own
    // content. It is deleted again once it has been read.
    std::string image = tree + ".iso";
    if (!ISOIMAGE_make(tree.c_str(), image.c_str())) return false;
    FILE *f = std::fopen(image.c_str(), "rb");
    if (!f) return false;
    out.clear();
    uint8_t chunk[DISC_SECTOR];
    size_t n, keep = 0;
    // Reads one sector at a time, so the length before the chunk plus one sector is the end of the
    // sector just read. With a non-zero byte in sector 200, counted from 0, keep becomes 201
    // sectors, and zero sectors after it leave keep alone.
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        out.insert(out.end(), chunk, chunk + n);
        for (size_t i = 0; i < n; i++)
            if (chunk[i]) keep = out.size() - n + DISC_SECTOR;
    }
    std::fclose(f);
    std::remove(image.c_str());
    // At least 18 sectors stay, because an ISO 9660 disc has its volume descriptors from sector 16
    // on. The outer min keeps resize() from lengthening the image: a short last chunk can put keep
    // beyond the end, and an image may have fewer than 18 sectors.
    out.resize(std::min(out.size(), std::max<size_t>(keep, 18 * DISC_SECTOR)));
    return true;
}

// Builds a small folder tree on disk, has it turned into a disc image and seeds that image alone
// and behind several option texts. Without an image there is nothing to seed, so the function
// reports it, clears g_ok and returns.
void cdvdseeds() {
    std::string tree = FUZZ_folder() + "/disc";
    // Parents stand before their children, as makefolder() makes one level at a time; the empty
    // first entry is the tree's own folder. /A/B/C/D gives a file five levels down from the root,
    // counting the file.
    const std::vector<std::string> folders = {"", "/QURODEMO", "/QURODEMO/DATA", "/QURODEMO/DATA/BEDATA", "/A",
                                              "/A/B", "/A/B/C", "/A/B/C/D"};
    for (const std::string &d : folders)
        if (!makefolder(tree + d)) g_ok = false;
    FUZZ_writefile(tree + "/QURODEMO/SOCCER.INI", bytes("GAME_SPEED=60\n"));
    // Three whole sectors and 100 bytes, so the file ends inside its fourth sector; ONE.DAT below
    // fills exactly one.
    FUZZ_writefile(tree + "/QURODEMO/DATA/BEDATA/X.BIG", pattern(3 * DISC_SECTOR + 100, 5));
    FUZZ_writefile(tree + "/ONE.DAT", pattern(DISC_SECTOR, 6));
    FUZZ_writefile(tree + "/NOTES", bytes("five\n"));
    FUZZ_writefile(tree + "/A/B/C/D/DEEP.TXT", bytes("deep\n"));
    FuzzBytes image;
    if (!discimage(tree, image)) {
        std::fprintf(stderr, "mkfuzzcorpus: no disc image (is xorriso installed?)\n");
        g_ok = false;
        return;
    }
    seed("cdvd", "disc", image);
    // The first text becomes a part before the image, a number and a folder name with a space
    // between; the second completes the seed's name, as in disc-root-60. The last one has nothing
    // after its space, which leaves the folder name empty.
    const char *const options[][2] = {{"256 QURODEMO", "root"}, {"60 QURODEMO", "root-60"}, {"16 A", "short-names"},
                                      {"0 ", "no-names"}};
    for (const auto &o : options) seed("cdvd", std::string("disc-") + o[1], FUZZ_join({bytes(o[0]), image}));
}

// Three tables: one block without ids, an indexed one with two blocks and the second chosen as
// current, and one with nothing in it. The number in the seed's name goes up only when a table
// could be built.
void localeseeds() {
    LOCTABLE plain;
    plain.blocks = {{u"LOADING", u"Please wait", u""}};
    LOCTABLE indexed;
    indexed.indexed = true;
    indexed.ids = {54, 6397, 8311};
    // The second block has two texts for the three ids, so the last id has no text in the current
    // block. The doubled backslash puts a backslash and an n into the text, not a line break.
    indexed.blocks = {{u"LOADING", u"Please wait", u"Soccer\\nSave"}, {u"CHARGEMENT", u"Patientez"}};
    indexed.current = 1;
    LOCTABLE none;
    int n = 0;
    for (const LOCTABLE *t : {&plain, &indexed, &none}) {
        FuzzBytes out;
        if (LOCWRITER_build(*t, out)) seed("locale", "table" + std::to_string(n++), out);
    }
}

void ustrseeds() {
    // The ustr target passes a format to the formatter only when it has at most 12 percent signs;
    // the fullest one here has nine, so each of them gets that far. The precision and width of 127
    // are the largest field the target makes room for. The second text is for the substitution of
    // %1 and %2, which the target runs on every input.
    const std::u16string formats[] = {
        u"%d %s %5.2f %x %-8u%n %c %S %p", u"Score: %1 - %2", u"%+05d|%#o|%#X|% i|%-+7d", u"%*.*f %e %G %.0f %%",
        u"%.127f %127d %C %P", u"\u00e9t\u00e9 %s \u4e2d",
    };
    int n = 0;
    // Written without a byte order mark, since the target takes the input's units directly as the
    // format and the mark would be its first character.
    for (const std::u16string &f : formats) seed("ustr", "format" + std::to_string(n++), utf16(f, false));
}

// The parts are the configuration text, the arguments and a prefix, in that order; leaving the
// first one empty, as "args-prefix" does, still keeps the others in their places. The text mixes
// the spellings a reader meets: comments, spaces around the sign, quotes, hexadecimal, a negative
// number, calls, and an empty section name.
void varparseseeds() {
    const char ini[] =
        "// Start-up configuration\n"
        "GAME_SPEED=60\n"
        "DEMO_MODE = 1 // demo\n"
        "[VIDEO]\n"
        "WIDTH=640\n"
        "RATE=59.94\n"
        "MASK=0x1F\n"
        "NAME=\"Soccer Demo\"\n"
        "NEG=-5\n"
        "RUN=CALL(1,2)\n"
        "KEY:CALL=5\n"
        "[]\n"
        "HOME_TEAMS=12\n";
    FuzzBytes args = bytes("-GAME_SPEED=30");
    // Arguments are separated by a zero byte, which goes in before each further one; the last has
    // none after it. The zero is pushed by hand because bytes() would end a literal there.
    for (const char *a : {"-h", "DEMO_MODE=0", "-MEMCARD_NAME=CARD", "-X=CALL(7)"}) {
        args.push_back(0);
        FuzzBytes b = bytes(a);
        args.insert(args.end(), b.begin(), b.end());
    }
    seed("varparse", "ini", bytes(ini));
    seed("varparse", "ini-args", FUZZ_join({bytes(ini), args}));
    seed("varparse", "args-prefix", FUZZ_join({{}, args, bytes("QURO")}));
    seed("varparse", "curve", bytes("C=interpolation=1 numpoints=2 scalars=[1 2] data=[0 1]\n"));
}

void unidataseeds() {
    // Lines without a leading tab name an entry, those with one give it a field. The irregular
    // cases are deliberate: trailing tabs after a name, quotes around a key or a value, a field
    // after a blank line, an entry without fields, and the name Reds used twice.
    const std::u16string clubs =
        u"Reds\t\t\r\n"
        u"\tClubNickname\t\"The Reds\"\r\n"
        u"\t\"Stadium Capacity\"\t45000\r\n"
        u"\tRank in League\t-\r\n"
        u"\tDateClubestablished\t03/05/1892\r\n"
        u"\tAverageAge\t26.5\r\n"
        u"\tBalance\t-5\r\n"
        u"\r\n"
        u"\tOrphan\t1\r\n"
        u"Blues\r\n"
        u"\tClubNickname\tThe Blues\r\n"
        u"Empty\r\n"
        u"Reds\r\n"
        u"\tClubNickname\tSecond\r\n";
    seed("unidataparser", "clubs", utf16(clubs, true));
    seed("unidataparser", "clubs-nobom", utf16(clubs, false));
    seed("unidataparser", "players", utf16(u"Player 1\n\tName\tJo\u00e3o\n\tBorn\t1990/12/31\n\tRating\t8.25\n", true));
    seed("unidataparser", "democlubs", DEMOCLUBS_file());
    seed("unidataparser", "demoplayers", DEMOCLUBS_playerFile());
    FuzzBytes swapped = utf16(clubs, true);
    // Exchanges the bytes of each 16-bit unit, so the leading FF FE turns into FE FF and the text
    // becomes big-endian. The bound i + 1 keeps a single last byte where it is.
    for (size_t i = 0; i + 1 < swapped.size(); i += 2) std::swap(swapped[i], swapped[i + 1]);
    seed("unidataparser", "bigendian", swapped);
    // The same kind of text in bytes behind the UTF-8 mark EF BB BF. A hexadecimal escape takes in
    // as many hex digits as follow, and it ends here because R is not one; a name that starts with
    // A to F would need the literal split after the mark.
    seed("unidataparser", "utf8", bytes("\xEF\xBB\xBFReds\n\tStadium Capacity\t45000\n"));
}

// Pop-up layouts: the demo archive plain and packed, and a small layout with
// every object type; the facts files of the demo joined for the facts target.
void popupseeds() {
    std::vector<POPW_LAYOUT> demo = POPUPWRITER_demo();
    seed("popuplayout", "demo", POPUPWRITER_archive(demo));
    // Turns the packing of each layout round after the first archive was made, so between the two
    // seeds each layout is present both packed and plain.
    for (auto &l : demo) l.packed = !l.packed;
    seed("popuplayout", "demo-swapped", POPUPWRITER_archive(demo));
    // Ten objects, one per listed type, with the same ten properties each, whether or not the type
    // has a use for them. The second number runs against the type: 28 for type 0 and 0 for type
    // 28.
    POPW_LAYOUT all{"pugoal.lay", {}};
    for (int32_t type : {0, 1, 4, 12, 13, 24, 25, 26, 27, 28})
        all.objects.push_back({type, 28 - type, "NAM1",
                               {{"xposition", "10"}, {"yposition", "20"}, {"width", "30"}, {"height", "5"},
                                {"colour", "0x80FF0000"}, {"colour4", "0xFF00FF00"}, {"angle", "90-270"},
                                {"vertex1", "1,2"}, {"sname", "CRDB"}, {"starttopleft", "0"}}});
    seed("popuplayout", "alltypes", POPUPWRITER_archive({all}));
    seed("popupfacts", "demo", FUZZ_join({DEMOCLUBS_file(), DEMOCLUBS_playerFile()}));
    seed("popuppictures", "demo-packed", DEMOFEART_popupFile(true));
    const std::vector<uint8_t> plainPictures = DEMOFEART_popupFile(false);
    seed("popuppictures", "demo-plain", plainPictures);
    std::vector<uint8_t> pictureArchive;
    // The one picture file appears under two names, so the target meets an archive as well as the
    // bare files of the seeds before it.
    BIGWRITER_build({{"a.ssh", plainPictures}, {"b.ssh", plainPictures}}, BIGWRITEROPTIONS{}, pictureArchive);
    seed("popuppictures", "archive", pictureArchive);
}

// Words to bytes, low byte first, on any host: 5000 (0x1388) becomes 88 13 00 00.
FuzzBytes u32s(std::initializer_list<uint32_t> words) {
    FuzzBytes out;
    for (uint32_t w : words)
        for (int i = 0; i < 4; i++) out.push_back(static_cast<uint8_t>(w >> (8 * i)));
    return out;
}

// A chunk is a four-character id, its size and its content, and the size counts the eight bytes of
// head as well: {"SCHl", 40} carries 32 bytes of content. An id needs four characters, and the
// size must be at least 8, because size - 8 is unsigned and would wrap to nearly 4 GB. The running
// salt gives each chunk of a list different content.
FuzzBytes chunks(std::initializer_list<std::pair<const char *, uint32_t>> list) {
    FuzzBytes out;
    uint32_t salt = 0;
    for (const auto &[id, size] : list) {
        out.insert(out.end(), id, id + 4);
        FuzzBytes n = u32s({size});
        out.insert(out.end(), n.begin(), n.end());
        FuzzBytes body = pattern(size - 8, salt++);
        out.insert(out.end(), body.begin(), body.end());
    }
    return out;
}

void streamseeds() {
    // Parameters: buffer size (2 bytes past the least), taps, end id,
    // four filter id bytes, discard flag, greedy level.
    FuzzBytes one = {0, 0, 0, 'E', 'N', 'D', 'c', 'M', 'S', 'X', 'Y', 0, 16};
    // The buffer is 0x1000 bytes above the least and 1 + 2 gives three taps. M goes to tap 1, S to
    // tap 2 and X to tap 3, while Y has no tap. With the discard flag set, a chunk such as ENDc
    // that matches no filter is dropped.
    FuzzBytes three = {0x00, 0x10, 2, 'E', 'N', 'D', 'c', 'M', 'S', 'X', 'Y', 1, 0};
    // Sizes that are awkward on purpose: 30 is no multiple of four, and the two of 8 are heads
    // without content.
    FuzzBytes small = chunks({{"MPCh", 100}, {"SCHl", 40}, {"XYZW", 60}, {"SCDl", 30}, {"Mabc", 8}, {"ENDc", 8}});
    // One chunk, XTRA, stands after the end chunk, so the image does not stop where its end id
    // does.
    FuzzBytes large = chunks({{"MPCh", 4000}, {"SCHl", 3000}, {"MPCh", 5000}, {"ENDc", 8}, {"XTRA", 16}});
    seed("stream", "one-tap", FUZZ_join({one, small}));
    seed("stream", "three-taps", FUZZ_join({three, small, large}));
    seed("stream", "wrap", FUZZ_join({one, large, large, small}));
    // The second image is eight bytes, the id "MPCh" (0x6843504D low byte first) and a size of 16
    // MB with nothing behind it. It is made with u32s() because chunks() would add content of the
    // stated size.
    seed("stream", "bad-size", FUZZ_join({three, chunks({{"MPCh", 64}}), u32s({0x6843504D, 0x1000000})}));
}

// A save file as the parts of its fuzz target: header, then each section's
// stored bytes.
FuzzBytes saveparts(McSaveWriter &w, bool reseal) {
    // finish() gives the whole file, of which each section occupies a fixed area. Cutting it into
    // parts lets the fuzzer change the length of one section without moving the others.
    const FuzzBytes &f = w.finish();
    std::vector<FuzzBytes> parts = {FuzzBytes(f.begin(), f.begin() + McSaveWriter::HEADERBYTES)};
    for (int32_t s = 0; s < McSaveWriter::SECTIONS; s++) {
        // The section's stored length is in its 12-byte descriptor, and these start at 32: section
        // 4 has it at 80. It is limited to the section's area in the next line, because a
        // descriptor can be overwritten with setDescriptor() and the copy must stay inside the
        // file.
        uint32_t stored = MCSAVE_read32(f, 32 + 12 * static_cast<size_t>(s));
        stored = std::min<uint32_t>(stored, static_cast<uint32_t>(McSaveWriter::areaBytes(s)));
        auto at = f.begin() + McSaveWriter::areaOffset(s);
        parts.emplace_back(at, at + stored);
    }
    // The last part is a switch: one byte of 1 asks for the file to be sealed again, an empty part
    // does not.
    parts.push_back(reseal ? FuzzBytes{1} : FuzzBytes{});
    return FUZZ_join(parts);
}

// Sections 0, 1, 2 and 4 get content and 3 is left as the writer makes it. The lengths 964 and
// 39684 are those of the settings and database seeds further down. Section 1 is noise and the one
// passed with PLAIN.
void saveseeds() {
    McSaveWriter w;
    FuzzBytes settings(964);
    for (size_t i = 0; i < settings.size(); i++) settings[i] = static_cast<uint8_t>(i % 7);
    w.setSection(0, settings);
    w.setSection(1, pattern(39684, 5), McSaveWriter::PLAIN);
    w.setSection(2, FuzzBytes(120, 1));
    w.setSection(4, FuzzBytes(78248, 3));
    w.setSummary(1, 1, 7, 8, 13, {'A', 'B'}, 2, 0, 1, {'1', '/', '2'});
    seed("feiofile", "saved", saveparts(w, false));
    // Done after the good seed was written, since both come from the same writer. This second file
    // is given with the reseal switch on.
    w.setDescriptor(0, 0, 964, 2);
    seed("feiofile", "bad-flag", saveparts(w, true));
}

// A settings section: the options record (text language at 12, half
// length 13, difficulty 22, camera 33, internal game mode 72), then the
// default teams.
void feiosettingsseeds() {
    // The three arrays run side by side: at[i] is the offset, fine[i] and bad[i] the two values
    // for it. The difficulty at 22 is 1 in the first seed and 7 in the second. The second loop
    // writes over the same five bytes, so the seeds differ nowhere else.
    FuzzBytes settings(964, 0);
    const size_t at[] = {12, 13, 22, 33, 72};
    const uint8_t fine[] = {0, 1, 1, 5, 4}, bad[] = {200, 9, 7, 12, 99};
    for (size_t i = 0; i < 5; i++) settings[at[i]] = fine[i];
    seed("feiosettings", "in-range", settings);
    for (size_t i = 0; i < 5; i++) settings[at[i]] = bad[i];
    seed("feiosettings", "out-of-range", settings);
}

// The parts are an icon description and an icon file, the same two kinds again, the data, and four
// parameter words. In the first two seeds both pairs are equal.
void memcardseeds() {
    FuzzBytes iconSys = pattern(964, 3);
    FuzzBytes listIco = pattern(2500, 11);
    FuzzBytes data = pattern(5000, 77);
    // The first word is the length of the data block, 5000 bytes. "short-data" keeps these words
    // but supplies 100 bytes, so the stated length and the real one disagree. In the last two
    // seeds the second and third words add up to just that length: 4000 + 1000 and 1 + 4999.
    FuzzBytes params = u32s({5000, 0, 3000, 0});
    seed("ps2memcard", "save", FUZZ_join({iconSys, listIco, iconSys, listIco, data, params}));
    seed("ps2memcard", "short-data", FUZZ_join({iconSys, listIco, iconSys, listIco, pattern(100, 1), params}));
    seed("ps2memcard", "other-icon",
         FUZZ_join({iconSys, listIco, pattern(964, 4), pattern(2499, 11), data, u32s({5000, 4000, 1000, 20})}));
    // Two icon files are left empty but still take their places, since the target knows the parts
    // by position. This is the one seed with a seventh part, a file name.
    seed("ps2memcard", "named", FUZZ_join({iconSys, {}, iconSys, {}, data, u32s({5000, 1, 4999, 0}), bytes("SAVE.01")}));
}


// Puts together the fields a plain image needs; the rest stay at their defaults and callers add
// chain and flags afterwards. Nothing checks the pixels against the size, so the caller has to
// pass as many bytes as type, w and h call for. They are taken by value and moved in.
SHAPEIMAGE shapeimage(const std::string &name, uint8_t type, uint16_t w, uint16_t h, FuzzBytes pixels) {
    SHAPEIMAGE s;
    s.name = name;
    s.type = type;
    s.w = w;
    s.h = h;
    s.pixels = std::move(pixels);
    return s;
}

// A record hung behind an image. For a palette w is the number of entries, which has to fit the
// data: 256 with 1024 bytes of 32-bit colours, 16 with 32 bytes of 16-bit ones. Other records
// leave it at 0.
SHAPEATTACHMENT attachment(uint8_t type, FuzzBytes data, uint16_t w = 0) {
    SHAPEATTACHMENT a;
    a.type = type;
    a.w = w;
    a.data = std::move(data);
    return a;
}

// One file of every kind of record: palette images with their palettes, the
// colour depths, a packed image, the three block types and the attached
// comment, long name, hotspots and metal bin.
void shapeseeds() {
    SHAPEIMAGE indexed = shapeimage("idx8", SHAPE_TYPE8, 16, 8, pattern(16 * 8, 10));
    indexed.chain = {attachment(SHAPE_CLUT32, pattern(256 * 4, 11), 256), attachment(SHAPE_COMMENT, bytes("comment")),
                     attachment(SHAPE_LONGNAME, bytes("a long name")), attachment(SHAPE_HOTSPOTS, pattern(16, 12))};
    SHAPEIMAGE nibbles = shapeimage("idx4", SHAPE_TYPE4, 8, 8, pattern(8 * 8 / 2, 13));
    nibbles.chain = {attachment(SHAPE_CLUT16, pattern(16 * 2, 14), 16)};
    SHAPEIMAGE metal = shapeimage("rgba", SHAPE_TYPE32, 8, 4, pattern(8 * 4 * 4, 15));
    metal.chain = {attachment(SHAPE_METALBIN, pattern(24, 16))};
    SHAPEFILEDESC file;
    // The pixel lengths follow from the formats. An 8 by 8 image at four bits takes 32 bytes, 4 by
    // 4 at 24 bits takes 48. The block types count whole 4 by 4 blocks: 8 by 8 is four blocks of 8
    // bytes for DXT1, and 6 by 5 rounds up to two by two blocks of 16 bytes for DXT3.
    file.shapes = {indexed,
                   nibbles,
                   shapeimage("c16", SHAPE_TYPE16, 4, 4, pattern(4 * 4 * 2, 17)),
                   shapeimage("c24", SHAPE_TYPE24, 4, 4, pattern(4 * 4 * 3, 18)),
                   metal,
                   shapeimage("pack", SHAPE_TYPE32 | SHAPE_PACKED, 8, 8, FuzzBytes(8 * 8 * 4, 7)),
                   shapeimage("dxt1", SHAPE_DXT1, 8, 8, pattern(4 * 8, 19)),
                   shapeimage("dxt3", SHAPE_DXT3, 6, 5, pattern(4 * 16, 20)),
                   shapeimage("dxt5", SHAPE_DXT5, 4, 4, pattern(16, 21))};
    FuzzBytes out;
    if (SHAPEWRITER_build(file, out)) seed("shape", "mixed", out);
    file.magic = "SHPE";
    // Keeps the first image alone, with its palette, comment, long name and hotspots, under the
    // other file magic.
    file.shapes.resize(1);
    if (SHAPEWRITER_build(file, out)) seed("shape", "one", out);
}

// Texture sets: sub-images placed by "TXLY" comments on a composited page
// (one of them running off it), a copied and an in-place single image, a
// mipmapped page with hotspots; each with an update file.
void texpagesseeds() {
    // Makes one sub-image with noise for pixels, its place on the page, a palette where the type
    // needs one, and the layout comment last in its chain.
    auto sub = [](const std::string &name, uint8_t type, uint16_t w, uint16_t h, int32_t x, int32_t y,
                  const SHAPETXLY &layout) {
        const int32_t bits = type == SHAPE_TYPE4 ? 4 : type == SHAPE_TYPE8 ? 8 : type == SHAPE_TYPE16 ? 16 : 32;
        // A row is rounded up to whole bytes: 16 pixels at four bits are (64 + 7) / 8 = 8 bytes,
        // which times 16 rows makes 128. The noise depends on x + y, so images at places with the
        // same sum start with the same bytes.
        SHAPEIMAGE s = shapeimage(name, type, w, h, pattern((w * bits + 7) / 8 * h, static_cast<uint32_t>(x + y)));
        s.flags = SHAPEWRITER_place(x, y);
        if (bits <= 8) s.chain.push_back(attachment(SHAPE_CLUT32, pattern(bits == 4 ? 64 : 1024, 3), bits == 4 ? 16 : 256));
        s.chain.push_back(SHAPEWRITER_txly(layout));
        return s;
    };
    SHAPEFILEDESC first, second;
    // Four layouts. The two sub-images that share "page" are composited on 64 by 32 pixels. Placed
    // at 48, 16 and 32 pixels wide and high, "bbbb" would reach to 80, 48, which is beyond the
    // page both ways.
    const SHAPETXLY page{"page", 0, 1, 64, 32, 7}, kept{"kept", 3, 0, 32, 32, 0}, copy{"copy", 1, 0, 16, 16, 5},
        used{"used", 2, 0, 8, 8, 6};
    first.shapes = {sub("aaaa", SHAPE_TYPE32, 16, 16, 0, 0, page), sub("bbbb", SHAPE_TYPE32, 32, 32, 48, 16, page),
                    sub("cccc", SHAPE_TYPE4, 16, 16, 8, 8, kept), sub("logo", SHAPE_TYPE16, 16, 16, 0, 0, copy),
                    sub("ball", SHAPE_TYPE8, 8, 8, 0, 0, used), shapeimage("none", SHAPE_TYPE32, 4, 4, pattern(64, 9))};
    // Index 3 is "logo", so the list above must keep its order. The first word, 0x6C6F676F, spells
    // the same name from its high byte down.
    first.shapes[3].chain.push_back(attachment(SHAPE_HOTSPOTS, u32s({0x6C6F676Fu, 0, 1, 2, 3, 4})));
    // The update moves "aaaa" by 8 pixels each way, and doubles the width and height of "logo" and
    // its page. The images it does not mention are left out of the file.
    second.shapes = {sub("aaaa", SHAPE_TYPE32, 16, 16, 8, 8, SHAPETXLY{"page", 0, 1, 64, 32, 8}),
                     sub("logo", SHAPE_TYPE16, 32, 32, 0, 0, SHAPETXLY{"copy", 1, 0, 32, 32, 9})};
    FuzzBytes a, b;
    if (SHAPEWRITER_build(first, a) && SHAPEWRITER_build(second, b)) {
        // The length word in front tells the target where the first file ends. In "create-only"
        // nothing follows that file, and the target passes null for a second file shorter than 16
        // bytes.
        seed("texpages", "create-update", FUZZ_join({u32s({static_cast<uint32_t>(a.size())}), a, b}));
        seed("texpages", "create-only", FUZZ_join({u32s({static_cast<uint32_t>(a.size())}), a}));
    } else {
        std::fprintf(stderr, "mkfuzzcorpus: cannot build a texture file\n");
        g_ok = false;
    }
}

// The demo's menu art (archives of shape files), one cut short.
void feresartseeds() {
    // The seed's name joins the folder after the first five characters of the path with the file
    // name, so files of equal name from two folders do not collide: data/abc/x.big gives
    // abc-x.big. The path must have such a five-character start and a slash after the folder.
    for (const DEMOFEARTFILE &f : DEMOFEART_files()) {
        std::string name = f.path.substr(f.path.rfind('/') + 1);
        name = f.path.substr(5, f.path.find('/', 5) - 5) + "-" + name;
        seed("feresart", name, f.bytes);
    }
    const std::vector<DEMOFEARTFILE> files = DEMOFEART_files();
    // The first 300 bytes of the first file, which has to be at least that long.
    if (!files.empty()) seed("feresart", "cut", FuzzBytes(files[0].bytes.begin(), files[0].bytes.begin() + 300));
}

// The celebration effect's archive of the demo, and the same cut inside its
// first shape file.
void fiestaseeds() {
    // Without an archive there is no seed, and the cut below needs one of 400 bytes or more.
    const FuzzBytes big = DEMOFIESTA_big();
    if (big.empty()) return;
    seed("fiesta", "demo", big);
    seed("fiesta", "cut", FuzzBytes(big.begin(), big.begin() + 400));
}

// The demo's flag files, plain and packed, one cut short.
void aflagseeds() {
    const std::vector<DEMOFEARTFILE> files = DEMOFEART_flagFiles();
    // Files ending in .abg are left out. The length test comes first because size() - 4 would wrap
    // for a shorter path and compare() would throw. A path without a slash keeps its whole name,
    // as npos + 1 is 0.
    for (const DEMOFEARTFILE &f : files)
        if (f.path.size() < 4 || f.path.compare(f.path.size() - 4, 4, ".abg") != 0)
            seed("aflag", f.path.substr(f.path.rfind('/') + 1), f.bytes);
    seed("aflag", "kits", DEMOFEART_kitFile(1318));
    if (files.size() > 1)
        seed("aflag", "cut", FuzzBytes(files[1].bytes.begin(), files[1].bytes.begin() + files[1].bytes.size() / 2));
}

// List formats and items: two formats with every command, a template code
// and a cell colour, an invalid command, and an over-long item.
void feolistseeds() {
    // Four parts in each input: the formats, one byte, the items separated by semicolons, and a
    // last text in "columns" alone. FuzzBytes{63} is a single byte of value 63; with round
    // brackets it would be 63 zeros.
    auto text = [](const char *t) { return FuzzBytes(t, t + std::strlen(t)); };
    seed("feolist", "columns",
         FUZZ_join({text("w40 ar{%s}w200 al x4 y-2 f1 c3{No.%s}"), FuzzBytes{63}, text("12;{c3}ABC"), text("7")}));
    seed("feolist", "objects", FUZZ_join({text("w50 ac{%s}w50{%o}{%q}"), FuzzBytes{8}, text("abcdefghijkl;PLA1")}));
    // The command is unknown and the template's brace is not closed, so the reader reaches the end
    // of the text inside a template.
    seed("feolist", "invalid", FUZZ_join({text("w30 q!{%s"), FuzzBytes{4}, text("a;b;c;d")}));
}

// A saved game's summary and a directory with a name of the full 32 bytes.
void cardlistseeds() {
    FuzzBytes summary(348, 0);
    summary[4] = 1;        // used
    summary[156] = 0x3D;   // a home team
    summary[164] = 4;      // the mode
    // Three directory entries of 64 bytes, with the name at 32. The first name fills its 32 bytes
    // to the end of the entry and so has no terminating zero, the second is a single dot, and the
    // third entry is all zeros.
    FuzzBytes entries(3 * 64, 0);
    for (int i = 0; i < 32; ++i) entries[32 + i] = 'x';
    entries[64 + 32] = '.';
    seed("cardlist", "summary", FUZZ_join({summary, entries}));
    // Every byte 0xFF, in the summary and in one directory entry, so that each field holds its
    // largest or a negative value.
    seed("cardlist", "empty", FUZZ_join({FuzzBytes(348, 0xFF), FuzzBytes(64, 0xFF)}));
}

// The demo's credits, one cut inside a triple, one byte-swapped without
// its last field's end.
void creditsseeds() {
    const FuzzBytes demo = CREDITSWRITER_build(DEMOSCREENS_credits());
    seed("credits", "demo", demo);
    // The added byte makes the cut fall inside a 16-bit unit when the size is a multiple of four;
    // it leaves a file of odd length in that case.
    seed("credits", "cut", FuzzBytes(demo.begin(), demo.begin() + static_cast<long>(demo.size() / 2 + 1)));
    FuzzBytes swapped = demo;
    for (size_t i = 0; i + 1 < swapped.size(); i += 2) std::swap(swapped[i], swapped[i + 1]);
    // The last four bytes go, two units, after the bytes of every unit have been exchanged.
    seed("credits", "swapped", FuzzBytes(swapped.begin(), swapped.end() - 4));
}

// Screen layouts from the layout writer: a screen with a group, console
// buttons and icons, animations, routes and strings; its group; a damaged one.
void laymanseeds() {
    BLYFILE screen;
    screen.artDir = "title";
    // One flat list of records in file order, tied together by four-letter ids: PLAY is named in
    // the first record, given to an object by property 18, and named again by property 6 at the
    // end. FRWD is used in the same way by property 219 and a later object. A changed id has to be
    // changed in all its places.
    screen.records = {BLY_prop(17, {BLY_id("PLAY")}), BLY_prop(85, {3}), BLY_prop(90, {250}),
                      BLY_prop(219, {0, BLY_id("FRWD"), BLY_id("EXIT")}),
                      BLY_object('g'), BLY_prop(18, {BLY_id("GRPA")}), BLY_prop(34, {0}), BLY_prop(35, {0}),
                      BLY_object(2), BLY_prop(18, {BLY_id("PLAY")}), BLY_text(9, "buttons.ssh"),
                      BLY_prop(71, {BLY_id("butn")}), BLY_prop(61, {BLY_id("buth")}), BLY_prop(27, {7001}),
                      BLY_prop(208, {265, 0, 0, 0, 10006, 2, 0, 0xFFFFFFFFu}), BLY_prop(69, {0, 0xFFFFFFFEu, 100, 1, 3, 4}),
                      BLY_inline("note"), BLY_object(2), BLY_prop(18, {BLY_id("BUTA")}), BLY_prop(27, {0}),
                      BLY_object(8), BLY_prop(18, {BLY_id("FRWD")}), BLY_prop(27, {7002}), BLY_object(1),
                      BLY_text(58, "%s"), BLY_prop(6, {BLY_id("PLAY"), 34, 200})};
    BLYFILE group;
    group.artDir = "COMMON";
    group.records = {BLY_object(0), BLY_prop(18, {BLY_id("BACK")}), BLY_prop(23, {BLY_id("bgnd")}),
                     BLY_object(12), BLY_prop(7, {0, 0, 100, 20}), BLY_prop(111, {0xFF204080u})};
    FuzzBytes a, b;
    if (BLYWRITER_build(screen, a) && BLYWRITER_build(group, b)) {
        seed("layman", "screen", FUZZ_join({a, b}));
        seed("layman", "group-only", b);
        // Half the screen, cut after the whole one has been written because it is shortened in
        // place.
        a.resize(a.size() / 2);
        seed("layman", "cut", a);
    }
}

void fontseeds() {
    FuzzBytes out;
    if (FONTWRITER_build(FONTWRITER_standard(), out)) seed("font", "standard", out);
}

// The first byte picks the reader: even the data file, odd a language file.
void dbseeds() {
    // One generated database serves both readers, so the strings belong to the same teams and
    // players as the data. The selector byte is put in front after the build, as the build fills
    // the buffer.
    const DBWDATABASE db = DBWRITER_generate(3, 4, 20);
    FuzzBytes out;
    if (DBWRITER_buildMain(db, out)) {
        out.insert(out.begin(), 0);
        seed("db", "data", out);
    }
    if (DBWRITER_buildStrings(db, 0, out)) {
        out.insert(out.begin(), 1);
        seed("db", "strings", out);
    }
}

// The first byte picks the copy: even a disc script, odd a package script.
void tmscriptseeds() {
    const std::pair<const char *, FuzzBytes> scripts[] = {{"friendly", TRMWRITER_friendly()},
                                                          {"league", TRMWRITER_demoLeague()},
                                                          {"cup", TRMWRITER_demoCup()},
                                                          {"tournament", TRMWRITER_demoTournament()}};
    // Inside this loop, bytes is the script from the list and hides the helper function of that
    // name; the loops of the next two functions do the same. The disc form gets just a 0 in front,
    // the package form a 1 in front and 0xFF behind.
    for (const auto &[name, bytes] : scripts) {
        FuzzBytes disc = bytes;
        disc.insert(disc.begin(), 0);
        seed("tmscript", std::string("disc-") + name, disc);
        FuzzBytes package = bytes;
        package.push_back(0xFF);
        package.insert(package.begin(), 1);
        seed("tmscript", std::string("package-") + name, package);
    }
}

// A script, then the init data its start stores (60 bytes) and the user
// fixtures to simulate before the rebuild (0: the whole season).
void tmrestoreseeds() {
    const std::pair<const char *, FuzzBytes> scripts[] = {{"league", TRMWRITER_demoLeague()},
                                                          {"cup", TRMWRITER_demoCup()},
                                                          {"tournament", TRMWRITER_demoTournament()}};
    // 60 bytes of init data and the number of games at offset 60, the last byte. Byte 0 is the
    // number of team ids set here, two, which follow from offset 2 as 16-bit numbers, low byte
    // first: 1318 is 26 05.
    FuzzBytes init(61, 0);
    init[0] = 2;
    init[2] = 1318 & 0xFF, init[3] = 1318 >> 8;
    init[4] = 1335 & 0xFF, init[5] = 1335 >> 8;
    // Six words at 36, 40 and so on to 56 get 11, 22 up to 66. Only the low byte of each is
    // written, and the last word ends at 60, just before the games byte.
    for (int i = 0; i < 6; i++) init[36 + 4 * i] = static_cast<uint8_t>(11 * (i + 1));
    for (const auto &[name, bytes] : scripts)
        for (uint8_t games : {0, 3}) {
            init[60] = games;
            seed("tmrestore", std::string(name) + "-" + std::to_string(games), FUZZ_join({bytes, init}));
        }
}

// Competition save images of the demo scripts kept as package scripts
// (mode 32): init data, some results and extra-time records, the script.
void vzsaveseeds() {
    const std::pair<const char *, FuzzBytes> scripts[] = {{"league", TRMWRITER_demoLeague()},
                                                          {"cup", TRMWRITER_demoCup()},
                                                          {"tournament", TRMWRITER_demoTournament()}};
    for (const auto &[name, bytes] : scripts)
        for (int results : {0, 5}) {
            // The image has a fixed size and the pieces fixed offsets: init data at 2708, the mode
            // at 2768 directly behind its 60 bytes, results from 3874, extra-time records from
            // 3390 and the script at 33510. What is not set stays zero.
            FuzzBytes image(37608, 0);
            uint8_t *init = image.data() + 2708;
            init[0] = 1;
            init[2] = 1318 & 0xFF, init[3] = 1318 >> 8;
            for (int i = 0; i < 6; i++) init[36 + 4 * i] = static_cast<uint8_t>(11 * (i + 1));
            image[2768] = 32;
            image[3874] = static_cast<uint8_t>(results);
            // The count stands at 3874 and the pairs of scores start at 3878. Five results give
            // the first side 0, 1, 2, 0, 1 goals against 1 each time, so there are wins, draws and
            // defeats among them.
            for (int i = 0; i < results; i++) image[3878 + 2 * i] = static_cast<uint8_t>(i % 3), image[3879 + 2 * i] = 1;
            if (results) {
                image[3390] = 1;
                const uint8_t ot[6] = {2, 0, 1, 0, 4, 3};
                std::memcpy(image.data() + 3392, ot, 6);
            }
            // The script may take 4098 bytes, and 33510 + 4098 = 37608 is just the end of the
            // image. A longer script is cut there, so the copy stays inside.
            std::memcpy(image.data() + 33510, bytes.data(), bytes.size() < 4098 ? bytes.size() : 4098);
            seed("vzsave", std::string(name) + "-" + std::to_string(results), image);
        }
}

// The section number counts from one, as sgrmodelseeds shows when it looks up sections[section -
// 1]; ELFWRITER_SHN_UNDEF marks an imported symbol. The type text is empty for a symbol without
// one.
ELFSYMBOL elfsymbol(const std::string &name, uint16_t section, uint32_t value, const std::string &type = "") {
    ELFSYMBOL sym;
    sym.name = name;
    sym.type = type;
    sym.section = section;
    sym.value = value;
    return sym;
}

// An asset object with data, a zero-filled section, each relocation kind
// against a defined, an imported and a typed symbol, and the version
// symbol.  The first two input bytes choose the cut into two blocks (0: one
// block) and the resolve flags.
// Dribble sequences: one looping on itself without a touch, one of no
// length, one whose next lies outside the table, a branch from a missing
// touch; and the demo's dribble set.
void dribbleseeds() {
    ANIMLIST small;
    // Types run from 0 to 12, and the sequences made below are all of type 12, the last one.
    small.typeCount = 13;
    auto dribble = [](const char *name, int16_t last, uint16_t next, std::vector<ANIMLISTTAG> tags) {
        ANIMLISTSEQ s;
        s.name = name, s.type = 12, s.flags = 0x2 | 0x8, s.next = next;
        // Without a length there is no animation either, which is how EMPTY comes to have none
        // while still carrying a touch.
        if (last > 0) s.anims = {{"JOG", 0, 0, last, 0, 0, 1.0f, 0}};
        s.tags = std::move(tags);
        return s;
    };
    // next is a place in this list: LOOP, EMPTY and OK name themselves (0, 1 and 3), and AWAY
    // names 90 in a table of four. Reordering the list would change what these numbers mean.
    small.seqs = {dribble("LOOP", 24, 0, {}), dribble("EMPTY", 0, 1, {{"TOUCH", 2, 0, {0, 20, 0}, {}}}),
                  dribble("AWAY", 24, 90, {{"TOUCH", 15, 4, {0, 7, 4, 0}, {}}}),
                  dribble("OK", 24, 3, {{"TOUCH", 2, 12, {0, 30, 0}, {}}, {"TOUCH", 15, 12, {3, 0, 4, 0}, {}}})};
    for (const auto &[name, list] : {std::pair<const char *, ANIMLIST>{"small", small}, {"demo", DEMOANIMLIST_list()}}) {
        std::vector<uint8_t> out;
        if (ANIMLISTWRITER_build(list, out)) seed("dribble", name, out);
    }
}

void animlistseeds() {
    ANIMLIST small;
    small.typeCount = 2;
    ANIMLISTSEQ a;
    a.name = "M_STAND";
    a.anims = {{"STAND", 0, 0, 32, 4, 0, 1.0f, 1}, {"NOSUCH", 28, 0, 8, 0, 0, 0.5f, 0}};
    a.secondaries = {{"SMILE", 4, 0, 0, 8, 1.0f}};
    a.tags = {{"CONTACT", 2, 10, {0, 12, 1}, {}}, {"AMBIENTFACE", 5, 0, {}, "SMILE"}, {"BRIN", 15, 0, {1, 0, 8, 0}, {}}};
    // Leads to the second sequence, which in turn has 0xFFFF.
    a.next = 1;
    // The copy brings the animations and the secondary along; name, type, next and tags are then
    // replaced. Between them the two sequences use seven different kinds of tag.
    ANIMLISTSEQ b = a;
    b.name = "M_WALK", b.type = 1, b.next = 0xFFFF;
    b.tags = {{"PLAYERINFO", 11, 0, {1, 2, 3, 0}, {}}, {"KICKSPEC", 12, 0, {1, 2, 3, 4}, {}},
              {"SCRIPTEDKICK", 13, 0, {1, 2, 3}, "x"}, {"TRANSLATE", 10, 4, {20, 65536, 0}, {}}};
    small.seqs = {a, b};
    for (const auto &[name, list] : {std::pair<const char *, ANIMLIST>{"small", small}, {"demo", DEMOANIMLIST_list()}}) {
        std::vector<uint8_t> out;
        if (ANIMLISTWRITER_build(list, out)) seed("animlist", name, out);
    }
}

// The camera files behind their selector byte: 0 the library, 1 the scripts.
void camfileseeds() {
    // The image is taken by value, so the selector can be put in front of it in place. It shifts
    // the file by one byte, and the target has to take that byte off again.
    auto tagged = [](uint8_t which, std::vector<uint8_t> image) {
        image.insert(image.begin(), which);
        return image;
    };
    seed("camfile", "library", tagged(0, CAMWRITER_buildLibrary(CAMWRITER_demoCameras(1776, 2760))));
    seed("camfile", "scripts", tagged(1, CAMWRITER_buildScripts(CAMWRITER_demoScripts())));
}

void replaysseeds() {
    REPW_FILE small;
    // One list and one camera name are filled; the other lists stay empty. The entries are of five
    // different kinds, the last all zeros.
    small.lists[10] = {{8, 1, 0}, {7, 0, 0}, {2, 120, 0}, {11, 60, 0}, {0, 0, 0}};
    small.cameras[0] = "Broadcast Pos";
    seed("replays", "small", REPLAYSWRITER_build(small));
    seed("replays", "demo", REPLAYSWRITER_build(REPLAYSWRITER_demo()));
}

void collidseeds() {
    // An object with a box and one extra pair but nothing else, set beside a complete box in
    // "boards". The other seed is a file without objects.
    COLLIDOBJECT bare;
    bare.boxMax = {1, 1, 1};
    bare.extra = {{1, 2}};
    seed("collid", "empty", COLLIDWRITER_build({}));
    seed("collid", "boards", COLLIDWRITER_build({bare, COLLIDWRITER_box({0, 0, 0}, {100, 48, 8})}));
}

void runfileseeds() {
    FuzzBytes demo = RUNWRITER_build(RUNWRITER_demo());
    seed("runfile", "demo", demo);
    demo.resize(demo.size() - 8);  // the last condition cut short
    seed("runfile", "short", demo);
}

// Archives of text settings in three combinations: processor and user file together, the user file
// without the other, and a set of tactics. The names tm1318.ini and pl20002.ini carry a team and a
// player number that the speech bank seed uses too.
void aicpuseeds() {
    auto text = [](const char *t) { return FuzzBytes(t, t + std::strlen(t)); };
    const FuzzBytes cpu = text("[BG]\nCPU_BAD_PASS_PERCENT=30\nCPU_GOALIE_SKILL=40\n[WC]\nCPU_BAD_PASS_PERCENT=5\n");
    const FuzzBytes user = text("[AM]\nHUMAN_GOALIE_SKILL=75\n");
    std::vector<uint8_t> out;
    if (BIGWRITER_build({BIGMEMBER{"cpudiff.ini", cpu}, BIGMEMBER{"userdiff.ini", user}}, BIGWRITEROPTIONS{}, out))
        seed("aicpu", "both", out);
    if (BIGWRITER_build({BIGMEMBER{"userdiff.ini", user}}, BIGWRITEROPTIONS{}, out)) seed("aicpu", "user", out);
    const FuzzBytes tactics = text("[NORMAL]\nCPU_PASS_PERCENT=40\nCPU_DRIBBLE_PERCENT=30\n[]\nMAX_OPTION_VALUE=1000\n");
    const FuzzBytes style = text("[NORMAL]\nCPU_LOBPASS_PERCENT=40\n");
    if (BIGWRITER_build({BIGMEMBER{"default.ini", tactics}, BIGMEMBER{"longball.ini", style},
                         BIGMEMBER{"tm1318.ini", style}, BIGMEMBER{"pl20002.ini", text("[SAFE]\nCPU_SHOT_DIST=3\n")}},
                        BIGWRITEROPTIONS{}, out))
        seed("aicpu", "tactics", out);
}

void positioningseeds() {
    std::vector<uint8_t> out;
    if (BIGWRITER_build({POSWRITER_demoMember()}, BIGWRITEROPTIONS{}, out)) seed("positioning", "demo", out);
    // The written text is followed by a line with a fraction, so the file holds both a whole and a
    // fractional value. The same text then goes into the archive twice, under another file's name
    // and under Positioning.ini.
    const std::string typed = POSWRITER_text({{"IDC_POS_FINE_DEAK_FRAMES", 10}}) + "IDC_POS_FINE_SNIPER=1.5\n";
    const BIGMEMBER other{"cpudiff.ini", FuzzBytes(typed.begin(), typed.end())};
    if (BIGWRITER_build({other, BIGMEMBER{"Positioning.ini", other.data}}, BIGWRITEROPTIONS{}, out))
        seed("positioning", "typed", out);
}

void assetseeds() {
    ELFSECTION data;
    data.name = ".data";
    data.data = pattern(64, 30);
    // Offset, symbol and kind for each entry. Symbols count from one in the order of the list
    // below: 1 is "local", 2 "rImported" and 3 "thing". A symbol inserted in front of them would
    // silently point these entries at others.
    data.relocs = {{0, 1, 2}, {4, 2, 2}, {8, 1, 4}, {12, 2, 5}, {16, 2, 6}, {20, 3, 2}};
    ELFSECTION bss;
    bss.name = ".bss";
    bss.type = 8;  // NOBITS
    // A NOBITS section takes no bytes in the file, so its length is given as a number and data
    // stays empty.
    bss.nobitsSize = 32;
    ELFOBJECT object;
    object.sections = {data, bss};
    object.symbols = {elfsymbol("local", 1, 8), elfsymbol("rImported", ELFWRITER_SHN_UNDEF, 0),
                      elfsymbol("thing", 1, 32, "Model"), elfsymbol("zeros", 2, 0),
                      ELFWRITER_versionSymbol("1")};
    FuzzBytes image;
    if (!ELFWRITER_build(object, image)) {
        std::fprintf(stderr, "mkfuzzcorpus: cannot build an asset object\n");
        g_ok = false;
        return;
    }
    // With 128 and with 40 the object is cut into two blocks at different places; 0 keeps it
    // whole. The second byte gives the resolve flags 0, 1 and 3.
    const uint8_t heads[][2] = {{0, 0}, {0, 1}, {128, 0}, {40, 3}};
    int n = 0;
    for (const auto &head : heads) {
        FuzzBytes input(head, head + 2);
        input.insert(input.end(), image.begin(), image.end());
        seed("dynamicloader", "object" + std::to_string(n++), input);
    }

    // Texture records over an 8-bit image of the same object with its
    // palette and metal bin, a second record sharing it, and one naming an
    // image nobody has.
    SHAPEIMAGE texture;
    texture.type = SHAPE_TYPE8;
    texture.w = texture.h = 16;
    texture.pixels = pattern(256, 31);
    SHAPEATTACHMENT clut;
    clut.type = SHAPE_CLUT32;
    clut.w = 256;
    clut.data = pattern(1024, 32);
    SHAPEATTACHMENT metal;
    metal.type = SHAPE_METALBIN;
    // 240 bytes of zeros with the text and its closing zero, 60 bytes, copied over the start. A
    // longer text would have to stay within the 240.
    metal.data.assign(240, 0);
    const char text[] = "VEXO240 metal bin attachment for runtime texture management";
    std::memcpy(metal.data.data(), text, sizeof text);
    texture.chain = {clut, metal};
    FuzzBytes shape;
    if (!SHAPEWRITER_record(texture, shape)) g_ok = false;
    // Three records of 96 bytes: the image name at 4, four floats at 8 and three numbers at 24.
    // Records 0 and 1 name "grss" with different ranges and so share the image, and record 2 names
    // "none", which no symbol provides.
    FuzzBytes records(3 * 96, 0);
    const float ranges[2][4] = {{0, 1, 0, 1}, {0.25f, 0.75f, 0.5f, 1}};
    for (int r = 0; r < 3; ++r) {
        std::memcpy(records.data() + 96 * r + 4, r == 2 ? "none" : "grss", 4);
        std::memcpy(records.data() + 96 * r + 8, ranges[r & 1], 16);
        const int32_t flags[3] = {r, r & 1, 1};
        std::memcpy(records.data() + 96 * r + 24, flags, 12);
    }
    ELFSECTION texdata;
    texdata.name = ".data";
    texdata.align = 16;
    texdata.data = records;
    // The image goes straight behind the records, at 3 * 96 = 288, where the symbol shape_grss
    // points. As 288 is a multiple of 16 it keeps the section's alignment; another number of
    // records would need the symbol moved.
    texdata.data.insert(texdata.data.end(), shape.begin(), shape.end());
    ELFOBJECT textures;
    textures.sections = {texdata};
    textures.symbols = {elfsymbol("t0", 1, 0, "VEXO::TAR"), elfsymbol("t1", 1, 96, "VEXO::TAR"),
                        elfsymbol("t2", 1, 192, "VEXO::TAR"), elfsymbol("shape_grss", 1, 288, "SHAPE")};
    FuzzBytes texImage;
    if (!ELFWRITER_build(textures, texImage)) {
        std::fprintf(stderr, "mkfuzzcorpus: cannot build a texture object\n");
        g_ok = false;
        return;
    }
    // One block and no resolve flags, as in the first of the object seeds.
    FuzzBytes input{0, 0};
    input.insert(input.end(), texImage.begin(), texImage.end());
    seed("dynamicloader", "textures", input);

    // Property texts of on-demand textures and render states.
    const char *texts[] = {
        "SHAPENAME=grss,3;SetClampMode=VEXO::CM_CLAMP;UID=1",
        "SHAPENAME=wall,1;CLUTNAME=pal_;PS2EXTOBJ_SetMinU=0.25;PS2EXTOBJ_SetRegionRepeatMaxMinV=0.5,1;"
        "PS2EXTOBJ_SetK=4097;SetMIPMAPMode=VEXO::MMM_NEAREST",
        "SetPrimitiveType=VEXO::PT_TRIANGLESTRIP;SetAlphaBlendMode=VEXO::ABM_BLEND;SetTextureEnable=true",
        "PS2EXTOBJ_SetAlphaBlend=VEXO::ALPHA_CS,VEXO::ALPHA_CD,VEXO::ALPHA_AS,VEXO::ALPHA_CD,128;"
        "PS2EXTOBJ_SetZWritesEnable=false;PS2EXTOBJ_SetAlphaCorrection=1",
        "A=1,,2;;=,B=x=y,z",
        // Region fractions whose texels lie beyond the integers.
        "SHAPENAME=wall,1;CLUTNAME=pal_;PS2EXTOBJ_SetMinU=09E7;PS2EXTOBJ_SetMaxV=-1E30",
    };
    // The texts go in without a closing zero, so the input's length is what ends them. Numbers
    // follow the order of the list.
    int t = 0;
    for (const char *text : texts)
        seed("propertyparser", "text" + std::to_string(t++), FuzzBytes(text, text + std::strlen(text)));
}

void moanimseeds() {
    FuzzBytes out;
    if (MOTIONWRITER_build(DEMOMOTION_anims(), {{"!skel.o", {1, 2, 3, 4}}}, out)) seed("moanim", "demo", out);
    MOTIONANIM a;
    a.name = "SMALL";
    // Two bits are set and each frame below carries eight values, so the mask and the inner loop
    // belong together.
    a.rotMask = 0x5;
    for (int16_t i = 0; i < 6; i++) {
        MOTIONFRAME f;
        f.root[2] = static_cast<int16_t>(i * 40), f.facing = static_cast<int16_t>(i * 100), f.phase = i;
        // Frame 2 is all zeros, the even frames change by small amounts and the odd ones by large:
        // the last value is -98 in frame 4 and 6300 in frame 5. All of them fit 16 bits.
        for (int16_t j = 0; j < 8; j++) f.values.push_back(static_cast<int16_t>(j * (i - 2) * (i & 1 ? 300 : -7)));
        a.frames.push_back(f);
    }
    if (MOTIONWRITER_build({a}, {}, out)) seed("moanim", "packed", out);
    // The same animation with two flags changed, so "packed" and "whole" hold equal movement in
    // different storage.
    a.whole = true, a.fourTicks = true;
    if (MOTIONWRITER_build({a}, {}, out)) seed("moanim", "whole", out);
}

void mosecondaryseeds() {
    FuzzBytes out;
    if (MOTIONWRITER_build({}, DEMOFACES_members(), out)) seed("mosecondary", "demo", out);
    std::vector<BIGMEMBER> members = DEMOFACES_members();
    // Replaces the content of the second member and keeps its name, so there must be at least two
    // demo members. The bank's first entry names bone 60.
    members[1].data = DEMOFACES_bank({{"far", {60}, {0, 1}}, {"one_face", {30}, {0, 1, 2}}});
    if (MOTIONWRITER_build({}, members, out)) seed("mosecondary", "badbone", out);
}

void formationseeds() {
    FuzzBytes out;
    if (!FORMWRITER_build(FORMWRITER_demo(), out)) return;
    seed("formation", "demo", out);
    FuzzBytes inverted = out;
    // 32 bytes inside the second record of 1536 bytes; the first and the end record stay intact.
    for (size_t i = 1536 + 600; i < 1536 + 632; i++) inverted[i] = static_cast<uint8_t>(~inverted[i]);
    seed("formation", "inverted", inverted);
    // Takes the last 1536 bytes off and leaves 100 of them. It works on out itself, which is why
    // the inverted copy was made before.
    out.resize(out.size() - 1536 + 100);  // no end record, a part record at the end
    seed("formation", "unterminated", out);
}

// An 18-player club (ids 1 to 18, the first eleven starting on places 0
// to 10) without a custom line-up, over the demo's formations.
void dbmanageseeds() {
    // Four bytes, a team record of 244 bytes, 284 bytes left at zero, and the formations from 532
    // on.
    FuzzBytes out(4 + 244 + 284, 0);
    uint8_t *team = out.data() + 4;
    team[0] = 1;
    // Byte 1 of a little-endian word holds bits 8 to 15, so the shift by one puts the count at bit
    // 9: 18 is stored as 0x24.
    team[14 * 4 + 1] = 18 << 1;  // squad count in bits 9-14 of word 14
    for (int k = 0; k < 18; k++) {
        // Four bytes for each player from 84 on: the id at 0, the number at 2, the place at 3. The
        // first eleven get places 0 to 10 and the seven others 32. With 18 players the list ends
        // at 156, within the 244 bytes.
        team[84 + 4 * k] = static_cast<uint8_t>(k + 1);
        team[84 + 4 * k + 2] = static_cast<uint8_t>(k + 1);
        team[84 + 4 * k + 3] = static_cast<uint8_t>(k < 11 ? k : 32);
    }
    FuzzBytes formations;
    if (!FORMWRITER_build(FORMWRITER_demo(), formations)) return;
    out.insert(out.end(), formations.begin(), formations.end());
    seed("dbmanage", "club", out);
}

// Two team blocks: team 7 with players 3 (5 goals in slot 0) and 9 (a red
// card in slot 3), team 8 with none.
void dbstatsseeds() {
    // Two bytes for the number of teams, then for each team a four-byte head with id and player
    // count and 38 bytes for each player. Team 7's players start at 6 and 44, so team 8's head is
    // at 82; its count stays 0 and ends the input at 86.
    FuzzBytes out(2 + 4 + 2 * 38 + 4, 0);
    out[0] = 2;
    out[2] = 7;
    out[4] = 2;
    out[6] = 3;
    out[6 + 12] = 5;
    out[44] = 9;
    // The red card's place in slot 3: the 24 steps over three slots of 8 bytes.
    out[44 + 7 + 24 + 1] = 1;
    out[82] = 8;
    seed("dbstats", "twoteams", out);
}

// Command-stream sends, one after another: code, 16-bit length, data.
struct FUZZCOMMAND {
    uint8_t code;
    FuzzBytes data;
};
// Sends follow each other without padding, so one wrong length shifts everything after it. The
// length is written low byte first: 12185 bytes give 99 2F. It has 16 bits, which limits the data
// of a send to 65535 bytes.
FuzzBytes commands(const std::vector<FUZZCOMMAND> &sends) {
    FuzzBytes out;
    for (const FUZZCOMMAND &c : sends) {
        out.insert(out.end(), {c.code, static_cast<uint8_t>(c.data.size()), static_cast<uint8_t>(c.data.size() >> 8)});
        out.insert(out.end(), c.data.begin(), c.data.end());
    }
    return out;
}

void aicmdseeds() {
    // Read low byte first this is 0xCAFE1234. It is the full four-byte form; the "short" seed
    // sends the same command with three bytes before it sends this one.
    const FuzzBytes seedWord = {0x34, 0x12, 0xFE, 0xCA};
    seed("aicmd", "frame",
         commands({{0, pattern(96, 40)}, {1, pattern(96, 41)}, {8, {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                   {12, seedWord}, {31, {}}}));
    seed("aicmd", "short",
         commands({{0, pattern(95, 42)}, {12, {1, 2, 3}}, {10, {}}, {11, {}}, {14, {0x26, 0x05, 0, 0, 7, 0, 9, 0}},
                   {9, {2, 0, 0, 0, 1, 0, 0, 0}}, {32, {}}, {12, seedWord}}));
    // Slot commands naming an address, a slot past the last and a pad id
    // past the table.
    seed("aicmd", "slots",
         commands({{9, {3, 0, 0, 0, 0x78, 0x56, 0x34, 0x12}}, {9, {1, 0, 0, 0, 8, 0, 0, 0}},
                   {9, {25, 0, 0, 0, 2, 0, 0, 0}}, {9, {4, 0, 0, 0, 7, 0, 0, 0}}, {31, {}}}));
    // A formation record that leaves room for one controller frame.
    seed("aicmd", "full", commands({{15, FuzzBytes(12185, 0)}, {2, pattern(96, 43)}, {2, pattern(96, 44)}, {31, {}}}));
    // Codes outside the ones the other seeds build frames from, up to 255, the largest a byte
    // holds, and closed by a send without data.
    seed("aicmd", "never-stored", commands({{13, pattern(956, 45)}, {16, {}}, {17, pattern(12, 46)}, {18, seedWord},
                                            {19, seedWord}, {40, seedWord}, {255, {}}}));
}

// A database section: two transfers (header count 2, table 3), an empty
// line-up table and one group name "Cup" in the group-name slot.
void dbsectionseeds() {
    // The three tables used here have a head of the same form, a count at its start and a table
    // number three bytes on: 2 and 3 at offset 8, 0 and 4 at 2420, 1 and 20 at 38812. The length
    // is that of section 1 in the save seeds.
    FuzzBytes out(39684, 0);
    out[8] = 2;
    out[11] = 3;
    // Two transfers of eight bytes with the values 1 to 16, so a field read at a wrong offset
    // shows in its value.
    for (int i = 0; i < 16; i++) out[20 + i] = static_cast<uint8_t>(i + 1);
    out[2420 + 3] = 4;
    const uint32_t names = 38812;
    out[names] = 1;
    out[names + 3] = 20;
    out[names + 12] = 1;
    // Eight bytes of text follow: three 16-bit characters and the 16-bit zero after them.
    out[names + 18] = 8;
    const char cup[] = {'C', 0, 'u', 0, 'p', 0, 0, 0};
    for (int i = 0; i < 8; i++) out[names + 20 + i] = static_cast<uint8_t>(cup[i]);
    seed("dbsection", "transfers", out);
}

}  // namespace

// A delta rotation record: type pick, bone count, the offsets of its key
// table and bone list, then the encoded object.
FuzzBytes deltaseed(uint8_t pick, const DELTAQIMAGE &image) {
    // Six bytes of head. The offsets are the ones the writer reports for its encoded bytes, which
    // begin after this head; they are stored in 16 bits, low byte first.
    FuzzBytes out{pick, 63, static_cast<uint8_t>(image.keysAt), static_cast<uint8_t>(image.keysAt >> 8),
                  static_cast<uint8_t>(image.bonesAt), static_cast<uint8_t>(image.bonesAt >> 8)};
    out.insert(out.end(), image.bytes.begin(), image.bytes.end());
    return out;
}

// The first byte tells the target which of three encodings follows: 0, 1 or 2. The source q is
// encoded twice without key times and then once more with them.
void deltachanseeds() {
    DELTAQSOURCE q;
    q.groupShift = 2;
    q.bones = {1, 4};
    for (int j = 0; j < 10; ++j) {
        float a = 0.1f * static_cast<float>(j);
        // Sine and cosine of one angle make a quaternion of length one. Bone 1 turns about x and
        // bone 4 about y, in ten steps of 0.1; a sample has one value for each bone in the list.
        q.samples.push_back({DELTAQUAT{std::sin(a), 0, 0, std::cos(a)}, DELTAQUAT{0, std::sin(a), 0, std::cos(a)}});
    }
    q.constBones = {7};
    q.constValues = {DELTAQUAT{0, 0, 0, 1}};
    seed("deltachan", "deltaq", deltaseed(0, DELTAQWRITER_encode(q)));
    seed("deltachan", "deltaqfast", deltaseed(1, DELTAQFASTWRITER_encode(q)));
    // Set only now, so the two seeds before have evenly spaced keys. There are nine times for the
    // ten samples, with gaps of one to three.
    q.keyTimes = {1, 2, 4, 5, 6, 8, 9, 12, 13};
    seed("deltachan", "deltaq-keyed", deltaseed(0, DELTAQWRITER_encode(q)));
    DELTASINGLEQSOURCE s;
    s.groupShift = 1;
    s.bones = {DELTASINGLEQBONE{2, 1, 0.5f, -0.5f}, DELTASINGLEQBONE{3, 3, 0, 1}};
    // Two angles in each sample, one for each of the two bones, running in opposite directions.
    for (int j = 0; j < 5; ++j) s.angles.push_back({0.2f * static_cast<float>(j), -0.1f * static_cast<float>(j)});
    seed("deltachan", "deltasingleq", deltaseed(2, DELTASINGLEQWRITER_encode(s)));
}

// An uncompressed animation record: kind pick, bone count or table size,
// then the record.
FuzzBytes rawseed(uint8_t pick, uint8_t count, const std::vector<uint8_t> &record) {
    FuzzBytes out{pick, count};
    out.insert(out.end(), record.begin(), record.end());
    return out;
}

void rawrecordsseeds() {
    std::vector<std::vector<float>> frames;
    for (int k = 0; k < 4; ++k) {
        float a = 0.2f * static_cast<float>(k), x = static_cast<float>(k);
        // A frame is one row of 13 floats: a quaternion of length one and then nine values that
        // grow with the frame number or are zero. In frame 0 all nine are zero.
        frames.push_back({std::sin(a), 0, 0, std::cos(a), x, 0, 0, 10 * x, 0, -5 * x, 0, x, 0});
    }
    seed("rawrecords", "pose", rawseed(0, 2, ANIMCHANNELS_rawPose(0, {{0, 2}, {1}, {2}}, frames)));
    ANIMEVENT a, b, c;
    // Two events share the time 2, so the reader meets events of equal time with different kinds.
    a.time = 1, b.time = 2, b.kind = 1, c.time = 2, c.kind = 3;
    seed("rawrecords", "events", rawseed(1, 3, ANIMCHANNELS_events(0, {a, b, c})));
    ANIMPHASE phase;
    // The numbers depend on each other: nine frames at an interval of two are frames 0, 2, 4, 6
    // and 8, which makes the five samples added below, and the two steps of 4 add up to the last
    // frame.
    phase.frames = 9, phase.interval = 2, phase.steps = {4, 4};
    for (float d : {-180.0f, -90.0f, 0.0f, 90.0f, 180.0f}) phase.samples.push_back(ANIMCHANNELS_phaseSample(d));
    seed("rawrecords", "phase", rawseed(2, 1, ANIMCHANNELS_phase(0, phase)));
}

// DMA chains: tags whose data follows them (the list's own address is not
// known to the maker), IRQ stops, a RET with nothing to return to.
void padscriptseeds() {
    // The first number of a call never falls from one call to the next within a script. This
    // script uses two pads, 0 and 5, and a stick at its end position 255 with the other axes at
    // the middle, 128.
    PADSCRIPTW road;
    road.comment("a road").plug(0, 0).press(200, 0, {"cross"}).press(300, 0, {"down"}, 2).sticks(310, 0, 0, 255, 128, 128);
    road.plug(320, 5, "pressure").buttons(330, 5, {"l1", "r2", "start"}).step(340, 5, "modebutton").unplug(350, 5);
    seed("padscript", "road", FuzzBytes(road.text.begin(), road.text.end()));
    PADSCRIPTW waits;
    // Waits and key presses in turn, so that each press depends on the wait before it. The first
    // wait names two texts with a bar between them.
    waits.plug(0, 0).wait(10, "CAM_setCamera(0,2)|CHOREO_taskRunPopup(13").press(20, 0, {"start"});
    waits.wait(30, "BEMENU_gotoMenu(1,").press(40, 0, {"down"});
    seed("padscript", "waits", FuzzBytes(waits.text.begin(), waits.text.end()));
}

void dmachainseeds() {
    // Writes a DMA tag of 16 bytes: the quadword count in the low bits, the id from bit 28 and the
    // interrupt flag at bit 31. Id 1 with two quadwords is 0x10000002, and id 1 with the flag and
    // no data 0x90000000. The other twelve bytes, the address among them, stay zero.
    auto tag = [](FuzzBytes &out, uint32_t id, uint32_t qwc, bool irq) {
        uint32_t lo = qwc | id << 28 | (irq ? 1u : 0u) << 31;
        for (int i = 0; i < 4; i++) out.push_back(static_cast<uint8_t>(lo >> (8 * i)));
        out.insert(out.end(), 12, 0);
    };
    auto data = [](FuzzBytes &out, uint32_t qwc) { out.insert(out.end(), qwc * 16, 0x5A); };
    FuzzBytes plain, irq, ret;
    // A tag must be followed by as many quadwords as it announces, since the next tag is read
    // right behind them; tag() and data() get the same count for that reason. Ids 1, 6 and 7 are
    // CNT, RET and END.
    tag(plain, 1, 2, false), data(plain, 2), tag(plain, 7, 0, false);
    tag(irq, 1, 1, false), data(irq, 1), tag(irq, 1, 0, true), tag(irq, 1, 1, false), data(irq, 1), tag(irq, 7, 1, false),
        data(irq, 1);
    tag(ret, 1, 1, true), data(ret, 1), tag(ret, 6, 2, false), data(ret, 2);
    seed("dmachain", "cnt-end", plain);
    seed("dmachain", "irq", irq);
    seed("dmachain", "ret", ret);
}

// GIF streams: A+D set-up of an upload with its IMAGE data, a REGLIST
// strip, and a read-back set-up.
void gifseeds() {
    // Appends one quadword, its low half first and each half low byte first, as the GIF reads it.
    auto quad = [](FuzzBytes &out, uint64_t lo, uint64_t hi) {
        for (int i = 0; i < 8; i++) out.push_back(static_cast<uint8_t>(lo >> (8 * i)));
        for (int i = 0; i < 8; i++) out.push_back(static_cast<uint8_t>(hi >> (8 * i)));
    };
    FuzzBytes upload, strip, readback;
    // A GIF tag for four register writes in A+D form: the loop count 4 and the end flag in the low
    // 16 bits, one register in the top four bits, and 0xE as its descriptor. Exactly four
    // quadwords have to follow, each a value and a register number.
    quad(upload, 0x1000000000008004ull, 0xE);
    quad(upload, 100ull << 32 | 1ull << 48, 0x50);
    quad(upload, 0, 0x51);
    // The rectangle is 4 by 4 pixels. At 32 bits for a pixel that makes 64 bytes, the four
    // quadwords of IMAGE data that the next tag announces.
    quad(upload, 4 | 4ull << 32, 0x52);
    quad(upload, 0, 0x53);
    quad(upload, 0x0800000000008004ull, 0);
    for (int i = 0; i < 4; i++) quad(upload, 0x0123456789ABCDEFull, 0xFEDCBA9876543210ull);
    // Six registers in REGLIST form, two to a quadword, so three quadwords follow. The descriptor
    // 0x535310 is read from its low digit: PRIM, RGBAQ, then UV and XYZ2 twice. This tag has no
    // end flag.
    quad(strip, 0x6400000000000001ull, 0x535310);
    quad(strip, 0x116, 0x3F80000080808080ull);
    quad(strip, 0, 0x8000ull << 32 | 0x7FF8);
    quad(strip, 0x1000, 0x8000ull << 32 | 0x8200);
    quad(readback, 0x1000000000008005ull, 0xE);
    quad(readback, 32 | 1ull << 16 | 0x2ull << 24, 0x50);
    quad(readback, 0, 0x51);
    quad(readback, 16 | 8ull << 32, 0x52);
    // FINISH is requested before the direction register is written; that last write, with 1,
    // starts the transfer from the GS memory to the host.
    quad(readback, 0, 0x61);
    quad(readback, 1, 0x53);
    // The largest rectangle copied onto itself, once on each path.
    FuzzBytes self;
    quad(self, 0x1000000000008003ull, 0xE);
    quad(self, 0, 0x51);
    // 0x7FF is the largest width and height the register's fields are given here, 2047 each way.
    // Direction 2 in the next line copies within the GS memory, and source and destination are the
    // same place.
    quad(self, 0x7FF | 0x7FFull << 32, 0x52);
    quad(self, 2, 0x53);
    seed("gif", "upload", upload);
    seed("gif", "self-copy", self);
    seed("gif", "strip", strip);
    seed("gif", "readback", readback);
}

// VU1 programs: a SingleDrawGouraud batch of one triangle with its viewport
// and state, and a Gouraud_Skin batch of two vertices on one palette entry.
void vu1progseeds() {
    // An input is a program number and an image of the whole 16 KB data memory, 1024 quadwords.
    // The number is one less than the program's id: 2 stands for id 3.
    auto image = [](uint8_t id) {
        FuzzBytes out(1 + 1024 * 16, 0);
        out[0] = id;
        return out;
    };
    // Addresses are a quadword and one of its four words, as the program sees them; the added 1
    // steps over the number in front.
    auto word = [](FuzzBytes &b, uint32_t qw, int c, uint32_t v) {
        for (int i = 0; i < 4; i++) b[1 + qw * 16 + c * 4 + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    auto flt = [&](FuzzBytes &b, uint32_t qw, int c, float f) {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        word(b, qw, c, v);
    };
    // What both programs need: the viewport in quadwords 0 and 1, an identity matrix and the GIF
    // tag with its primitive. The two offsets are parameters because the programs keep their
    // matrix and state in different places.
    auto common = [&](FuzzBytes &b, uint32_t matrix, uint32_t state) {
        for (int c = 0; c < 4; c++) flt(b, 0, c, 2048), flt(b, 1, c, 100);
        for (int i = 0; i < 4; i++) flt(b, matrix + i, i, 1);
        word(b, state, 0, 0x8001u), word(b, state, 1, 0x10000000u);  // NLOOP 1, EOP, PRIM
        word(b, state + 1, 0, 3);                                      // triangles
    };
    FuzzBytes gouraud = image(2);  // id 3
    // All offsets count from the batch's start at quadword 3, which holds the number of vertices:
    // the matrix at +4, the state at +8 less 3, the vertices from +13 and the colours from +137.
    common(gouraud, 3 + 1, 3 + 5);
    word(gouraud, 3, 0, 3);
    for (uint32_t i = 0; i < 3; i++) {
        flt(gouraud, 3 + 13 + i, 0, 0.1f * i), flt(gouraud, 3 + 13 + i, 1, 0.2f * (i == 2)), flt(gouraud, 3 + 13 + i, 3, 1);
        for (int c = 0; c < 4; c++) word(gouraud, 3 + 137 + i, c, 0x80);
    }
    seed("vu1prog", "gouraud", gouraud);
    FuzzBytes skin = image(7);  // id 8
    common(skin, 244, 252);
    // An identity matrix as the one palette entry the two vertices use.
    for (int i = 0; i < 4; i++) flt(skin, 34 + i, i, 1);
    flt(skin, 4, 0, 1);
    word(skin, 260, 0, 2);
    for (uint32_t i = 0; i < 2; i++) {
        word(skin, 260 + 12 + i, 0, 1000 * i);
        // The first index is 0, the palette entry above; the three others are -1, so that a vertex
        // uses one entry out of a possible four.
        word(skin, 260 + 72 + i, 0, 0), word(skin, 260 + 72 + i, 1, 0xFFFFFFFFu);
        word(skin, 260 + 72 + i, 2, 0xFFFFFFFFu), word(skin, 260 + 72 + i, 3, 0xFFFFFFFFu);
    }
    seed("vu1prog", "skin", skin);
}

// Drawing lists for VIF1: a DIRECT packet, a program upload with its start
// and one batch that it kicks, the interrupt codes with masked unpacks, and
// unpack data split over two DMA blocks.
void vif1seeds() {
    using Words = std::vector<uint32_t>;
    auto bytes = [](const Words &w) {
        FuzzBytes out;
        for (uint32_t v : w)
            for (int i = 0; i < 4; i++) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return out;
    };
    // A DMA tag that hands the following qwc quadwords to VIF1. The count has to match the words
    // inserted after it, four to a quadword: "direct" announces 4 and inserts 8 words and two
    // register writes of 4.
    auto cnt = [](Words &w, uint32_t qwc) { w.insert(w.end(), {0x10000000u | qwc, 0, 0, 0}); };
    auto end = [](Words &w) { w.insert(w.end(), {0x70000000u, 0, 0, 0}); };
    auto ad = [](Words &w, uint64_t value, uint32_t reg) {
        w.insert(w.end(), {static_cast<uint32_t>(value), static_cast<uint32_t>(value >> 32), reg, 0});
    };
    const uint32_t adTag2 = 0x8002u, adTag1 = 0x8001u, nreg1 = 0x10000000u;
    Words direct, program, irq, split;
    cnt(direct, 4);
    // The zeros pad the list so that the DIRECT code is the last word of its quadword and its data
    // starts on a quadword boundary. Its count of 3 covers the GIF tag and the two register writes
    // after it.
    direct.insert(direct.end(), {0, 0, 0, 0x50000003u, adTag2, nreg1, 0xE, 0});
    ad(direct, 1ull << 16, 0x4C);
    ad(direct, 6, 0x00);
    end(direct);
    uint64_t h[2];
    // Fills two 64-bit words that go into the list as microprogram. The upload code before them
    // says 2, and each goes in as two words, low half first.
    VU1_header(1, 2, h);
    cnt(program, 5);
    // 20 words for the 5 quadwords announced. The upload comes first, then the buffer set-up and
    // the start, and then the unpacked batch: a GIF tag with one register write, which the last
    // code lets the program go on with.
    program.insert(program.end(), {0x4A020000u, static_cast<uint32_t>(h[0]), static_cast<uint32_t>(h[0] >> 32),
                                   static_cast<uint32_t>(h[1]), static_cast<uint32_t>(h[1] >> 32), 0x03000008u,
                                   0x02000064u, 0x14000000u, 0x6C028000u, adTag1, nreg1, 0xE, 0, 0, 0, 0x61, 0,
                                   0x17000000u, 0, 0});
    end(program);
    cnt(irq, 4);
    // The last unpack has a single data word left in this block and takes the rest from the next
    // one, so it too crosses a DMA tag.
    irq.insert(irq.end(), {0x13000000u, 0, 0, 0x80000000u, 0x07000005u, 0x91000000u, 0x01000201u, 0x20000000u,
                           0x000000E4u, 0x30000000u, 1, 2, 3, 4, 0x78020000u, 5});
    cnt(irq, 1);
    irq.insert(irq.end(), {6, 7, 8, 9});
    end(irq);
    cnt(split, 1);
    // The unpack needs four words, three of which are in this block and the fourth at the start of
    // the next. The reader has to keep its state over the tag between them.
    split.insert(split.end(), {0x6C010000u, 1, 2, 3});
    cnt(split, 1);
    split.insert(split.end(), {4, 0x07000001u, 0, 0});
    end(split);
    seed("vif1", "direct", bytes(direct));
    seed("vif1", "program", bytes(program));
    seed("vif1", "irq", bytes(irq));
    seed("vif1", "split", bytes(split));
    // A tag found by the fuzzer that points its block 2 bytes off a
    // quadword, inside the list (its address is where the target's list
    // lies): the block's words are read off a word.
    seed("vif1", "offword-block",
         FuzzBytes{0x05, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                   0x00, 0x00, 0xff, 0xff, 0x00, 0x04, 0x00, 0x00, 0x00, 0x50, 0x02, 0x80, 0x00, 0x00, 0x00, 0x00,
                   0x00, 0x10, 0x00, 0x0e, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
                   0x00, 0x00, 0x00, 0x09, 0x94, 0x00, 0x00, 0x00, 0x00, 0x00, 0x4c, 0x00, 0x00, 0x00, 0x00, 0x00,
                   0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00,
                   0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                   0xff, 0xff, 0xff, 0x00, 0x02, 0x4a, 0x4d, 0x01, 0x00, 0x00, 0x3d, 0x10, 0x00});
    // A slow one: NEXT tags that go round and round, each moving 9733
    // quadwords of memory beyond the list, with DIRECT data that starts off
    // a quadword.  Took seconds when such data went word by word.
    seed("vif1", "looping-direct",
         FuzzBytes{0x05, 0x26, 0x00, 0x24, 0x00, 0x01, 0x22, 0x01, 0x30, 0x00, 0x05, 0x01, 0x30, 0x00, 0x00, 0x00,
                   0x00, 0x50, 0x55, 0x50, 0x5b, 0x10, 0x00, 0xff, 0xff, 0xff, 0xff, 0x0b, 0x00, 0x00, 0x00, 0x03,
                   0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0x00, 0x02, 0xff, 0x00, 0x00});
}

// Saved replay blocks: count, the newest frame (2,164 bytes), delta frames.
// Localised texts as 16-bit bytes, the way the pause screens fill them.
void pmtextfillseeds() {
    // Each character becomes two bytes, the second zero, and the text's end is not marked. It
    // suits plain ASCII, which these texts are.
    auto text16 = [](const char *t) {
        FuzzBytes out;
        for (; *t; ++t) out.push_back(static_cast<uint8_t>(*t)), out.push_back(0);
        return out;
    };
    seed("pmtextfill", "numbered", text16("%1 on for %2"));
    // The text ends in a lone percent sign, with no conversion after it, and %% stands directly
    // before that.
    seed("pmtextfill", "printf", text16("%d of %s left, %02d%% %"));
}

// The scripts archive: two scripts beside their index members, whole and
// with the middle of the first script inverted.
void bescriptseeds() {
    // Two scripts with different kinds: one has a camera stream as its single variant and a
    // camera, the other two empty variants and no camera.
    SCRIPTDESC walkOn;
    walkOn.kind = 1;
    walkOn.mainStream = DEMOSCRIPTS_walkOn();
    walkOn.variants = {DEMOSCRIPTS_kickOffCamera()};
    walkOn.cameras = {SCRIPTCAMDESC{2, 160.0f, 0, 0.0f}};
    SCRIPTDESC goal;
    goal.kind = 5;
    goal.mainStream = DEMOSCRIPTS_goal();
    goal.variants = {{}, {}};
    FuzzBytes out = SCRIPTWRITER_archive({{"kickoff", walkOn, 1, 0}, {"goal", goal, 5, 0}});
    if (out.empty()) return;
    seed("bescript", "demo", out);
    // The first seed has to be written before, since the bytes are turned over in place: 32 of
    // them, from a third of the archive on.
    for (size_t i = out.size() / 3; i < out.size() / 3 + 32; i++) out[i] = static_cast<uint8_t>(~out[i]);
    seed("bescript", "inverted", out);
}

void scriptblobseeds() {
    // Four scripts, from made-up streams with variants of different length, one of them empty, to
    // the demo's own. "bare" has one empty variant and nothing else.
    SCRIPTDESC script;
    script.name = "goal";
    script.animations = 2;
    script.mainStream = {100, 0, 1, 0};
    script.setupCount = 2;
    script.setup = {1, 1, 0xFE, 3, 1};
    script.variants = {{9, 9}, {}, {7, 7, 7, 7}};
    script.cameras = {SCRIPTCAMDESC{2, 60.0f, 0, 0.0f}, SCRIPTCAMDESC{1, 30.0f, 0, 0.0f}};
    SCRIPTDESC bare;
    bare.variants = {{}};
    SCRIPTDESC goal;  // the demo's celebration, its commands included
    goal.name = "goal";
    goal.kind = 5;
    goal.mainStream = DEMOSCRIPTS_goal();
    goal.variants = {{}, {}};
    goal.cameras = {SCRIPTCAMDESC{2, 160.0f, 0, 0.0f}};
    // Copied after goal is complete, so the two differ in their variants alone.
    SCRIPTDESC camera = goal;  // with the demo's camera stream
    camera.variants = {DEMOSCRIPTS_goalCamera(), DEMOSCRIPTS_goalCamera()};
    int n = 0;
    for (const SCRIPTDESC &s : {script, bare, goal, camera}) {
        const FuzzBytes blob = SCRIPTWRITER_blob(s);
        // The part in front tells the target whether the blob is plain (0) or packed (1). The
        // number goes up in the second call only, so blob2 and packed2 are the same script.
        seed("scriptblob", "blob" + std::to_string(n), FUZZ_join({FuzzBytes{0}, blob}));
        seed("scriptblob", "packed" + std::to_string(n++), FUZZ_join({FuzzBytes{1}, packed(blob)}));
    }
}

void replayseeds() {
    // A delta frame of 12 bytes that starts and ends with its own length as a 16-bit number, so a
    // list of them can be walked from either end. A change to its content has to keep both in
    // step.
    const FuzzBytes unchanged = {12, 0, 4, 0, 255, 255, 31, 0, 0x80, 0x24, 12, 0};
    auto block = [](uint8_t count, const std::vector<FuzzBytes> &deltas) {
        // The count takes four bytes and the newest frame, all zeros, the next 2164; deltas start
        // at 2168. Nothing ties the count to the number of deltas, which "short" uses: it
        // announces two and has one.
        FuzzBytes b = {count, 0, 0, 0};
        b.resize(4 + 2164, 0);
        for (const FuzzBytes &d : deltas) b.insert(b.end(), d.begin(), d.end());
        return b;
    };
    seed("replay", "one", block(1, {unchanged}));
    seed("replay", "three", block(3, {unchanged, unchanged, unchanged}));
    seed("replay", "short", block(2, {unchanged}));
}

// Goal-net replay frames: a 28-byte impact block (position, velocity as
// floats, the impact tick), then the frame's game time and fraction.
void rmlightingseeds() {
    // These stay empty when the demo has no file of that name, and the seed then has empty parts.
    // The two files are picked by their full path.
    FuzzBytes irad, dnt;
    for (const DEMOFILE &f : DEMOLIGHTING_files()) {
        if (f.first == "data/irad_cn0.dat") irad = f.second;
        if (f.first == "data/effcts00.dnt") dnt = f.second;
    }
    seed("rmlighting", "demo", FUZZ_join({irad, dnt}));
    std::array<std::array<float, 4>, 10> rows{};
    for (int32_t r = 0; r < 10; ++r) rows[r] = {0.1f * r, 0.2f, -0.3f, 0.4f};
    const std::string three = LIGHTINGWRITER_irradiance(rows, 0);
    // A line of three numbers put in front of the complete text, so the reader meets it before the
    // regular rows.
    const std::string noSuffix = "1.5, 2.5, 3.5,\n" + three;
    EFFECTLINE flash{"flash", "crowd", {1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 2, 3, 4}};
    EFFECTLINE longWords{std::string(40, 'k'), std::string(40, 'n'), {1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 2, 3, 4}};
    // The text states 2000000000 entries while three follow. The middle one has two words of 40
    // characters.
    const std::string counted = EFFECTSWRITER_text({flash, longWords, flash}, 2000000000);
    seed("rmlighting", "three", FUZZ_join({FuzzBytes(three.begin(), three.end()), FuzzBytes(counted.begin(), counted.end())}));
    seed("rmlighting", "nosuffix", FuzzBytes(noSuffix.begin(), noSuffix.end()));
}

// Particle effect texts: the demo's ten smoke plumes and edge texts.
void pfxseeds() {
    // Takes the text of the first .pfx file as the base for the edited seeds further down; the
    // unedited files are seeds of their own, named without the ending.
    std::string good;
    for (const DEMOFILE &f : DEMOSMOKE_files()) {
        if (f.first.size() < 4 || f.first.compare(f.first.size() - 4, 4, ".pfx") != 0) continue;
        const std::string name = f.first.substr(f.first.rfind('/') + 1);
        seed("pfx", name.substr(0, name.size() - 4), f.second);
        if (good.empty()) good.assign(f.second.begin(), f.second.end());
    }
    // Replaces the first place where from occurs and works on a copy, so the edits do not add up.
    // When from is not in the text, the text comes back unchanged; the strings below therefore
    // have to match the first demo file to the letter.
    auto edit = [&](const std::string &from, const std::string &to) {
        std::string s = good;
        const size_t at = s.find(from);
        if (at != std::string::npos) s.replace(at, from.size(), to);
        return FuzzBytes(s.begin(), s.end());
    };
    seed("pfx", "time-first", bytes("\t{ time }: -1\n" + good));
    seed("pfx", "layers0", edit("LAYERS[2]", "LAYERS[0]"));
    seed("pfx", "layers100", edit("LAYERS[2]", "LAYERS[100]"));
    seed("pfx", "textures0", edit("TEXTURES_BEGIN[4]", "TEXTURES_BEGIN[0]"));
    seed("pfx", "short-position", edit("{ vPosition }: 0.000000,10.000000,0.000000", "{ vPosition }: 1,2"));
    seed("pfx", "short-name", edit("fx/smk1.tga", "a.tga"));
    seed("pfx", "long-name", edit("fx/smk1.tga", std::string(400, 'n')));
    seed("pfx", "huge-counts", edit("COLOURS_BEGIN[3]", "COLOURS_BEGIN[2000000000]"));
    seed("pfx", "negative-pool", edit("{ nParticle }: 80.000000", "{ nParticle }: -80"));
}

void rmnetreplayseeds() {
    // 36 bytes: six floats of position and velocity, then the impact tick at 24, the game time at
    // 28 and the fraction at 32. x, z and two parts of the velocity are fixed, so a caller gives
    // just the height and the speed along z.
    auto frame = [](float y, float vz, int32_t tick, int32_t t, int32_t fraction) {
        const float block[6] = {0.0f, y, -64.0f, 0.0f, -5.0f, vz};
        FuzzBytes b(36);
        std::memcpy(b.data(), block, sizeof block);
        std::memcpy(b.data() + 24, &tick, 4);
        std::memcpy(b.data() + 28, &t, 4);
        std::memcpy(b.data() + 32, &fraction, 4);
        return b;
    };
    FuzzBytes run;
    // One run of frames. The first lies before any impact, the next three are at, 30 after and 10
    // after tick 1000, so the time goes back once, and the last is 611 after it.
    for (const FuzzBytes &f : {frame(0, 0, 0, 700, 0), frame(100, -30, 1000, 1000, 0x8000),
                               frame(100, -30, 1000, 1030, 0), frame(100, -30, 1000, 1010, 0x4000),
                               frame(100, -30, 1000, 1611, 0)})
        run.insert(run.end(), f.begin(), f.end());
    seed("rmnetreplay", "impact", run);
    // A finite speed close to the limits of a float, so that sums and squares made from it may
    // leave the range.
    seed("rmnetreplay", "huge", frame(64, 1e30f, 5, 10, 0));
}

// Movie files from their writer: MPEG-2 with interleaved audio and a
// foreign video chunk, interlaced, and MPEG-1 (refused by the codec).
// Model files of the render layer: quads with render states, light blocks
// and computation indices, geometry names, a detail texture list, and one
// with a skeleton and an animation bank; two whose texture list names no
// texture record.
void sgrmodelseeds() {
    MODELASSETMODEL plain;
    plain.name = "plain";
    MODELASSETMODEL rich;
    rich.name = "rich";
    rich.geometryNames = {"body~0", "head"};
    rich.detailTextures = 1;
    // The two numbers after the data are a count and the size of one item, and their product is
    // the length of the data: 2 * 4 = 8 for the index, 1 * 160 for the light block.
    rich.variables = {{"GifState::State", MODELASSET_gsState({{16, 3}, {48, 0x70E0}}), 1, 128, true},
                      {"IrradLight::IrradBlock", FuzzBytes(160), 1, 160, true},
                      {"Light", FuzzBytes(112), 1, 112, true},
                      {"ComputationIndex", FuzzBytes(8), 2, 4, true}};
    MODELASSET skinned{{plain}, {}, {}};
    skinned.bones.resize(3);
    for (int32_t i = 0; i < 3; ++i) {
        skinned.bones[i].name = "b" + std::to_string(i);
        // Each bone hangs on the one before it: -1 marks the root, then 0 and 1.
        skinned.bones[i].parent = i - 1;
        skinned.bones[i].translation[1] = 1.0f;
    }
    ANIMRECORD clip;
    clip.name = "idle";
    clip.body = {0, 0, 10, 0};
    skinned.animations = {clip};
    const std::pair<const char *, MODELASSET> assets[] = {{"plain", MODELASSET{{plain}, {}, {}}},
                                                          {"rich", MODELASSET{{rich, plain}, {}, {}}},
                                                          {"skinned", skinned}};
    for (const auto &[name, asset] : assets) {
        FuzzBytes image;
        if (!ELFWRITER_build(MODELASSET_object(asset), image)) {
            std::fprintf(stderr, "mkfuzzcorpus: cannot build a model file\n");
            g_ok = false;
            // Goes on with the next model file, while the failures further down end the function.
            continue;
        }
        seed("sgrmodel", name, image);
    }
    // A detail texture whose record address is left a raw file word (its
    // relocation dropped): the loader refuses the model.
    MODELASSETMODEL raw;
    raw.name = "raw";
    raw.detailTextures = 1;
    ELFOBJECT unlinked = MODELASSET_object(MODELASSET{{raw}, {}, {}});
    for (const ELFSYMBOL &sym : unlinked.symbols) {
        if (sym.type != "Model") continue;
        ELFSECTION &sec = unlinked.sections[sym.section - 1];
        uint32_t list;
        // The model record holds the place of its texture list at offset 188. Before linking this
        // is an offset in the section's data, so it can be used here as an index. The bytes are
        // copied out because data is a plain byte array with no promise of alignment.
        std::memcpy(&list, &sec.data[sym.value + 188], 4);
        const uint32_t entry = list + 8;  // name, count, then the record's address
        // Dropping the entry whose offset is that address keeps the linker from adjusting it, so
        // the word stays as it is in the file. The other relocations are untouched, and the rest
        // of the model links as usual.
        sec.relocs.erase(std::remove_if(sec.relocs.begin(), sec.relocs.end(),
                                        [&](const ELFRELOC &r) { return r.offset == entry; }),
                         sec.relocs.end());
    }
    FuzzBytes image;
    if (!ELFWRITER_build(unlinked, image)) {
        std::fprintf(stderr, "mkfuzzcorpus: cannot build a model file\n");
        g_ok = false;
        return;
    }
    seed("sgrmodel", "rawtexture", image);
    // One linked inside the file, at the model record (no texture record):
    // refused as well.
    ELFOBJECT inner = MODELASSET_object(MODELASSET{{raw}, {}, {}});
    for (const ELFSYMBOL &sym : inner.symbols) {
        if (sym.type != "Model") continue;
        ELFSECTION &sec = inner.sections[sym.section - 1];
        uint32_t list;
        std::memcpy(&list, &sec.data[sym.value + 188], 4);
        // Here the relocation is kept and the word under it changed to the model's own offset.
        // After linking, the texture address points into the file, but at the model record.
        std::memcpy(&sec.data[list + 8], &sym.value, 4);
    }
    if (!ELFWRITER_build(inner, image)) {
        std::fprintf(stderr, "mkfuzzcorpus: cannot build a model file\n");
        g_ok = false;
        return;
    }
    seed("sgrmodel", "innertexture", image);
}

// Three option sets, each in a variable of its own, so that a setting from one movie cannot reach
// the next.
void movieseeds() {
    MOVIEOPTS o;
    o.frames = 4;
    o.audioMs = 200;
    o.foreign = 1;
    seed("movie", "mpeg2", MOVIE_write(o));
    MOVIEOPTS i;
    i.frames = 3;
    i.interlaced = 1;
    seed("movie", "interlaced", MOVIE_write(i));
    MOVIEOPTS m;
    m.frames = 2;
    m.mpeg1 = 1;
    seed("movie", "mpeg1", MOVIE_write(m));
}

// Returns 2 for a wrong call, 1 when the memory, the folder or any recorded seed failed, and 0
// otherwise. A new target needs its seed function called here; the order of the calls is free as
// long as they come after the set-up.
int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    // The packer works in the core library's memory.
    uint32_t base = EEMAP_ramBase();
    // Gives the core library everything from the base to the end of the console memory. It has to
    // come before the first seed function, because refpackseeds packs its inputs straight away.
    if (MEM_initadr(EEMAP_ptr(base), static_cast<int32_t>(EEMAP_ramEnd() - base)) <= 0) {
        std::fprintf(stderr, "mkfuzzcorpus: no memory\n");
        return 1;
    }
    // Set before anything is written, as seed() builds each path from it. The folder's parent must
    // exist, because makefolder() makes one level.
    g_root = argv[1];
    if (!makefolder(g_root)) return 1;
    refpackseeds();
    sndpatchseeds();
    sndbankseeds();
    speechfxseeds();
    soundstreamseeds();
    aemsseeds();
    speechbankseeds();
    crowdseeds();
    chantseeds();
    sceneseeds();
    bigseeds();
    fsseeds();
    cdvdseeds();
    localeseeds();
    ustrseeds();
    varparseseeds();
    unidataseeds();
    popupseeds();
    streamseeds();
    movieseeds();
    sgrmodelseeds();
    memcardseeds();
    saveseeds();
    feiosettingsseeds();
    shapeseeds();
    texpagesseeds();
    feresartseeds();
    aflagseeds();
    laymanseeds();
    fiestaseeds();
    feolistseeds();
    cardlistseeds();
    creditsseeds();
    fontseeds();
    dbseeds();
    tmscriptseeds();
    tmrestoreseeds();
    vzsaveseeds();
    collidseeds();
    camfileseeds();
    replaysseeds();
    runfileseeds();
    aicpuseeds();
    positioningseeds();
    animlistseeds();
    dribbleseeds();
    assetseeds();
    formationseeds();
    moanimseeds();
    mosecondaryseeds();
    dbstatsseeds();
    dbsectionseeds();
    dbmanageseeds();
    deltachanseeds();
    aicmdseeds();
    rawrecordsseeds();
    padscriptseeds();
    dmachainseeds();
    gifseeds();
    vif1seeds();
    vu1progseeds();
    replayseeds();
    rmnetreplayseeds();
    rmlightingseeds();
    pfxseeds();
    scriptblobseeds();
    bescriptseeds();
    pmtextfillseeds();
    // Failures along the way have been printed already; this only passes them on, so that a build
    // step using the tool stops.
    return g_ok ? 0 : 1;
}
