// Test support: the match fixture with one human pad (pad 0 on side 0's
// player 5) whose frames the test writes directly, and a tick helper that
// makes a new frame current the way the frame command does.
#pragma once
#include <cstring>
#include <initializer_list>
#include <utility>

#include "cmn/src/ai/pad/aictl.h"
#include "cmn/src/ai/pad/aipad.h"
#include "tests/cmn/ai/matchfixture.h"

class PadFixture : public MatchFixture {
protected:
    AIPAD *pad = nullptr;
    PLAYER *human = nullptr;

    void SetUp() override {
        MatchFixture::SetUp();
        AIPAD_init();
        attach(0, player(0, 5));
        GameTime.ticks = 100;
        GameTime.frameTicks = 1;
        CALLLOG_clear();
    }

    // Binds pad n to the player as the pad set-up does.
    AIPAD *attach(int32_t n, PLAYER *p) {
        AIPAD *q = AIPAD_getPad(n);
        q->player = p;
        p->pad = q;
        ++Team[p->team].humanCount;
        AICTL_init(n);
        if (n == 0) {
            pad = q;
            human = p;
        }
        return q;
    }

    AIPADFRAME &current() { return pad->frames[pad->current]; }

    // A new frame of the kind with the given (word, value) pairs becomes
    // current; the last one stays as the previous frame.
    void frame(int32_t kind, std::initializer_list<std::pair<int32_t, int32_t>> words) {
        pad->current ^= 1;
        AIPADFRAME &f = current();
        std::memset(&f, 0, sizeof f);
        f.words[AIPADW_KIND] = static_cast<int16_t>(kind);
        for (const auto &w : words) f.words[w.first] = static_cast<int16_t>(w.second);
    }
};
