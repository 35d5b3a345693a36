/*
 * Drives the mixer's wet bus through two kinds of effect, a reverb of delay lines and a graph of
 * filter modules, and checks what reaches the float channel buffers. A test builds a byte
 * description with fxdesc, installs it through init, starts a looped voice with send and renders
 * with slice; peak and same then read the result. That order matters, because the wet gain stored
 * for a voice depends on the bus type that init has set. Refused descriptions must leave the bus
 * without type, hook or outputs. The last test links bare filter nodes without a mixer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "sound/mix/sndfx.h"
#include "tests/sound/mix/mixfixture.h"
#include "tools/lib/zivozwriter.h"

namespace {

using fxdesc::Config;
using fxdesc::Connection;
using fxdesc::Module;

// channels must match the count the mixer was started with, since slice sizes its planes and
// pointers from it; open keeps the two in step.
class WetBus : public mixtest::Mixer {
  protected:
    // A constant signal turns the expected bus values into plain arithmetic: a stored wet gain of
    // 1.0 settles at 1000.0.
    std::vector<uint8_t> level = mixtest::pcm16(std::vector<int16_t>(64, 1000));
    std::vector<std::vector<int16_t>> planes;
    int32_t channels = 2;
    void open(int32_t n) {
        MIX_destroy();
        sndgs.pool = nullptr;
        start(4, static_cast<uint8_t>(n));
        channels = n;
    }
    int32_t init(const std::vector<uint8_t> &d) {
        return MIX_initreverb(48000, d.data(), static_cast<uint32_t>(d.size()));
    }
    // Voice 0 plays `data` looped into the wet bus only.
    void send(const std::vector<uint8_t> &data) {
        // Two bytes make one mono sample: level has 128 bytes, which gives 64 frames and a loop
        // from 0 to 63, end included.
        const int32_t frames = static_cast<int32_t>(data.size() / 2);
        // A failed ASSERT leaves only this helper, not the test that called it. The voice gets a
        // bare pointer, so callers keep data alive while it plays.
        ASSERT_EQ(MIX_playinit(0, 7, 1, data.data(), 0, nullptr, 1, frames, 0, frames - 1,
                               static_cast<uint32_t>(data.size()), 0, 0), 0);
        MIX_setpitch(0, 65536);
        SNDMIX_setwetgain(0, 0, 1.0f);
        MIX_play(0);
    }
    // One slice of 512 frames; the channels' float buffers then hold it.
    void slice() {
        planes.assign(static_cast<size_t>(channels), std::vector<int16_t>(512));
        int16_t *p[6] = {};
        for (int32_t c = 0; c < channels; c++) p[c] = planes[c].data();
        MIX_audio(p, 512);
    }
    float peak(int32_t c) const {
        float m = 0.0f;
        for (int32_t i = 0; i < 512; i++) m = std::max(m, std::fabs(MIXI_channel(c)[i]));
        return m;
    }
    // Compares 512 floats of 4 bytes bit for bit, so even a rounding difference between two
    // channels counts.
    bool same(int32_t a, int32_t b) const { return std::memcmp(MIXI_channel(a), MIXI_channel(b), 2048) == 0; }
};

std::vector<uint8_t> noise(int32_t frames) {
    std::vector<int16_t> s(static_cast<size_t>(frames));
    uint32_t seed = 1;
    // The fixed seed gives the same samples on each run. The upper 16 bits are folded into
    // -8000..7999; the first step yields 15496, hence the sample 7496. The subtraction may wrap in
    // unsigned arithmetic, and the cast brings the negative value back.
    for (int16_t &v : s) v = static_cast<int16_t>(((seed = seed * 1664525u + 1013904223u) >> 16) % 16000 - 8000);
    return mixtest::pcm16(s);
}

// A graph of one configuration: source 0, then amplifiers with the given
// gains (x 256) as outputs 1, 2, ...
std::vector<uint8_t> amplifiers(int32_t outputs, std::initializer_list<uint16_t> gains) {
    std::array<Config, 6> c;
    // Configurations are indexed by their output count less one, so outputs = 1 fills c[0].
    Config &k = c[outputs - 1];
    k.modules.push_back({0, 0, {}});
    uint8_t o = 1;
    for (uint16_t g : gains) {
        k.modules.push_back({6, o, {g, 0, 0}});
        // The fields are source module, destination module, output port and input port. Modules
        // count from 0, ports from 1.
        k.connections.push_back({0, o, 1, 1});
        o++;
    }
    return fxdesc::graph(c);
}

}  // namespace

TEST_F(WetBus, TheDefaultReverbHasPrimeLines) {
    ASSERT_EQ(init(fxdesc::fxdefault()), 0);
    EXPECT_EQ(std::vector<uint8_t>(fxdefault, fxdefault + 24), fxdesc::fxdefault());
    // Lengths are in samples, so 4801 is just over 100 ms at 48 kHz. As different primes they
    // share no factor, and the echoes of two lines rarely coincide.
    const int32_t want[4] = {4801, 3361, 2357, 1637};
    EXPECT_EQ(SNDMIXI_stagelines(0), 4);
    for (int32_t k = 0; k < 4; k++) EXPECT_EQ(SNDMIXI_line(k)->length, want[k]) << k;
    EXPECT_FLOAT_EQ(SNDMIXI_line(1)->ds, 95.0f / 127.0f);
    EXPECT_EQ(SNDMIX_wetbustype(), 2);
    EXPECT_EQ(MIXI_wethook(), SNDMIXI_fxadd);
    MIX_restorereverb();
    EXPECT_EQ(SNDMIX_wetbustype(), 0);
    EXPECT_EQ(MIXI_wethook(), nullptr);
    // More than 11 lines are cut to 11, in stage order.
    std::vector<fxdesc::Line> many(9, {10, 64, 0});
    // The first stage keeps its nine lines, which leaves room for two of the second stage's nine.
    ASSERT_EQ(init(fxdesc::reverb(many, many, {})), 0);
    EXPECT_EQ(SNDMIXI_stagelines(0), 9);
    EXPECT_EQ(SNDMIXI_stagelines(1), 2);
    EXPECT_EQ(SNDMIXI_stagelines(2), 0);
    // A description shorter than its lines is refused.
    std::vector<uint8_t> cut = fxdesc::fxdefault();
    cut.resize(20);
    // The refusal also removes the reverb that the previous init installed: the bus type falls
    // back to 0 instead of keeping the old effect.
    EXPECT_EQ(init(cut), -1);
    EXPECT_EQ(SNDMIX_wetbustype(), 0);
}

TEST_F(WetBus, TheReverbFeedsTheChannelsFromTheBranchesItComputed) {
    // The two line sets differ so that the branches give different signals; equal ones could hide
    // a channel fed from the wrong branch.
    const std::vector<fxdesc::Line> one = {{20, 64, 0}}, other = {{31, 64, 30}};
    struct Case {
        const char *name;
        int32_t channels;
        std::vector<uint8_t> d;
        bool evenodddiffer;  // both branches: even and odd channels differ
    } cases[] = {
        {"first stage, 6 channels", 6, fxdesc::reverb(one, {}, {}), false},
        {"both branches, 4 channels", 4, fxdesc::reverb(one, one, other), true},
        {"both branches, 6 channels", 6, fxdesc::reverb(one, one, other), true},
        {"branch 1 only, 2 channels", 2, fxdesc::reverb(one, other, {}), false},
        {"branch 2 only, 4 channels", 4, fxdesc::reverb(one, {}, other), false},
    };
    for (const Case &c : cases) {
        open(c.channels);
        ASSERT_EQ(init(c.d), 0) << c.name;
        send(level);
        // Eight slices are 4,096 frames, about 85 ms, which gives the signal time to come out of
        // the delay lines.
        for (int32_t s = 0; s < 8; s++) slice();
        // On six channels the reverb leaves channel 5 silent, so the loop stops before it and the
        // next check expects exactly zero there.
        for (int32_t ch = 0; ch < c.channels && ch < 5; ch++) EXPECT_GT(peak(ch), 100.0f) << c.name << " " << ch;
        if (c.channels == 6) { EXPECT_EQ(peak(5), 0.0f) << c.name; }
        // Even and odd channels part only when both branches have lines. With one branch or none,
        // the same signal goes to both sides.
        EXPECT_EQ(!same(0, 1), c.evenodddiffer) << c.name;
        if (c.channels > 2) { EXPECT_TRUE(same(0, 2)) << c.name; }
        MIX_stop(0);
    }
}

TEST_F(WetBus, TheTailDecaysAndTheReverbRestsAfterItsIdleSlices) {
    ASSERT_EQ(init(fxdesc::fxdefault()), 0);
    std::vector<uint8_t> n = noise(48000);
    send(n);
    std::vector<int16_t> l, r;
    const auto run = [&](int32_t slices) {
        for (int32_t s = 0; s < slices; s++) {
            slice();
            for (int32_t c = 0; c < 2; c++)
                for (int32_t i = 0; i < 512; i++) ASSERT_TRUE(std::isfinite(MIXI_channel(c)[i]));
            l.insert(l.end(), planes[0].begin(), planes[0].end());
            r.insert(r.end(), planes[1].begin(), planes[1].end());
        }
    };
    run(938);  // 10 s of noise
    MIX_stop(0);
    run(938);  // 10 s of silence
    // Measures the left output only, over count samples starting at from.
    const auto rms = [&](size_t from, size_t count) {
        double e = 0;
        for (size_t i = from; i < from + count; i++) e += double(l[i]) * l[i];
        return std::sqrt(e / count);
    };
    // The tail falls second by second to nothing.
    const size_t stop = 938 * 512;
    double last = rms(stop - 48000, 48000);
    EXPECT_GT(last, 1000.0);
    for (size_t sec = 0; sec < 4; sec++) {
        const double now = rms(stop + sec * 48000, 48000);
        // Each second may have at most half the level of the one before, a fall of at least 6 dB.
        EXPECT_LE(now, last * 0.5) << sec;
        last = now;
    }
    // Samples are whole numbers, so an RMS below 0.5 means that fewer than a quarter of them
    // differ from zero.
    EXPECT_LT(rms(l.size() - 48000, 48000), 0.5);
    if (const char *path = std::getenv("QURO_FXWAV")) mixtest::writewav(path, 48000, l, r);

    // The reverb works for 3,000 slices after the last send, then rests.
    while (sndfx.silence < SNDFX_IDLE - 1) slice();
    const int32_t before = SNDMIXI_line(0)->write;
    slice();
    EXPECT_EQ(sndfx.silence, SNDFX_IDLE);
    EXPECT_EQ(SNDMIXI_line(0)->write, before);
    EXPECT_EQ(peak(0), 0.0f);
    // A send wakes it.
    send(level);
    slice();
    EXPECT_EQ(sndfx.silence, 1);
    // One slice of 512 frames cannot carry the position once round a line of 4,801 samples, so a
    // changed value proves that the line ran.
    EXPECT_NE(SNDMIXI_line(0)->write, before);
}

TEST_F(WetBus, GraphOutputsArePlacedByTheChannelCount) {
    // One output on six channels: every channel.
    open(6);
    ASSERT_EQ(init(amplifiers(1, {256})), 0);
    EXPECT_EQ(SNDMIX_wetbustype(), 1);
    EXPECT_EQ(SNDMIXI_graphoutputs(), 1);
    send(level);
    for (int32_t s = 0; s < 3; s++) slice();
    // Bus type 1 stores the wet gain unscaled, and 256 is a gain of 1.0, so the constant 1000
    // arrives unchanged. Frame 100 of the third slice lies well past the gain ramp.
    for (int32_t c = 0; c < 6; c++) EXPECT_FLOAT_EQ(MIXI_channel(c)[100], 1000.0f) << c;
    MIX_stop(0);
    // Three outputs on four channels: outputs 1 and 3 on channels 0 and 2
    // (copied to 1 and 3); output 2 is dropped.
    open(4);
    // A source serves one bus a slice: its three consumers share it
    // through splitters.
    std::array<Config, 6> three;
    three[2].modules = {{0, 0, {}}, {9, 0, {}}, {9, 0, {}}, {6, 1, {256, 0, 0}}, {6, 2, {512, 0, 0}},
                        {6, 3, {768, 0, 0}}};
    // Splitter 1 feeds the amplifier of output 1 and splitter 2, which feeds the other two. The
    // gains 256, 512 and 768 make 1000, 2000 and 3000.
    three[2].connections = {{0, 1, 1, 1}, {1, 3, 1, 1}, {1, 2, 2, 1}, {2, 4, 1, 1}, {2, 5, 2, 1}};
    ASSERT_EQ(init(fxdesc::graph(three)), 0);
    EXPECT_EQ(SNDMIXI_graphoutputs(), 3);
    send(level);
    for (int32_t s = 0; s < 3; s++) slice();
    // The 2000 of output 2 must not turn up on a channel.
    const float want[4] = {1000.0f, 1000.0f, 3000.0f, 3000.0f};
    for (int32_t c = 0; c < 4; c++) EXPECT_FLOAT_EQ(MIXI_channel(c)[100], want[c]) << c;
    MIX_stop(0);
    // A configuration for more outputs than channels is not chosen: the
    // largest smaller one with modules is.
    open(2);
    std::array<Config, 6> two;
    two[0].modules = {{0, 0, {}}, {6, 1, {128, 0, 0}}};
    two[0].connections = {{0, 1, 1, 1}};
    // This configuration needs four channels and two[1] is empty, so the choice falls to two[0].
    // Its gain of 128 / 256 gives 500.
    two[3].modules = {{0, 1, {}}};
    ASSERT_EQ(init(fxdesc::graph(two)), 0);
    EXPECT_EQ(SNDMIXI_graphoutputs(), 1);
    send(level);
    for (int32_t s = 0; s < 3; s++) slice();
    EXPECT_FLOAT_EQ(MIXI_channel(0)[100], 500.0f);
    EXPECT_FLOAT_EQ(MIXI_channel(1)[100], 500.0f);
}

TEST_F(WetBus, AGraphOfFiltersRunsEveryModuleKind) {
    // source -> splitter 1; its first output -> splitter 2 -> (8-tap
    // low-pass, echo) -> two-input mixer: output 1; its second output ->
    // resonator -> band-pass -> high-pass -> RC low-pass: output 2.
    std::array<Config, 6> c;
    Config &k = c[1];
    // The indexes used by the connections follow this order: 1 and 2 are the splitters, 3 the
    // 8-tap low-pass, 4 the echo, 5 the mixer, and 6 to 9 the second path from resonator to RC
    // low-pass.
    k.modules = {{0, 0, {}},
                 {9, 0, {}},
                 {9, 0, {}},
                 {2, 0, {4000, 0, 0}},
                 {7, 0, {100, 50, 0}},
                 {8, 1, {}},
                 {5, 0, {1000, 100, 256}},
                 {4, 0, {500, 5000, 0}},
                 {3, 0, {200, 0, 0}},
                 {1, 2, {3000, 256, 0}}};
    k.connections = {{0, 1, 1, 1}, {1, 2, 1, 1}, {2, 3, 1, 1}, {2, 4, 2, 1}, {3, 5, 1, 1},
                     {4, 5, 1, 2}, {1, 6, 2, 1}, {6, 7, 1, 1}, {7, 8, 1, 1}, {8, 9, 1, 1}};
    ASSERT_EQ(init(fxdesc::graph(c)), 0);
    const std::vector<uint8_t> hiss = noise(4096);
    send(hiss);
    for (int32_t s = 0; s < 20; s++) {
        slice();
        for (int32_t ch = 0; ch < 2; ch++)
            for (int32_t i = 0; i < 512; i++) ASSERT_TRUE(std::isfinite(MIXI_channel(ch)[i]));
    }
    EXPECT_GT(peak(0), 100.0f);
    // The second path runs four filters in series, which let little of the noise through, hence
    // the lower threshold.
    EXPECT_GT(peak(1), 1.0f);
    EXPECT_FALSE(same(0, 1));
    // The external wet buffer takes the bus as it is instead.
    std::vector<float> ext(512, -1.0f);
    MIX_setwetbuffer(ext.data());
    slice();
    // The buffer is detached before ext goes out of scope; the channel buffers still hold the
    // slice rendered with it.
    MIX_setwetbuffer(nullptr);
    EXPECT_NE(ext[100], -1.0f);
    EXPECT_EQ(peak(0), 0.0f);
}

TEST_F(WetBus, BadGraphsAreRefusedWhole) {
    const auto base = [] {
        std::array<Config, 6> c;
        // This graph builds, so each case below is refused for its own change. The mixer at index
        // 2 has no links yet; the loop case needs it.
        c[0].modules = {{0, 0, {}}, {6, 1, {256, 0, 0}}, {8, 0, {}}};
        c[0].connections = {{0, 1, 1, 1}};
        return c;
    };
    struct Case {
        const char *name;
        std::vector<uint8_t> d;
    };
    std::vector<Case> cases;
    {
        auto c = base();
        c[0].modules[0].type = 6;
        cases.push_back({"first module not a source", fxdesc::graph(c)});
    }
    {
        auto c = base();
        // Three modules have the indexes 0 to 2, so 3 is the first one out of range.
        c[0].connections.push_back({0, 3, 1, 1});
        cases.push_back({"destination out of range", fxdesc::graph(c)});
    }
    {
        auto c = base();
        c[0].connections.push_back({7, 1, 1, 2});
        cases.push_back({"source out of range", fxdesc::graph(c)});
    }
    {
        auto c = base();
        // Module 1 feeds input 2 of the mixer and the mixer feeds module 1, so neither could be
        // computed before the other.
        c[0].connections = {{0, 2, 1, 1}, {1, 2, 1, 2}, {2, 1, 1, 1}};
        cases.push_back({"a loop through the mixer", fxdesc::graph(c)});
    }
    {
        auto c = base();
        c[0].modules[1].output = 2;
        cases.push_back({"output beyond the configuration", fxdesc::graph(c)});
    }
    {
        auto d = fxdesc::graph(base());
        d[SNDFX_GRAPHHEAD + 4] = 11;
        cases.push_back({"unknown module type", d});
    }
    {
        auto d = fxdesc::graph(base());
        // The counts were written before the cut, so the description announces more than it holds.
        d.resize(d.size() - 6);
        cases.push_back({"connections past the end", d});
    }
    {
        std::array<Config, 6> c;
        c[0].modules.assign(SNDFX_MAXMODULES + 1, {6, 0, {256, 0, 0}});
        // With a source in front, the number of modules is the only thing wrong.
        c[0].modules[0].type = 0;
        cases.push_back({"too many modules", fxdesc::graph(c)});
    }
    {
        auto c = base();
        c[0].modules[1] = {7, 1, {100, 65535, 0}};
        cases.push_back({"an echo too long for memory", fxdesc::graph(c)});
    }
    // The cases share one mixer without reopening it, so a refusal must also leave it fit for the
    // next init.
    for (const Case &c : cases) {
        EXPECT_EQ(init(c.d), -1) << c.name;
        EXPECT_EQ(SNDMIX_wetbustype(), 0) << c.name;
        EXPECT_EQ(MIXI_wethook(), nullptr) << c.name;
        EXPECT_EQ(SNDMIXI_graphoutputs(), 0) << c.name;
    }
    // A second link into a taken input is only missing; an empty graph
    // builds and clears the bus.
    auto twice = base();
    twice[0].connections.push_back({0, 1, 1, 1});
    EXPECT_EQ(init(fxdesc::graph(twice)), 0);
    EXPECT_EQ(init(fxdesc::graph({})), 0);
    send(level);
    slice();
    EXPECT_EQ(peak(0), 0.0f);
    EXPECT_EQ(MIX_getwetbuffer()[0], 0.0f);
}

TEST(FilterPorts, ConnectRefusesTakenInputsAndBadPorts) {
    SFILTERNODE a{}, b{}, c{};
    EXPECT_EQ(SFILTER_connect(&a, &c, 1, 1), 0);
    EXPECT_EQ(SFILTER_connect(&b, &c, 1, 1), -1);
    EXPECT_EQ(SFILTER_connect(&b, &c, 2, 2), 0);
    // Input 1 is kept in next and input 2 in input2, so a plain chain is the case where only next
    // is used.
    EXPECT_EQ(c.next, &a);
    EXPECT_EQ(c.input2, &b);
    EXPECT_EQ(b.output2, &c);
    for (const auto &p : {std::pair{0, 1}, std::pair{1, 3}, std::pair{-1, 2}}) EXPECT_EQ(SFILTER_connect(&a, &b, p.first, p.second), -1);
    // A link is found by its exact pair of ports. This one runs from output 2, so the call fails
    // and leaves it in place for the next call to remove.
    EXPECT_EQ(SFILTER_disconnect(&b, &c, 1, 2), -1);
    EXPECT_EQ(SFILTER_disconnect(&b, &c, 2, 2), 0);
    EXPECT_EQ(c.input2, nullptr);
}
