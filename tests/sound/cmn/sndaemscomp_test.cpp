// The rules of the event-module components, one table: each case is a
// component fed by input parameters, evaluated pass after pass with the
// inputs of each pass, and the outputs it gives after it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/sound/cmn/aemsfixture.h"

namespace {

using aemstest::Aems;
using Fields = std::function<void(VIVACOMPONENT &)>;

// Writes the values low byte first, as the table data of a component. Negative values keep their
// bit pattern: -2 becomes FE FF.
std::vector<uint8_t> i16s(std::initializer_list<int16_t> v) {
    std::vector<uint8_t> b;
    for (int16_t x : v) b.push_back(static_cast<uint8_t>(x)), b.push_back(static_cast<uint8_t>(x >> 8));
    return b;
}
// The same for 32-bit values: 70000 becomes 70 11 01 00, a value that two-byte entries could not
// hold.
std::vector<uint8_t> i32s(std::initializer_list<int32_t> v) {
    std::vector<uint8_t> b;
    for (int32_t x : v)
        for (int32_t i = 0; i < 4; i++) b.push_back(static_cast<uint8_t>(x >> (8 * i)));
    return b;
}

// One row of the table. in and out must have the same number of passes, because the test loops
// over in and indexes out with the same pass.
struct Case {
    std::string name;
    uint8_t type;
    // Also the index of the tested component in its module, since one parameter is placed before
    // it for each input.
    uint8_t inputs;
    // Writes the component's own settings at byte offsets in its record. It is null for types that
    // need none.
    Fields fields;
    // Each inner list must have at least as many values as the component has inputs.
    std::vector<std::vector<int32_t>> in;   // per pass, one value per input cell
    // Only as many outputs are compared as the row lists, which is one for most types and three
    // for the demultiplexer.
    std::vector<std::vector<int32_t>> out;  // per pass, outputs 0.. after it
};

// A pass stands for 10 ms. An envelope point of 100 ms up to 100 therefore climbs by 10 a pass: 0,
// 10, 20. Control 3 then jumps to 50 and falls by 5 a pass, control 2 holds the 40 reached, and
// control 0 gives 0. The counter moves on a rising edge only, so a 1 that stays leaves it at 2;
// after 3 it goes back to 1, and a preset of -1 is ignored.
const std::vector<Case> &cases() {
    // Built once, on the first call. Some results depend on rounding: -7 / 2 is -3 and -7 modulo 3
    // is -1, both cut toward zero. Scaling divides by the unit, so with 4096 the inputs 1000, 8192
    // and 2048 give 1000 * 2 / 2 = 1000. In the table over 0 to 100, five entries make four steps:
    // 99 * 4 / 100 is 3, so 99 still gives 30, and 40 is left to the very end.
    static const std::vector<Case> c = {
        {"add, at most its maximum", AEMS_ADD, 3, [](auto &x) { x.i32(12, 3).i32(16, 100); },
         {{10, 20, 30}, {50, 50, 50}}, {{60}, {100}}},
        {"subtract, at least its minimum", AEMS_SUBTRACT, 2, [](auto &x) { x.i32(12, -5); },
         {{3, 10}, {10, 3}}, {{-5}, {7}}},
        {"scale by a unit", AEMS_SCALE, 3, [](auto &x) { x.i32(12, 4096).i32(16, 3); },
         {{1000, 8192, 2048}, {-3, 4096, 4096}}, {{1000}, {-3}}},
        {"scale by a unit of 0", AEMS_SCALE, 2, [](auto &x) { x.i32(12, 0).i32(16, 2); }, {{1000, 5}}, {{0}}},
        {"multiply, at most its maximum", AEMS_MULTIPLY, 2, [](auto &x) { x.i32(12, 1000); },
         {{20, 30}, {100, 100}}, {{600}, {1000}}},
        {"divide", AEMS_DIVIDE, 2, nullptr, {{7, 2}, {7, 0}, {-7, 2}}, {{3}, {0}, {-3}}},
        {"modulo, by 0 and -1 as well", AEMS_MODULO, 2, nullptr, {{7, 3}, {7, 0}, {7, -1}, {-7, 3}}, {{1}, {0}, {0}, {-1}}},
        {"multiplexer, selector out of range", AEMS_MUX, 3, nullptr, {{2, 5, 9}, {0, 5, 9}, {3, 5, 9}, {-1, 5, 9}},
         {{9}, {0}, {0}, {0}}},
        {"demultiplexer", AEMS_DEMUX, 2, [](auto &x) { x.i32(12, 3); }, {{2, 9}, {3, 4}, {0, 4}},
         {{0, 9, 0}, {0, 0, 4}, {0, 0, 0}}},
        {"maximum and zero", AEMS_MAX, 3, [](auto &x) { x.i32(12, 3); }, {{-5, -2, -9}, {1, 7, 3}}, {{0}, {7}}},
        {"minimum", AEMS_MIN, 2, [](auto &x) { x.i32(12, 2); }, {{4, 9}, {-4, 9}}, {{4}, {-4}}},
        {"one-step delay", AEMS_WARP, 1, nullptr, {{7}, {8}}, {{7}, {8}}},
        {"range trigger", AEMS_RANGETRIG, 1, [](auto &x) { x.i32(12, 10).i32(16, 20).i32(20, 5).i32(24, 25); },
         {{0}, {15}, {15}, {30}, {15}, {15}}, {{0}, {1}, {1}, {0}, {0}, {1}}},
        {"counter upward with a preset", AEMS_COUNTER, 2, [](auto &x) { x.i32(12, 1).i32(16, 3).u8(20, 1); },
         {{1, -1}, {0, -1}, {1, -1}, {1, -1}, {0, -1}, {1, -1}, {0, -1}, {1, -1}, {0, 2}},
         {{1}, {1}, {2}, {2}, {2}, {3}, {3}, {1}, {2}}},
        {"counter downward", AEMS_COUNTER, 2, [](auto &x) { x.i32(12, 1).i32(16, 3).u8(20, 0); },
         {{0, 2}, {1, -1}, {0, -1}, {1, -1}}, {{2}, {1}, {1}, {3}}},
        {"envelope released early jumps to the point before the release point", AEMS_ENVELOPE, 1,
         [](auto &x) { x.points({{100, 100}, {100, 50}, {100, 0}}).i16(18, 3).i32(20, 0); },
         {{1}, {1}, {1}, {3}, {3}, {3}, {2}, {0}}, {{0}, {10}, {20}, {50}, {45}, {40}, {40}, {0}}},
        {"envelope runs its points to the end", AEMS_ENVELOPE, 1,
         [](auto &x) { x.points({{20, 100}, {20, 40}}).i16(18, 2).i32(20, 0); },
         {{1}, {1}, {1}, {1}, {1}, {1}}, {{0}, {50}, {100}, {70}, {40}, {0}}},
        {"envelope release point below 2", AEMS_ENVELOPE, 1,
         [](auto &x) { x.points({{100, 100}, {100, 50}}).i16(18, 0).i32(20, 0); },
         {{1}, {1}, {3}, {3}}, {{0}, {10}, {100}, {95}}},
        {"table", AEMS_TABLE, 1, [](auto &x) { x.data(12, i16s({0, 10, 20, 30, 40})).i16(16, 5).i16(18, 0).i16(20, 100); },
         {{50}, {150}, {-5}, {99}}, {{20}, {40}, {0}, {30}}},
        {"table with an empty input range", AEMS_TABLE, 1,
         [](auto &x) { x.data(12, i16s({7, 8})).i16(16, 2).i16(18, 10).i16(20, 10); }, {{10}, {50}, {-50}}, {{7}, {7}, {7}}},
        {"table2 of words", AEMS_TABLE2, 1,
         [](auto &x) { x.data(12, i32s({5, 6, 70000, 8})).i32(16, 4).i32(20, 0).i32(24, 99).i32(28, 4); },
         {{50}, {99}, {500}}, {{70000}, {8}, {8}}},
        {"table2 of signed bytes", AEMS_TABLE2, 1,
         [](auto &x) { x.data(12, {1, 0xFE, 3, 4}).i32(16, 4).i32(20, 0).i32(24, 3).i32(28, 1); }, {{1}, {3}}, {{-2}, {4}}},
        {"delayed trigger", AEMS_DELAYTRIG, 2, [](auto &x) { x.i32(12, 1000); },
         {{1, 30}, {0, 30}, {0, 30}, {0, 30}, {0, 30}}, {{0}, {0}, {0}, {1}, {0}}},
        {"delayed trigger past its maximum", AEMS_DELAYTRIG, 2, [](auto &x) { x.i32(12, 10); },
         {{1, 500}, {1, 500}, {1, 500}}, {{0}, {0}, {1}}},
        {"delay line", AEMS_DELAYLINE, 2, [](auto &x) { x.i32(12, 30); }, {{5, 20}, {6, 20}, {7, 20}, {8, 0}, {9, 900}},
         {{0}, {0}, {5}, {8}, {7}}},
        {"square oscillator", AEMS_OSCILLATOR, 2, [](auto &x) { x.i16(12, 1).i16(14, 0); },
         {{40, 100}, {40, 100}, {40, 100}, {40, 100}}, {{-100}, {100}, {100}, {-100}}},
        {"triangle oscillator, unipolar", AEMS_OSCILLATOR, 2, [](auto &x) { x.i16(12, 3).i16(14, 1); },
         {{40, 100}, {40, 100}, {40, 100}, {40, 100}}, {{50}, {100}, {50}, {0}}},
        {"sine oscillator", AEMS_OSCILLATOR, 2, [](auto &x) { x.i16(12, 0).i16(14, 0); }, {{40, 100}, {40, 100}},
         {{99}, {0}}},
        {"state generator", AEMS_STATEGEN, 3, [](auto &x) { x.i32(12, 3).data(16, i16s({10, 20, 30})); },
         {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {0, 0, 0}}, {{20}, {30}, {10}, {10}}},
        {"merge", AEMS_MERGE, 2, nullptr, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {0, 0}}, {{1}, {0}, {1}, {0}, {0}}},
        {"ramp", AEMS_RAMP, 3, nullptr, {{100, 4096, 100}, {100, 4096, 100}, {100, 4096, 100}, {100, 8192, 100}},
         {{0}, {10}, {20}, {40}}},
        {"ramp of no time", AEMS_RAMP, 3, nullptr, {{0, 4096, 77}, {0, 4096, 77}}, {{77}, {77}}},
        {"random of one value", AEMS_RANDOM, 1, [](auto &x) { x.i32(12, 5).i32(16, 5).u8(24, 1); }, {{1}, {0}}, {{5}, {5}}},
        {"weighted random of one certain value", AEMS_RANDOM, 1,
         [](auto &x) { x.i32(12, 3).i32(16, 5).data(20, {0, 100, 0}).u8(24, 0); }, {{1}}, {{4}}},
    };
    return c;
}

// Runs every row in a module of its own: build the bank, make an instance, write the inputs,
// evaluate, compare. State carries over from pass to pass within a row, and a new instance clears
// it for the next.
TEST_F(Aems, ComponentRules) {
    ASSERT_EQ(addSystem(VIVASYSTEM{}), 0);
    for (const Case &c : cases()) {
        VIVABANKWRITER w(7, 1);
        VIVAMODULE &m = w.module(1);
        const uint16_t target = c.inputs;
        // Each parameter's output 0 goes to the input cell of the same number. The connection
        // names target before that component exists, which works because it is an index filled by
        // the add that follows.
        for (uint16_t i = 0; i < c.inputs; i++) m.add(i, AEMS_INPARAM, 0).connect(0, target, i);
        VIVACOMPONENT &x = m.add(100, c.type, c.inputs);
        // Calling an empty std::function throws, so rows with null fields have to be skipped here.
        if (c.fields) c.fields(x);
        const int32_t slot = addBank(w);
        ASSERT_GE(slot, 0) << c.name;
        AEMSBANK *k = SNDAEMSI_bank(slot);
        AEMSMODULE *mod = &k->modules[0];
        ASSERT_EQ(SNDAEMSI_createinstance(k, mod, 0), 0) << c.name;
        MODULEINSTANCE *inst = SNDAEMSI_findinstance(mod, 0);
        for (size_t t = 0; t < c.in.size(); t++) {
            // All inputs are written before the evaluation, straight into the parameters' outputs,
            // so no event, route or range takes part.
            for (uint16_t i = 0; i < c.inputs; i++) AEMSI_state(inst, mod, i)->out = c.in[t][i];
            SNDAEMSI_updatemodule(slot, 0, 1);
            std::vector<int32_t> got;
            // Read through the library's accessor, since outputs after the first are not all kept
            // in the out field.
            for (size_t o = 0; o < c.out[t].size(); o++)
                got.push_back(AEMSI_getcomponentvalue(AEMSI_state(inst, mod, target), static_cast<int32_t>(o)));
            EXPECT_EQ(got, c.out[t]) << c.name << ", pass " << t;
        }
        // The table has more rows than there are bank slots, so each bank has to go before the
        // next row is loaded.
        EXPECT_EQ(SNDAEMS_removemodulebank(slot), 0);
    }
}

}  // namespace
