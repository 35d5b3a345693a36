// Golden-frame roads: a pad script played on the built game, headless and
// unpaced on the demo data set (made once a run) and an empty memory card, with the frames
// of chosen vertical blanks compared with PNG files kept under tests/golden/.
// QURO_GOLDEN_REWRITE=1 writes the frames over those files instead (for a
// deliberate change of the pictures: look at every rewritten file before it
// is committed).
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct FRAMEROADSHOT {
    uint32_t frame;    // the vertical blank, counted from 1 as QURO_FRAMES names them
    const char *name;  // the golden file: tests/golden/<road>/<name>.png
    // A shot chosen by what the game did rather than by its blank: the
    // first picture written at least `after` blanks after the first line
    // of the run's call log that begins with `event`, or with one of its
    // alternatives when it holds several ("a|b"); frame is then not used.
    // The road fails when the game ends before it.
    const char *event = nullptr;
    uint32_t after = 0;
};

// A text the game drew (RMFONT_drawTextW in its call log) at (x, y).
struct FRAMEROADTEXT {
    int32_t x, y;
    std::string text;
};
// The texts of one picture the game drew, in the order drawn; frame: the
// last picture written before it (0 before the first).
struct FRAMEROADDRAWN {
    uint32_t frame = 0;
    std::vector<FRAMEROADTEXT> texts;
};

struct FRAMEROAD {
    const char *name;                  // the road's folder under tests/golden/
    std::string script;                // the pad script's text
    std::vector<FRAMEROADSHOT> shots;  // fixed ones in increasing frame order
    std::vector<std::string> arguments;  // added to the game's command line (after -h)
    // Pictures drawn before each written one (QURO_FRAMES_DRAWN; 0: all), so
    // that a long road draws little; the shots must not depend on an earlier
    // picture (a cross-fade).
    uint32_t drawn = 0;
    // The road ends the game as a player does (its script goes on after the
    // last shot): the run must then end by itself, with status 0 and
    // "Ending Demo" in its output, instead of being stopped.
    bool endsGame = false;
    // A check of what the run showed, once it is over: given the texts of
    // every picture drawn, empty when it holds, else what is wrong (the road
    // then fails with it).
    std::function<std::string(const std::vector<FRAMEROADDRAWN> &)> check = nullptr;
};

// The pictures are written every FRAMEROAD_EVERY blanks from the first:
// shots must fall on blanks 1, 1 + FRAMEROAD_EVERY, ...
constexpr uint32_t FRAMEROAD_EVERY = 25;
// Per channel: the front buffer's 16 bits round each channel to 5 bits.
constexpr int32_t FRAMEROAD_TOLERANCE = 8;

// Makes the data set with mkdemodata (the first road of a run), plays the road with the game until its
// last shot is written (the run is then stopped) and compares each shot
// with its golden file (or rewrites them).  sourceDir is the source tree.
::testing::AssertionResult FRAMEROAD_run(const FRAMEROAD &road, const char *mkdemodata, const char *game,
                                         const char *sourceDir);

// Two roads played one after the other on one data set and one memory card,
// so that the second run finds what the first left on the card.  Each road's
// shots are compared with their golden files as FRAMEROAD_run does, and each
// pair names a shot of the first road and one of the second that must show
// the same picture (within the same tolerance).
struct FRAMEROADSAME {
    const char *first, *second;
    // The runs the two shots are taken from, counted from 0, when more than
    // two roads are played (FRAMEROAD_runAll).
    uint32_t firstRun = 0, secondRun = 1;
};
::testing::AssertionResult FRAMEROAD_runTwo(const FRAMEROAD &first, const FRAMEROAD &second,
                                            const std::vector<FRAMEROADSAME> &same, const char *mkdemodata,
                                            const char *game, const char *sourceDir);
// The same for any number of roads, played in order on one memory card.
::testing::AssertionResult FRAMEROAD_runAll(const std::vector<FRAMEROAD> &roads,
                                            const std::vector<FRAMEROADSAME> &same, const char *mkdemodata,
                                            const char *game, const char *sourceDir);
