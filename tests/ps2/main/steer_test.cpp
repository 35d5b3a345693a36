// The demo's match played from controller 0 by a player who watches the
// pitch, headless and unpaced, so that the run is the same every time: the
// demo's road with the pad on the home side takes the game into the match,
// then a player function reads where the controlled player stands each frame
// and chooses what to press.  Each d-pad heading, chosen where the player
// has room to run that way (never at a near touchline or goal line), must
// move him at least RUN_UNITS within 45 degrees of the pad's angle, which
// must be the heading turned by the camera as the input reads it, the four
// headings a quarter turn apart, and on the screen as the frame's camera
// projects his run (up the screen, down it, to its right and to its left);
// the sprint button held with a heading must carry him at least half as far
// again as the headings did, and cost him energy.  Then, with the stick:
// with the ball L1 calls a team-mate's run, circle in his own half clears
// (one clearance in the statistics, the ball off his feet), cross
// passes, square lobs and triangle passes (the ball leaves his feet as that
// kick, one a possession); circle powered up beyond the weak-shot
// limit with the stick aimed at the middle of the other goal, from that
// goal's half, shoots; square beside an opponent with the ball starts a
// tackle; cross with a team-mate on the ball, or far from it, hands the pad
// to a team-mate; cross takes the side's restarts.  Last, in play, select
// opens no menu and start opens the pause menu.
//
// QURO_STEER_DELAY=<frames> begins the checks that many frames into the
// match (the pad idle till then), to try them from other moments of play.
//
// The game runs in a child process (its end leaves the process); the player
// function writes its findings to a report file, one a line ("ok ...",
// "bad ..." or "note ..."), which the test reads.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/ptask/player/position.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/arch/mainloop.h"
#include "cmn/src/be/bemenu.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/dbg/dbgcam.h"
#include "cmn/src/mathematics/matrix4.h"
#include "cmn/src/rm/rmsimple.h"
#include "cmn/src/wv/wvworld.h"
#include "lib/sgr/sgr.h"
#include "core/calllog.h"
#include "core/pad.h"
#include "core/intmath.h"
#include "platform/gs/display/display.h"
#include "platform/iop/iop.h"
#include "platform/kernel/kernel.h"
#include "platform/pad/padscript.h"
#include "platform/pad/padsim.h"
#include "ps2/src/main/startup.h"
#include "tools/lib/demoroad.h"

namespace fs = std::filesystem;

namespace {

// Tasks in which the controlled player runs where the stick points: his own
// running (the positioning task a controller's player is in) and dribbling.
bool steerable(const PLAYER *p) { return p->task == TASK_POSITION || p->task == TASK_DRIBBLE; }

// A heading held: frames before the run is measured (the frame reaches the
// simulation a tick later and the player turns; with the ball at his feet
// he turns round in quarter turns about it, a touch each), then the frames
// measured.
constexpr uint32_t SETTLE = 15, DRIBBLE_SETTLE = 70, MEASURE = 85, SPRINT_MEASURE = 60;
// What the measured stretch must show: a running player covers some 3.8
// units a tick, a dribbling one some 1.5.
constexpr double RUN_UNITS = 200, DRIBBLE_UNITS = 90;
// A sprint covers at least this much more ground a tick than the headings'
// runs, and costs at least this much energy over its measured stretch (a
// human sprinter loses 0.17 to 0.23 a tick).
constexpr double SPRINT_GAIN = 1.5, SPRINT_ENERGY = 5;
// Room ahead a heading needs before it is tried, and the margin kept from
// the lines.
constexpr double ROOM = 600, MARGIN = 100;
// Circle held this long gives more than the weak-shot limit's power.
constexpr uint32_t SHOT_HOLD = 24;
// The run gives up after this many frames of the match, or of the road
// before the pad has a player in it.
constexpr uint32_t MATCH_FRAMES = 30000, ROAD_FRAMES = 12000;
// The headings and the sprint are given up after this many frames: a try
// cut short by play (a stun, a tackle, the pad handed on, a restart) is
// not judged, and another is made.
constexpr uint32_t HEADING_FRAMES = 15000;
// How long play goes on after the shot for a tackle, a change of player or
// the ball in his own half that has not come up yet.
constexpr uint32_t AFTER_SHOT = 3600;
// Possessions in which he carries the ball back into his own half, for the
// clearance, before he goes on with the kicks.
constexpr int32_t HOMEWARD_POSSESSIONS = 3;
// Frames after square is pressed within which the tackle must start.
constexpr uint32_t TACKLE_CHECK = 12;

// The buttons that kick the ball with it at his feet, before the shot:
// cross the assisted pass, square a lob powered as long as it is held,
// triangle a pass powered so.
struct KICK {
    const char *button, *kind;
    uint16_t bits;
    uint32_t hold;
};
constexpr KICK KICKS[] = {{"cross", "pass", PADBUTTON_CROSS, 6}, {"square", "lob", PADBUTTON_SQUARE, 12},
                          {"triangle", "pass", PADBUTTON_TRIANGLE, 12}};
constexpr int32_t KICKCOUNT = 3;

struct HEADING {
    const char *name;
    uint16_t button;
    int32_t y, x;      // the d-pad's axes (y up)
    int32_t quarter;   // its own angle from up's, in quarter turns
    int32_t sx, sy;    // the way it goes on the screen (y down)
};
constexpr HEADING HEADINGS[4] = {{"up", PADBUTTON_UP, 1, 0, 0, 0, -1},
                                 {"right", PADBUTTON_RIGHT, 0, 1, -1, 1, 0},
                                 {"down", PADBUTTON_DOWN, -1, 0, 2, 0, 1},
                                 {"left", PADBUTTON_LEFT, 0, -1, 1, -1, 0}};

// Where two points of the pitch are drawn, by the view the match's frame is
// drawn with (the world view's camera through the render layer's matrices,
// as the render loop sets them up each frame): 1 when both are in view.
int32_t onScreen(const int32_t *a, const int32_t *b, float *out) {
    const auto &cam = gWVWorld.camera;
    const float deg = 180.0f / static_cast<float>(M_PI);
    matrix4 view;
    DBGCAM_buildModelView(&view, -cam.fPitch * deg, -cam.fYaw * deg, -cam.fRoll * deg, cam.position.x, cam.position.y,
                          cam.position.z);
    MATRIX4 modelView;
    static_assert(sizeof modelView == sizeof view.m);
    std::memcpy(&modelView, view.m, sizeof modelView);
    SGR_setModelViewMatrix(&modelView);
    SGR_setPerspectiveMatrix(cam.fFov * deg, 35.0f, 15000.0f);
    const COORD3 points[2] = {{static_cast<float>(a[0]), 0.0f, static_cast<float>(a[2])},
                              {static_cast<float>(b[0]), 0.0f, static_cast<float>(b[2])}};
    return RMSIMPLE_convert3DtoScreen(2, points, out);
}

double unitsAlong(double dx, double dz, int32_t angle) {
    const double a = angle * M_PI / 512;
    return dx * std::sin(a) + dz * std::cos(a);
}

// The match angle (0 along +z, 256 along +x) of a vector.
int32_t angleOf(double dx, double dz) {
    return AIPAD_fold(static_cast<int32_t>(std::lround(std::atan2(dx, dz) * 512 / M_PI)));
}

// Room from (x, z) along the angle before the margin inside the lines.
double roomAhead(double x, double z, int32_t angle) {
    const double a = angle * M_PI / 512, ux = std::sin(a), uz = std::cos(a);
    const double w = Field.halfWidth - MARGIN, l = Field.halfLength - MARGIN;
    double t = 1e9;
    if (ux > 1e-6) t = std::min(t, (w - x) / ux);
    if (ux < -1e-6) t = std::min(t, (-w - x) / ux);
    if (uz > 1e-6) t = std::min(t, (l - z) / uz);
    if (uz < -1e-6) t = std::min(t, (-l - z) / uz);
    return t;
}

class PLAYERFN {
public:
    explicit PLAYERFN(FILE *report) : report_(report) {
        if (const char *d = std::getenv("QURO_STEER_DELAY")) delay_ = static_cast<uint32_t>(std::strtoul(d, nullptr, 10));
    }

    // Every AIPAD_kick line of the call log.
    void kick(const char *entry) {
        if (std::strncmp(entry, "AIPAD_kick(0,", 13) == 0) kicks_.emplace_back(entry);
    }

    void frame(uint32_t now) {
        if (!PADSIM_scriptdone()) return;
        AIPAD *pad = AIPAD_getPad(0);
        PLAYER *p = pad ? pad->player : nullptr;
        if (!started_) {
            if (now > ROAD_FRAMES) finish("the road did not reach a match with the pad on a side");
            if (!p || (Game.state != GAMESTATE_INPLAY && Game.state != 0)) return;
            started_ = true;
            start_ = now;
            kicks_.clear();  // the road's own
            note("in the match at tick %d, the pad on side %d", static_cast<int>(GAMETIME_getTimer()),
                 static_cast<int>(p->team));
        }
        now_ = now;
        buttons_ = 0;
        lx_ = ly_ = 128;
        // The pad left alone till the checks begin, but for the restarts.
        if (delay_ && now - start_ < delay_) {
            if (Game.state != GAMESTATE_INPLAY && (now - start_) % 60 < 6) buttons_ = PADBUTTON_CROSS;
            PADSIM_setsticks(0, 128, 128, lx_, ly_);
            PADSIM_setbuttons(0, buttons_);
            return;
        }
        if (delay_) {
            note("the checks begin %u frames into the match, at tick %d", delay_, static_cast<int>(GAMETIME_getTimer()));
            start_ += delay_;
            delay_ = 0;
            kicks_.clear();
        }
        if (now - start_ > MATCH_FRAMES) finish("the match ran out of frames before the checks were done");
        if (phase_ == AT_HEADINGS)
            headings(now, pad, p);
        else if (phase_ == AT_ATTACK)
            attack(now, pad, p);
        else
            menu(now);
        PADSIM_setsticks(0, 128, 128, lx_, ly_);
        PADSIM_setbuttons(0, buttons_);
    }

private:
    enum { AT_HEADINGS, AT_ATTACK, AT_MENU } phase_ = AT_HEADINGS;

    void note(const char *format, ...) __attribute__((format(printf, 2, 3))) {
        va_list args;
        va_start(args, format);
        std::fputs("note ", report_);
        std::vfprintf(report_, format, args);
        std::fputc('\n', report_);
        va_end(args);
    }
    void verdict(bool ok, const std::string &what) { std::fprintf(report_, "%s %s\n", ok ? "ok" : "bad", what.c_str()); }
    [[noreturn]] void finish(const char *why) {
        if (why) verdict(false, why);
        std::fflush(report_);
        _exit(0);
    }
    size_t kicksOf(const char *kind) const {
        size_t n = 0;
        for (const std::string &k : kicks_)
            if (k.find(std::string(",") + kind + ")") != std::string::npos) ++n;
        return n;
    }

    static int32_t yaw(const AIPAD *pad) {
        const AIPADFRAME *f = AIPAD_getFrame(pad);
        return f ? f->words[AIPADW_YAW] : 0;
    }
    // The pad's angle a heading gives, as the simulation turns it.
    static int32_t headingAngle(const AIPAD *pad, const HEADING &h) {
        return AIPAD_fold(intatan(h.y * 65536, h.x * 65536) + yaw(pad));
    }
    // The left stick pushed fully toward the match angle.
    void aim(const AIPAD *pad, int32_t angle) {
        int32_t best = 4096;
        for (int32_t i = 0; i < 256; ++i) {
            const double a = i * 2 * M_PI / 256;
            const int32_t x = static_cast<int32_t>(std::lround(127 * std::cos(a)));
            const int32_t y = static_cast<int32_t>(std::lround(127 * std::sin(a)));
            const int32_t off = std::abs(AIPAD_fold(intatan(y, x) + yaw(pad) - angle));
            if (off < best) {
                best = off;
                lx_ = static_cast<uint8_t>(x + 127);
                ly_ = static_cast<uint8_t>(127 - y);
            }
        }
    }

    // Each heading in turn where the player has room for it, then the
    // sprint along the heading with the most room.
    void headings(uint32_t now, AIPAD *pad, PLAYER *p) {
        if (holding_ >= 0) {
            const HEADING &h = HEADINGS[holding_];
            const uint32_t t = now - holdStart_;
            buttons_ = h.button | (sprintTrial_ ? PADBUTTON_R1 : 0);
            const bool running = p && steerable(p) && Game.state == GAMESTATE_INPLAY;
            if (t < SETTLE) return;
            if (t == SETTLE) {
                if (!running) return abandon("not running when measured");
                runner_ = p;
                dribbling_ = p->task == TASK_DRIBBLE;
                measureFrom_ = dribbling_ ? DRIBBLE_SETTLE : SETTLE;
            }
            if (p != runner_) return abandon("the pad moved to another player");
            if (!running) return abandon("his task changed to " + std::to_string(p->task));
            // A run that takes the ball or loses it is neither a run nor a
            // dribble.
            if ((p->task == TASK_DRIBBLE) != dribbling_)
                return abandon(dribbling_ ? "he lost the ball" : "he took the ball");
            if (t == measureFrom_) {
                from_[0] = PLAYER_position(p)[0];
                from_[1] = PLAYER_position(p)[2];
                energy_ = p->energy;
            }
            if (sprintTrial_ && t == measureFrom_ + SPRINT_MEASURE) judgeSprint(pad, p);
            if (!sprintTrial_ && t == measureFrom_ + MEASURE) judge(pad, p, h);
            return;
        }
        if (now < repositionUntil_) {
            buttons_ = HEADINGS[heldAway_].button;
            return;
        }
        if (now < restUntil_) return;
        if (now - start_ > HEADING_FRAMES) {
            for (int32_t i = 0; i < 4; ++i)
                if (!done_[i]) verdict(false, std::string(HEADINGS[i].name) + " was never judged");
            finish(sprintDone_ || !quartersJudged_ ? "the headings were not all judged"
                                                   : "the sprint was never judged");
        }
        if (Game.state != GAMESTATE_INPLAY) {
            // Cross takes the side's restarts, which wait for it.
            if ((now - start_) % 60 < 6) buttons_ = PADBUTTON_CROSS;
            return;
        }
        if (!p || !steerable(p)) return;
        // The untried heading with the most room; none with enough: the one
        // with the most room of all, held to get away from the lines.
        // (Room is below 0 along a heading toward a line he stands beyond
        // the margin of.)
        const int32_t *at = PLAYER_position(p);
        int32_t best = -1, any = 0;
        double bestRoom = -1e18, anyRoom = -1e18;
        for (int32_t i = 0; i < 4; ++i) {
            const double room = roomAhead(at[0], at[2], headingAngle(pad, HEADINGS[i]));
            if (room > anyRoom) anyRoom = room, any = i;
            if (!done_[i] && room > bestRoom) bestRoom = room, best = i;
        }
        if (best < 0) {
            if (!quartersJudged_) allHeadings();
            quartersJudged_ = true;
            if (sprintDone_) {
                phase_ = AT_ATTACK;
                return;
            }
            sprintTrial_ = true;
            best = any;
            bestRoom = anyRoom;
        }
        holdStart_ = now;
        if (bestRoom >= ROOM) {
            holding_ = best;
        } else {
            note("no room for the headings left at %d,%d: %s held to get away from the lines", at[0], at[2],
                 HEADINGS[any].name);
            repositionUntil_ = now + 60;
            holding_ = -1;
            restUntil_ = now + 80;
            heldAway_ = any;
        }
    }
    // A team-mate's called run: task 2 with the call flag, and a stage he
    // did not have before the press (a new run, or the next stage of his).
    static int32_t runStage(const PLAYER *q) {
        return q->task == TASK_ATTACKRUN && q->runRequest[RUNREQ_CALLED] == 1 ? q->runRequest[RUNREQ_SPRINT] : 0;
    }
    const PLAYER *calledRunner(const PLAYER *p) const {
        for (int32_t i = 0; i < TEAM_PLAYERS; ++i) {
            const PLAYER *q = &MEM_Players[p->team * TEAM_PLAYERS + i];
            if (q != p && runStage(q) != 0 && runStage(q) != stage_[i]) return q;
        }
        return nullptr;
    }
    void abandon(const std::string &why) {
        note("%s%s: not judged (%s)", sprintTrial_ ? "sprint " : "", HEADINGS[holding_].name, why.c_str());
        holding_ = -1;
        restUntil_ = now_ + 20;
    }
    const char *runKind() const { return dribbling_ ? "dribbling" : "running"; }
    void judge(AIPAD *pad, PLAYER *p, const HEADING &h) {
        const int32_t *at = PLAYER_position(p);
        const double dx = at[0] - from_[0], dz = at[2] - from_[1];
        const double along = unitsAlong(dx, dz, pad->angle), moved = std::hypot(dx, dz);
        // The heading turned by the camera's yaw of the frame the pad reads
        // now (the camera may turn a little while he runs).
        const int32_t predicted = headingAngle(pad, h);
        char line[256];
        std::snprintf(line, sizeof line,
                      "%s: player %d %s from %d,%d to %d,%d, %.0f units along angle %d (%.0f moved; predicted %d)",
                      h.name, static_cast<int>(p->slot), runKind(), from_[0], from_[1], at[0], at[2], along,
                      static_cast<int>(pad->angle), moved, predicted);
        // On the screen: mostly the heading's own way.
        float screen[4];
        const int32_t to[3] = {at[0], 0, at[2]}, was[3] = {from_[0], 0, from_[1]};
        const bool inView = onScreen(was, to, screen) != 0;
        const double sdx = screen[2] - screen[0], sdy = screen[3] - screen[1];
        const double onWay = sdx * h.sx + sdy * h.sy, across = std::abs(sdx * h.sy) + std::abs(sdy * h.sx);
        std::snprintf(line + std::strlen(line), sizeof line - std::strlen(line), "; on the screen %.0f,%.0f to %.0f,%.0f",
                      screen[0], screen[1], screen[2], screen[3]);
        holding_ = -1;
        restUntil_ = now_ + 20;
        // Where the camera has left him his run cannot be seen on the
        // screen: another is made.
        if (!inView) {
            note("%s: out of the camera's view, not judged", line);
            return;
        }
        const bool ok = along >= (dribbling_ ? DRIBBLE_UNITS : RUN_UNITS) && along >= std::cos(M_PI / 4) * moved &&
                        pad->angle == predicted && onWay > across;
        const int32_t i = static_cast<int32_t>(&h - HEADINGS);
        if (ok) jogUnits_[dribbling_] += along / MEASURE, jogRuns_[dribbling_] += 1;
        if (ok || ++misses_[i] >= 3) {
            verdict(ok, line);
            done_[i] = true;
            angle_[i] = pad->angle;
            yaw_[i] = yaw(pad);
        } else {
            note("%s (tried again)", line);
        }
    }
    // The sprint: more ground a tick than the headings' runs, and energy
    // spent.
    void judgeSprint(AIPAD *pad, PLAYER *p) {
        const int32_t *at = PLAYER_position(p);
        const double along = unitsAlong(at[0] - from_[0], at[2] - from_[1], pad->angle);
        const int32_t runs = jogRuns_[dribbling_];
        const double jog = runs ? jogUnits_[dribbling_] / runs : 0, rate = along / SPRINT_MEASURE;
        const double spent = energy_ - p->energy;
        char line[256];
        std::snprintf(line, sizeof line,
                      "sprint: player %d %s %.1f units a tick along angle %d (the headings %.1f), %.1f energy spent",
                      static_cast<int>(p->slot), runKind(), rate, static_cast<int>(pad->angle), jog, spent);
        holding_ = -1;
        restUntil_ = now_ + 20;
        // Weighed against the headings' runs of its own kind, with the ball
        // or without it.
        if (!runs) {
            note("%s: no heading was judged %s, not judged", line, runKind());
            return;
        }
        const bool ok = rate >= SPRINT_GAIN * jog && spent >= SPRINT_ENERGY;
        if (ok || ++sprintMisses_ >= 3) {
            verdict(ok, line);
            sprintDone_ = true;
        } else {
            note("%s (tried again)", line);
        }
    }
    // The four headings' own angles (the pad's less the camera's turn) a
    // quarter turn apart, as seen from the camera: right a quarter turn back
    // from up, left one on, down half a turn.
    void allHeadings() {
        std::string text = "the headings a quarter turn apart relative to the camera:";
        bool ok = true;
        for (int32_t i = 0; i < 4; ++i) {
            const int32_t own = AIPAD_fold(angle_[i] - yaw_[i]), up = AIPAD_fold(angle_[0] - yaw_[0]);
            ok = ok && AIPAD_fold(own - up - HEADINGS[i].quarter * 256) == 0;
            text += std::string(" ") + HEADINGS[i].name + " " + std::to_string(angle_[i]) + " (camera " +
                    std::to_string(yaw_[i]) + ")";
        }
        verdict(ok, text);
    }

    // With the ball: toward the other goal, then the shot; without it: to
    // the ball, the tackle beside its carrier, the switch far from it.
    void attack(uint32_t now, AIPAD *pad, PLAYER *p) {
        if (p && Ball.possessor == p && lastCarrier_ != p) ++possessions_;
        lastCarrier_ = Ball.possessor;
        if (shot_.empty() && kicksOf("shot")) {
            shot_ = kicks_.back();
            shotAt_ = now;
            charging_ = false;
        }
        // A match may bring neither the tackle, the change of player nor
        // the ball in his own half before the shot: play goes on for a
        // while.
        if (!shot_.empty() && ((tackled_ && switched_ && clearDone_) || now - shotAt_ >= AFTER_SHOT)) {
            verdict(true, "circle: the shot left his feet: " + shot_);
            for (int32_t i = kicksDone_; i < KICKCOUNT; ++i)
                verdict(false, std::string(KICKS[i].button) + " never had the ball");
            if (!runDone_) verdict(false, "L1 never had the ball");
            if (!clearDone_) verdict(false, "circle never had the ball in his own half");
            if (!tackled_) verdict(false, "square never had an opponent with the ball beside him");
            if (!switched_) note("cross never had to hand the pad on");
            phase_ = AT_MENU;
            menuStart_ = now;
            return;
        }
        if (!p) return;
        if (Game.state != GAMESTATE_INPLAY) {
            // Cross takes the side's restarts.
            if ((now - start_) % 60 < 6) buttons_ = PADBUTTON_CROSS;
            return;
        }
        const int32_t *at = PLAYER_position(p);
        const PLAYER *carrier = Ball.possessor;
        const int32_t goalZ = Team[p->team].end == 0 ? Field.halfLength : -Field.halfLength;
        if (charging_) {
            const uint32_t t = now - chargeStart_;
            aim(pad, angleOf(-at[0], goalZ - at[2]));
            if (t < SHOT_HOLD) {
                buttons_ = PADBUTTON_CIRCLE;
            } else if (t > SHOT_HOLD + 120) {
                note("circle held %u frames at %d,%d gave no shot", SHOT_HOLD, chargeFrom_[0], chargeFrom_[1]);
                charging_ = false;
            }
            return;
        }
        // With the ball, before the kicks: L1 calls a team-mate's run (he
        // keeps the ball), circle in his own half clears.
        const int32_t depth = goalZ > 0 ? at[2] : -at[2];
        if (runCheck_ && now == runCheck_) {
            const PLAYER *runner = calledRunner(p);
            if (runner || ++runMisses_ >= 5) {
                verdict(runner != nullptr, runner ? "L1 called player " + std::to_string(runner->slot) + "'s run"
                                                  : std::string("L1 called nobody's run"));
                runDone_ = true;
            }
            runCheck_ = 0;
        }
        if (clearCheck_ && now == clearCheck_) {
            const int32_t counted = AIstats.team[p->team].clearances - clearancesBefore_;
            const bool kicked = kicks_.size() > kicksBefore_;
            if ((counted == 1 && kicked) || ++clearMisses_ >= 5) {
                verdict(counted == 1 && kicked, "circle in his own half cleared: " + std::to_string(counted) +
                                                    " clearance counted, " + (kicked ? kicks_.back() : "no kick"));
                clearDone_ = true;
            }
            clearCheck_ = 0;
        }
        if ((runCheck_ && now < runCheck_) || (clearCheck_ && now < clearCheck_)) {
            if (now - pressedAt_ < 6) buttons_ = runCheck_ ? PADBUTTON_L1 : PADBUTTON_CIRCLE;
            aim(pad, angleOf(-at[0], goalZ - at[2]));
            return;
        }
        if (carrier == p && p->task == TASK_DRIBBLE && !runDone_) {
            for (int32_t i = 0; i < TEAM_PLAYERS; ++i) stage_[i] = runStage(&MEM_Players[p->team * TEAM_PLAYERS + i]);
            aim(pad, angleOf(-at[0], goalZ - at[2]));
            buttons_ = PADBUTTON_L1;
            pressedAt_ = now;
            runCheck_ = now + 20;
            return;
        }
        if (carrier == p && p->task == TASK_DRIBBLE && !clearDone_ && depth < -200) {
            clearancesBefore_ = AIstats.team[p->team].clearances;
            kicksBefore_ = kicks_.size();
            aim(pad, angleOf(-at[0], goalZ - at[2]));
            buttons_ = PADBUTTON_CIRCLE;
            pressedAt_ = now;
            clearCheck_ = now + 60;
            return;
        }
        // The clearance still to come: in his first few possessions he takes
        // the ball back into his own half (play may not bring it to him there
        // before the shot, nor for a long while after it).
        if (carrier == p && p->task == TASK_DRIBBLE && !clearDone_ && possessions_ <= HOMEWARD_POSSESSIONS) {
            aim(pad, angleOf(-at[0], -goalZ - at[2]));
            return;
        }
        // The kicks before the shot, one a possession: each button held
        // its frames must make the ball leave his feet as its kind.
        if (passCheck_ && now == passCheck_) {
            const KICK &k = KICKS[kicksDone_];
            const bool ok = kicksOf(k.kind) > passesBefore_;
            if (ok || ++passMisses_ >= 5) {
                verdict(ok, std::string(k.button) + (ok ? ": the " + std::string(k.kind) + " left his feet: " + kicks_.back()
                                                        : " made no " + std::string(k.kind)));
                ++kicksDone_;
                passMisses_ = 0;
            }
            passCheck_ = 0;
        }
        if (passCheck_ && now < passCheck_) {
            if (now - passAt_ < KICKS[kicksDone_].hold) buttons_ = KICKS[kicksDone_].bits;
            aim(pad, angleOf(-at[0], goalZ - at[2]));
            return;
        }
        if (carrier == p && !shot_.empty()) {
            // The clearance still to be seen: back into his own half.
            aim(pad, angleOf(-at[0], (clearDone_ ? goalZ : -goalZ) - at[2]));
            return;
        }
        if (carrier == p && kicksDone_ < KICKCOUNT) {
            // Away from the other penalty area, where a soft lob is a chip.
            const bool inBox = std::abs(at[0]) < 1056 && std::abs(at[2]) > Field.halfLength - 1104;
            aim(pad, angleOf(-at[0], goalZ - at[2]));
            if (p->task == TASK_DRIBBLE && !inBox) {
                buttons_ = KICKS[kicksDone_].bits;
                passesBefore_ = kicksOf(KICKS[kicksDone_].kind);
                passAt_ = now;
                passCheck_ = now + KICKS[kicksDone_].hold + 60;
            }
            return;
        }
        if (carrier == p) {
            aim(pad, angleOf(-at[0], goalZ - at[2]));
            // The change of player is still to be seen: the ball is passed
            // on first, so that he is without it.
            if (!switched_) {
                if (p->task == TASK_DRIBBLE && now - lastPress_ > 120) {
                    buttons_ = PADBUTTON_CROSS;
                    lastPress_ = now;
                }
                return;
            }
            if (depth > 200 && p->task == TASK_DRIBBLE) {
                charging_ = true;
                chargeStart_ = now;
                chargeFrom_[0] = at[0];
                chargeFrom_[1] = at[2];
                buttons_ = PADBUTTON_CIRCLE;
            }
            return;
        }
        const int32_t *ball = Ball.possessor ? PLAYER_position(Ball.possessor) : nullptr;
        const int32_t ballAt[3] = {ball ? ball[0] : Ball.pos[0], 0, ball ? ball[2] : Ball.pos[2]};
        aim(pad, angleOf(ballAt[0] - at[0], ballAt[2] - at[2]));
        // The tackle is looked for each frame after the press (a short one
        // is over within the check); a press he was taken out of his run
        // before it showed (a stun, a collision, a restart) is not judged.
        if (tackleCheck_ && now > tackleCheck_) {
            note("square: not judged (play stopped)");
            tackleCheck_ = 0;
        } else if (tackleCheck_) {
            const bool ok = (TBL_PlayerTasks[p->task].flags & TASKFLAG_TACKLE) != 0;
            if (ok || now >= tackleCheck_) {
                const std::string line = "square beside the opponent with the ball started a tackle: task " +
                                         std::to_string(p->task);
                if (ok || ++tackleMisses_ >= 5) {
                    verdict(ok, line);
                    tackled_ = true;
                    ballCheck_ = now + 40;
                } else {
                    note("%s (tried again)", line.c_str());
                }
                tackleCheck_ = 0;
            } else if (p->task != TASK_POSITION) {
                note("square: not judged (his task changed to %d)", static_cast<int>(p->task));
                tackleCheck_ = 0;
            }
        }
        if (ballCheck_ && now == ballCheck_) {
            note("40 frames after the tackle the ball is %s", Ball.possessor == tackledCarrier_ ? "still with its carrier"
                                                              : "off the carrier's feet");
            ballCheck_ = 0;
        }
        if (switchCheck_ && now == switchCheck_) {
            if (pad->player != switchFrom_) {
                if (!switched_) verdict(true, "cross handed the pad to player " +
                                                  std::to_string(pad->player->slot));
                switched_ = true;
            } else {
                note("cross left the pad with player %d", static_cast<int>(p->slot));
            }
            switchCheck_ = 0;
        }
        const double d = std::hypot(double(ballAt[0] - at[0]), double(ballAt[2] - at[2]));
        if (carrier && carrier->team != p->team && d < 160 && !tackled_ && !tackleCheck_ && p->task == TASK_POSITION &&
            now - lastPress_ > 90) {
            buttons_ = PADBUTTON_SQUARE;
            tackledCarrier_ = carrier;
            lastPress_ = now;
            tackleCheck_ = now + TACKLE_CHECK;
        } else if (((carrier && carrier->team == p->team) || d > 900) && now - lastPress_ > 120) {
            buttons_ = PADBUTTON_CROSS;
            if (carrier && carrier->team == p->team) lx_ = ly_ = 128;
            lastPress_ = now;
            switchFrom_ = p;
            switchCheck_ = now + 12;
        }
    }

    // Once play goes on after the shot: select in play opens no menu
    // (nothing in a match reads it); start in play, with no match
    // moment on the screen (where it skips the moment), opens the pause menu.
    void menu(uint32_t now) {
        const uint32_t t = now - pressAt_;
        if (pressAt_ && t < 6) buttons_ = menuStep_ == 0 ? PADBUTTON_SELECT : PADBUTTON_START;
        if (pressAt_ && t == 40) {
            pressAt_ = 0;
            if (menuStep_ == 0) {
                verdict(!BE_inPauseState() && BEMENU_currentMenu() == 0, "select in play opened no menu");
                menuStep_ = 1;
            } else if (BE_inPauseState() || ++startMisses_ >= 5) {
                verdict(BE_inPauseState() != 0, "start in play opened the pause menu");
                finish(nullptr);
            } else {
                note("start in play did not open the pause menu (tried again)");
            }
        }
        if (pressAt_) return;
        if (Game.state != GAMESTATE_INPLAY || BE_inPauseState() || CHOREO_PrimaryActive()) {
            if (Game.state != GAMESTATE_INPLAY && (now - menuStart_) % 60 < 6) buttons_ = PADBUTTON_CROSS;  // the restart
            return;
        }
        pressAt_ = now;
        buttons_ = menuStep_ == 0 ? PADBUTTON_SELECT : PADBUTTON_START;
    }

    FILE *report_;
    uint32_t delay_ = 0;
    std::vector<std::string> kicks_;
    std::string shot_;
    uint32_t shotAt_ = 0;
    bool started_ = false;
    uint32_t start_ = 0;
    uint16_t buttons_ = 0;
    uint8_t lx_ = 128, ly_ = 128;
    // The headings.
    int32_t holding_ = -1, heldAway_ = -1;
    uint32_t now_ = 0, measureFrom_ = 0;
    bool dribbling_ = false;  // the run measured is with the ball
    uint32_t holdStart_ = 0, restUntil_ = 0, repositionUntil_ = 0;
    const PLAYER *runner_ = nullptr;
    int32_t from_[2] = {};
    bool done_[4] = {};
    int32_t misses_[4] = {}, angle_[4] = {}, yaw_[4] = {};
    // The sprint.
    bool quartersJudged_ = false, sprintTrial_ = false, sprintDone_ = false;
    int32_t sprintMisses_ = 0;
    float energy_ = 0;
    double jogUnits_[2] = {};  // units a tick summed over the runs judged, without the ball and with it
    int32_t jogRuns_[2] = {};
    // The attack.
    bool charging_ = false, tackled_ = false, switched_ = false;
    int32_t kicksDone_ = 0;
    uint32_t passAt_ = 0;
    uint32_t chargeStart_ = 0, lastPress_ = 0, tackleCheck_ = 0, switchCheck_ = 0, ballCheck_ = 0;
    int32_t chargeFrom_[2] = {}, tackleMisses_ = 0, passMisses_ = 0;
    size_t passesBefore_ = 0;
    uint32_t passCheck_ = 0;
    const PLAYER *switchFrom_ = nullptr, *tackledCarrier_ = nullptr;
    // The run and the clearance.
    bool runDone_ = false, clearDone_ = false;
    int32_t possessions_ = 0;  // of the pad's player since the attack began
    const PLAYER *lastCarrier_ = nullptr;
    uint32_t runCheck_ = 0, clearCheck_ = 0, pressedAt_ = 0;
    int32_t runMisses_ = 0, clearMisses_ = 0, clearancesBefore_ = 0, stage_[TEAM_PLAYERS] = {};
    size_t kicksBefore_ = 0;
    // The menus.
    uint32_t menuStart_ = 0, pressAt_ = 0;
    int32_t menuStep_ = 0, startMisses_ = 0;
};

// A player who takes the pad into the match and never touches it: the
// side's players who come by the ball then stand on it, and the computer
// must still win it off them.  No player of the pad's side may keep the
// ball in play longer than HOLD_LIMIT ticks on end (a computer's possession
// lasts a few hundred), and the other side must win it off one of them.
class IDLEFN {
public:
    explicit IDLEFN(FILE *report) : report_(report) {}

    void frame(uint32_t now) {
        if (!PADSIM_scriptdone()) return;
        PADSIM_setsticks(0, 128, 128, 128, 128);
        PADSIM_setbuttons(0, 0);
        const AIPAD *pad = AIPAD_getPad(0);
        if (!start_) {
            if (now > ROAD_FRAMES) finish(false, "the road did not reach a match with the pad on a side");
            if (!pad || !pad->player || Game.state != GAMESTATE_INPLAY) return;
            start_ = now;
            side_ = pad->player->team;
        }
        const PLAYER *holder = Game.state == GAMESTATE_INPLAY ? Ball.possessor : nullptr;
        if (holder && holder->team != side_ && last_ && last_->team == side_) ++won_;
        if (holder != last_) held_ = 0;
        if (holder && holder->team == side_ && ++held_ > longest_) longest_ = held_, longestBy_ = holder->slot;
        if (holder || Game.state != GAMESTATE_INPLAY) last_ = holder;
        if (longest_ > HOLD_LIMIT) {
            char line[160];
            std::snprintf(line, sizeof line, "player %d of the pad's side kept the ball in play %u ticks",
                          static_cast<int>(longestBy_), longest_);
            finish(false, line);
        }
        if (now - start_ < IDLE_FRAMES) return;
        char line[160];
        std::snprintf(line, sizeof line, "the idle pad's side kept the ball %u ticks at most (player %d); won off it %d times",
                      longest_, static_cast<int>(longestBy_), won_);
        finish(won_ > 0, line);
    }

private:
    static constexpr uint32_t HOLD_LIMIT = 1200, IDLE_FRAMES = 6000;
    [[noreturn]] void finish(bool ok, const char *what) {
        std::fprintf(report_, "%s %s\n", ok ? "ok" : "bad", what);
        std::fflush(report_);
        _exit(0);
    }
    FILE *report_;
    uint32_t start_ = 0, held_ = 0, longest_ = 0;
    int32_t side_ = 0, longestBy_ = -1, won_ = 0;
    const PLAYER *last_ = nullptr;
};

PLAYERFN *gPlayer;
IDLEFN *gIdle;
FILE *gCalls;

void echo(const char *entry) {
    if (std::strncmp(entry, "AIPAD_", 6) != 0) return;
    std::fprintf(gCalls, "%s\n", entry);
    if (gPlayer) gPlayer->kick(entry);
}
void drive(void *, uint32_t frame) {
    if (gIdle) gIdle->frame(frame);
    else gPlayer->frame(frame);
}

// The child: the game on the data set with the road, then the player (or
// the idle one).
[[noreturn]] void runGame(const std::string &data, const std::string &scratch, bool idle) {
    if (chdir(data.c_str()) != 0) _exit(2);
    setenv("QURO_UNPACED", "1", 1);
    setenv("QURO_HOST_ROOT", data.c_str(), 1);
    setenv("QURO_MEMCARD_ROOT", (scratch + "/cards").c_str(), 1);
    if (!std::freopen((scratch + "/out.txt").c_str(), "w", stdout)) _exit(2);
    dup2(fileno(stdout), 2);
    FILE *report = std::fopen((scratch + "/report.txt").c_str(), "w");
    gCalls = std::fopen((scratch + "/calls.txt").c_str(), "w");
    if (!report || !gCalls) _exit(2);
    setvbuf(report, nullptr, _IOLBF, 0);
    setvbuf(gCalls, nullptr, _IOLBF, 0);
    if (idle) gIdle = new IDLEFN(report);
    else gPlayer = new PLAYERFN(report);
    CALLLOG_setEcho(echo);
    static std::vector<PADSIM_STEP> steps;
    std::string error;
    const std::string script = DEMOROAD_homeSideScript();
    if (!PADSCRIPT_parse(script.data(), script.size(), &steps, &error)) _exit(3);
    VCLOCK_start(VCLOCK_MANUAL);
    GSDISPLAY_declareunwatched();
    PADSIM_playscript(steps.data(), static_cast<int32_t>(steps.size()));
    PADSIM_setsource(drive, nullptr);
    IOP_usemodulefiles(1);
    char *argv[] = {const_cast<char *>("qurodemo"), const_cast<char *>("-h"), const_cast<char *>("DEMO_MODE=0"),
                    nullptr};
    main_startup(3, argv);
    MAINLOOP_run();
}

std::string readFile(const std::string &path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Plays the road and the player function (or the idle one) in a child, in
// a scratch directory of its own; the report's lines are the run's findings.
void play(bool idle, std::string &scratch, std::string &report) {
    char tmpl[] = "/tmp/steerXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    scratch = tmpl;
    fs::create_directories(scratch + "/cards");
    std::string data;
    if (const char *shared = std::getenv("QURO_DEMO_DATA"); shared && *shared) {
        data = shared;
    } else {
        data = scratch + "/data";
        ASSERT_EQ(std::system((std::string(QURO_MKDEMODATA) + " " + data + " >/dev/null 2>&1").c_str()), 0);
    }
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) runGame(data, scratch, idle);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    report = readFile(scratch + "/report.txt");
    std::printf("%s", report.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game ended with status " << status << ":\n"
                                                                 << readFile(scratch + "/out.txt").substr(0, 4000);
}

// Kept when the test failed, with the game's output and its pad lines.
void keepOnFailure(const std::string &scratch) {
    std::error_code ec;
    if (::testing::Test::HasFailure())
        std::printf("the run's files are kept in %s\n", scratch.c_str());
    else
        fs::remove_all(scratch, ec);
}

}  // namespace

TEST(SteerMatch, ThePlayerFollowsThePadAndItsButtonsAct) {
    std::string scratch, report;
    play(false, scratch, report);
    std::istringstream lines(report);
    std::vector<std::string> oks;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_NE(line.rfind("bad ", 0), 0u) << line;
        if (line.rfind("ok ", 0) == 0) oks.push_back(line);
    }
    // The four headings, their quarter turns, the sprint, the run, the
    // clearance, the kicks, the tackle, the change of player, the shot,
    // select and start.
    for (const char *want : {"ok cross:", "ok square:", "ok triangle:", "ok up:", "ok right:", "ok down:", "ok left:",
                             "ok the headings", "ok sprint:", "ok L1 called", "ok circle in his own half", "ok square",
                             "ok cross handed", "ok circle:", "ok select", "ok start"}) {
        bool seen = false;
        for (const std::string &o : oks) seen = seen || o.rfind(want, 0) == 0;
        EXPECT_TRUE(seen) << "no \"" << want << "\" in the report";
    }
    keepOnFailure(scratch);
}

// The pad taken into the match and left alone: its side's players stand on
// the ball they come by, and the computer wins it off them.
TEST(SteerMatch, AnIdlePadsPlayersAreWonTheBallOff) {
    std::string scratch, report;
    play(true, scratch, report);
    EXPECT_EQ(report.rfind("ok ", 0), 0u) << report;
    keepOnFailure(scratch);
}
