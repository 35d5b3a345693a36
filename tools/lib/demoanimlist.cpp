// The demo's sequences: standing and locomotion with their branch points,
// kicks and receives, falls and collisions, officials' signals, a throw-in,
// a goalkeeper save (the keeper's own sequences are in demokeeper.h), the
// kick-off, tackles, free-kick jostles, the script sequence, the dribbling
// strides and the players' reactions to a stoppage.
#include "tools/lib/demoanimlist.h"

#include <cmath>
#include <iterator>
#include <string>

#include "tools/lib/demochase.h"
#include "tools/lib/democross.h"
#include "tools/lib/demofreekick.h"
#include "tools/lib/demogktackle.h"
#include "tools/lib/demokeeper.h"
#include "tools/lib/demopenalty.h"
#include "tools/lib/demoseq.h"
#include "tools/lib/demoshield.h"
#include "tools/lib/demowall.h"

namespace {

constexpr double PI2 = 6.28318530717958647692;  // a whole turn in radians (1024 units)

enum { GENERAL, LOCOMOTION, BALL, FALLS, OFFICIALS, KEEPER, SETPIECE, TACKLES, JOSTLE, JOSTLEPARTNER, REACTION,
       DRIBBLE = 12, RECEIVE, TYPES };

// A branch into this sequence from source at its first "BROUT" at or after
// tick, blending over blend ticks.
ANIMLISTTAG brin(uint16_t source, uint32_t tick, uint32_t blend) { return {"BRIN", 15, 0, {source, tick, blend, 0}, {}}; }

// This sequence's touch at tick meets source's n-th touch.
ANIMLISTTAG branchTag(int16_t tick, uint16_t source, uint32_t n, uint32_t blend) {
    return {"TOUCH", 15, tick, {source, n, blend, 0}, {}};
}

struct BUILDER {
    ANIMLIST list;
    uint16_t add(ANIMLISTSEQ s) {
        list.seqs.push_back(std::move(s));
        return static_cast<uint16_t>(list.seqs.size() - 1);
    }
    static ANIMLISTSEQ seq(const char *name, uint16_t type, uint32_t flags, std::vector<ANIMLISTANIM> anims,
                           std::vector<ANIMLISTTAG> tags = {}) {
        return DEMOSEQ_seq(name, type, flags, std::move(anims), 0xFFFF, std::move(tags));
    }
};

// A cycle of the locomotion graph: its animation, length, the sequence
// flags that give its move states and its foot plants (branch-out ticks).
struct CYCLE {
    const char *name, *anim;
    int16_t ticks;
    uint32_t flags;
};
enum : uint32_t { F_STANDING = 0x1, F_STEP = 0x4, F_KEEPER = 0x10, F_WITHBALL = 0x20, F_DEFENDER = 0x40 };
// Every move state of an outfield player that is not a defender.
constexpr uint32_t F_ANYMOVE = 0x400 | 0x4000 | 0x2 | 0x8 | 0x800 | 0x200 | 0x2000 | 0x100 | 0x1000 | 0x80;

// The graph: a branch sequence carries a "BRIN" naming the sequence it is
// entered from and the state flags of the moves it serves; it plays its
// animations and goes on into its default next sequence.  Cycles branch
// out at their two foot plants, standing sequences on any tick.  Returns
// the id of "M_STAND".
uint16_t buildLocomotion(BUILDER &b) {
    const auto id = [&](const char *name) { return DEMOSEQ_find(b.list, name); };
    const auto branch = [&](std::string name, uint32_t flags, std::vector<ANIMLISTANIM> anims, uint16_t from,
                            uint16_t next, uint32_t blend) {
        ANIMLISTSEQ s = BUILDER::seq("", LOCOMOTION, flags, std::move(anims), {brin(from, 0, blend)});
        s.name = std::move(name);
        s.next = next;
        b.add(std::move(s));
    };
    const auto standingSeq = [&](const char *name, uint32_t flags, const char *an, uint16_t next,
                                 std::vector<ANIMLISTTAG> tags) {
        ANIMLISTSEQ s = BUILDER::seq(name, LOCOMOTION, flags, {DEMOSEQ_anim(an, 32)}, std::move(tags));
        s.next = next;
        return b.add(std::move(s));
    };
    // Standing, the face blinks now and then.
    const uint16_t stand = static_cast<uint16_t>(b.list.seqs.size());
    standingSeq("M_STAND", F_STANDING, "STAND", stand,
                {DEMOSEQ_marker("BROUT", 0), DEMOSEQ_marker("BROUT", 16), {"AMBIENTFACE", 5, 0, {}, "blink"}});
    const uint16_t keeper = static_cast<uint16_t>(stand + 1);
    standingSeq("G_STAND", F_STANDING | F_KEEPER, "GKSTAND", keeper, {DEMOSEQ_marker("BROUT", 0)});
    // The goal-kick stance goes over into the keeper's stand.
    standingSeq("FK_STAND", F_STANDING | F_KEEPER, "GKSTAND", keeper, {DEMOSEQ_marker("BROUT", 0)});
    const uint16_t withBall = static_cast<uint16_t>(stand + 3);
    // The stand with the ball in the hands: a thrower waiting to throw in,
    // a keeper after his catch.
    standingSeq("M_STAND_WBALL", F_STANDING | F_WITHBALL, "HOLDSTAND", withBall, {DEMOSEQ_marker("BROUT", 0)});

    // The outfield cycles: forward at four speeds (walk, jog, run, sprint
    // flags), and back-pedal and sideways jogs that serve the slower and the
    // faster states alike.  The keeper's forward cycles: a jog and a run (he
    // never sprints).
    const CYCLE cycles[] = {
        {"M_WALK", "OWALK", 32, 0x400},          {"M_JOG", "OJOG", 24, 0x4000},
        {"M_RUN", "ORUN", 20, 0x2},              {"M_SPRINT", "OSPRINT", 16, 0x8},
        {"M_JOGBACK", "BACKPED", 24, 0x800 | 0x200}, {"M_JOGRIGHT", "SIDER", 24, 0x2000 | 0x100},
        {"M_JOGLEFT", "SIDEL", 24, 0x1000 | 0x80},
    };
    const CYCLE keeperCycles[] = {
        {"G_JOG", "OJOG", 24, 0x4000 | F_KEEPER},               {"G_JOGBACK", "BACKPED", 24, 0x800 | 0x200 | F_KEEPER},
        {"G_JOGRIGHT", "SIDER", 24, 0x2000 | 0x100 | F_KEEPER}, {"G_JOGLEFT", "SIDEL", 24, 0x1000 | 0x80 | F_KEEPER},
        {"G_RUN", "ORUN", 20, 0x2 | F_KEEPER},
    };
    const auto addCycles = [&](const CYCLE *set, size_t n) {
        for (size_t i = 0; i < n; i++) {
            const CYCLE &c = set[i];
            ANIMLISTSEQ s =
                BUILDER::seq(c.name, LOCOMOTION, c.flags, {DEMOSEQ_anim(c.anim, c.ticks)},
                             {DEMOSEQ_marker("BROUT", 0), DEMOSEQ_marker("BROUT", static_cast<int16_t>(c.ticks / 2))});
            s.next = static_cast<uint16_t>(b.list.seqs.size());
            b.add(std::move(s));
        }
    };
    addCycles(cycles, std::size(cycles));
    addCycles(keeperCycles, std::size(keeperCycles));
    // With the ball in the hands (a keeper going out with it after his
    // catch, or across and back in his area): a jog forward, back-pedal and
    // sideways shuffles, entered from the stand with the ball and left into
    // it, so that the ball stays in his hands as he goes whichever way.
    const CYCLE withBallCycles[] = {
        {"M_JOG_WBALL", "HOLDJOG", 24, 0x4000 | F_WITHBALL},
        {"M_JOGBACK_WBALL", "HOLDBACK", 24, 0x800 | 0x200 | F_WITHBALL},
        {"M_JOGRIGHT_WBALL", "HOLDSIDER", 24, 0x2000 | 0x100 | F_WITHBALL},
        {"M_JOGLEFT_WBALL", "HOLDSIDEL", 24, 0x1000 | 0x80 | F_WITHBALL},
    };
    addCycles(withBallCycles, std::size(withBallCycles));

    // Starts from standing: forward straight and turning about 90 degrees
    // either way or right round first; back and sideways straight.  With
    // the ball held, the turns hold it too, and an eighth and three eighths
    // either way as well (a keeper faces up the pitch, so where he is sent
    // is as often half way between).
    const struct {
        const char *suffix;
        std::vector<const char *> turns;
        bool withBallOnly;
    } starts[] = {{"", {}, false},           {"_R90", {"R90"}, false},         {"_L90", {"L90"}, false},
                  {"_180", {"R90", "R90"}, false}, {"_R45", {"R45"}, true},     {"_L45", {"L45"}, true},
                  {"_R135", {"R90", "R45"}, true}, {"_L135", {"L90", "L45"}, true}};
    const auto startInto = [&](const CYCLE &c, uint16_t from, const char *prefix, bool turning) {
        const bool withBall = (c.flags & F_WITHBALL) != 0;
        const char *turn = withBall ? "HOLDT" : "TURN";
        for (const auto &st : starts) {
            if ((!turning && st.turns.size()) || (st.withBallOnly && !withBall)) continue;
            std::vector<ANIMLISTANIM> anims;
            int16_t at = 0;
            for (const char *t : st.turns) {
                const int16_t ticks = std::string(t).substr(1) == "45" ? 8 : 16;
                anims.push_back(DEMOSEQ_anim((std::string(turn) + t).c_str(), ticks, at)), at += ticks;
            }
            anims.push_back(DEMOSEQ_anim(c.anim, c.ticks, at));
            branch(std::string(prefix) + (c.name + 2) + st.suffix, c.flags, std::move(anims), from, id(c.name), 8);
        }
    };
    for (size_t i = 0; i < std::size(cycles); i++) startInto(cycles[i], stand, "M_STAND2", i < 4);
    for (const CYCLE &c : keeperCycles) startInto(c, keeper, "G_STAND2", true);
    for (size_t i = 0; i < std::size(withBallCycles); i++) startInto(withBallCycles[i], withBall, "M_WBALL2", i == 0);

    // At each foot plant a cycle may go on in any cycle of its set (the
    // launch facing re-aims it) or stop.
    const auto transitions = [&](const CYCLE *set, size_t n, uint16_t standId, uint32_t standFlags, const char *stop) {
        for (size_t i = 0; i < n; i++) {
            for (size_t j = 0; j < n; j++)
                branch(std::string(set[i].name) + "_TO" + (set[j].name + 1), set[j].flags,
                       {DEMOSEQ_anim(set[j].anim, set[j].ticks)}, id(set[i].name), id(set[j].name), 6);
            branch(std::string(set[i].name) + stop, standFlags,
                   {DEMOSEQ_anim(standFlags & F_WITHBALL ? "HOLDSTAND" : standFlags & F_KEEPER ? "GKSTAND" : "STAND", 8)},
                   id(set[i].name), standId, 6);
        }
    };
    transitions(cycles, std::size(cycles), stand, F_STANDING, "_STOP");
    transitions(keeperCycles, std::size(keeperCycles), keeper, F_STANDING | F_KEEPER, "_STOP");
    transitions(withBallCycles, std::size(withBallCycles), withBall, F_STANDING | F_WITHBALL, "_STOP");

    // Steps: a short shuffle that the step's smooth correction carries onto
    // the destination.
    branch("M_SIDESTEPLEFT", F_STEP, {DEMOSEQ_anim("SIDEL", 12)}, stand, stand, 4);
    branch("M_SIDESTEPRIGHT", F_STEP, {DEMOSEQ_anim("SIDER", 12)}, stand, stand, 4);
    branch("M_STEPFORWARD", F_STEP, {DEMOSEQ_anim("WALK", 8)}, stand, stand, 4);
    branch("M_STEPBACK", F_STEP, {DEMOSEQ_anim("BACKPED", 8)}, stand, stand, 4);
    branch("G_SIDESTEPLEFT", F_STEP | F_KEEPER, {DEMOSEQ_anim("SIDEL", 12)}, keeper, keeper, 4);
    branch("G_SIDESTEPRIGHT", F_STEP | F_KEEPER, {DEMOSEQ_anim("SIDER", 12)}, keeper, keeper, 4);

    // A defender stands braced and shuffles forward, back and to either
    // side, from his own stand or from the ordinary one; out of his stance
    // he steps back into the ordinary stand, whatever he is asked for.
    const uint16_t braced = static_cast<uint16_t>(b.list.seqs.size());
    branch("M_DEFSTAND", F_DEFENDER, {DEMOSEQ_anim("STAND", 32)}, stand, braced, 8);
    const struct {
        const char *name, *anim;
        uint32_t flags;
    } shuffles[] = {{"FD", "JOG", 0x8000}, {"BK", "BACKPED", 0x40000}, {"RT", "SIDER", 0x10000}, {"LT", "SIDEL", 0x20000}};
    for (const auto &sh : shuffles) {
        branch(std::string("M_DEFSHUFFLE_") + sh.name, sh.flags, {DEMOSEQ_anim(sh.anim, 12)}, braced, braced, 6);
        branch(std::string("M_DEFSTART_") + sh.name, sh.flags, {DEMOSEQ_anim(sh.anim, 12)}, stand, braced, 6);
    }
    branch("M_DEFSTAND_TO_STAND", F_STANDING | F_ANYMOVE, {DEMOSEQ_anim("STAND", 8)}, braced, stand, 6);
    return stand;
}

// Dribbling: standing, jog and sprint cycles touching the ball once a cycle
// where their root motion brings the foot to it, start sequences into each,
// turns and kicks that branch from the jog so that their touch or contact
// falls on the jog's touch.
void addDribbles(BUILDER &b) {
    auto id = [&] { return static_cast<uint16_t>(b.list.seqs.size()); };
    auto add = [&](const char *name, uint32_t flags, ANIMLISTANIM a, std::vector<ANIMLISTTAG> tags, uint16_t next) {
        ANIMLISTSEQ s = BUILDER::seq(name, DRIBBLE, flags, {a}, std::move(tags));
        s.next = next;
        return b.add(std::move(s));
    };
    // Ids in the order added below.
    const uint16_t stand = id(), jog = static_cast<uint16_t>(stand + 1), sprint = static_cast<uint16_t>(stand + 2);
    // Standing: the ball 20 ahead at tick 16.  Jog (1.5 a tick): at tick 12
    // the player is 18 along and the ball 12 beyond.  Sprint (3 a tick): at
    // tick 8, 24 along and 16 beyond.
    // A defender shoulder to shoulder with a player standing on the ball may
    // lean in on him from any side: a standing dribbler whose back is turned
    // can be neither tackled from behind nor got round.
    add("DR_STAND", 0x1 | 0x20000, DEMOSEQ_anim("STAND", 32),
        {DEMOSEQ_touch(16, 0, 20), branchTag(16, jog, 0, 4), {"JOSTLE_TURN", 5, 0, {}, {}}}, stand);
    // Between its touches the jog leaves the ball loose enough to be taken.
    add("DR_JOG", 0x2 | 0x20000, DEMOSEQ_anim("JOG", 24),
        {DEMOSEQ_touch(12, 0, 30), branchTag(12, stand, 0, 4), {"LOOSE_BALL", 9, 2, {8}, {}}}, jog);
    add("DR_SPRINT", 0x4 | 0x20000 | 0x100000, DEMOSEQ_anim("SPRINT", 16),
        {DEMOSEQ_touch(8, 0, 40), branchTag(8, jog, 0, 4), DEMOSEQ_marker("NOWARP", 14)}, sprint);
    add("DR_STSTND", 0x1 | 0x8, DEMOSEQ_anim("STAND", 16), {DEMOSEQ_touch(8, 0, 20), DEMOSEQ_marker("CHEAT", 8)},
        stand);
    add("DR_STJOG", 0x2 | 0x8, DEMOSEQ_anim("JOG", 24), {DEMOSEQ_touch(12, 0, 30)}, jog);
    add("DR_STSPR", 0x4 | 0x8, DEMOSEQ_anim("SPRINT", 16), {DEMOSEQ_touch(8, 0, 40)}, sprint);
    // Start sequences that turn a quarter while the first touch is made.
    add("DR_STTRNL", 0x2 | 0x8, DEMOSEQ_anim("TURNL90", 16), {DEMOSEQ_touch(8, -128, 20)}, jog);
    add("DR_STTRNR", 0x2 | 0x8, DEMOSEQ_anim("TURNR90", 16), {DEMOSEQ_touch(8, 128, 20)}, jog);
    // Quarter turns stepping round the ball (about 16 units over the turn),
    // the ball 20 out from the start along the new facing at tick 8.
    add("DR_TURNL", 0x2 | 0x20000, DEMOSEQ_anim("DRTURNL", 16),
        {DEMOSEQ_touch(8, -128, 20), branchTag(8, jog, 0, 4), DEMOSEQ_marker("VIRTUAL", 8)}, jog);
    add("DR_TURNR", 0x2 | 0x20000, DEMOSEQ_anim("DRTURNR", 16), {DEMOSEQ_touch(8, 128, 20), branchTag(8, jog, 0, 4)},
        jog);
    // Kicks: the foot meets the ball at tick 10, 30 ahead of the origin and 2
    // up, just beyond where the jog's touch left it.
    struct KICK {
        const char *name;
        uint32_t flags;
    };
    for (const KICK &k : {KICK{"DR_PASSH", 0x100 | 0x800}, KICK{"DR_PASSM", 0x100 | 0x1000},
                          KICK{"DR_PASSL", 0x100 | 0x2000}, KICK{"DR_SHOTH", 0x200 | 0x800},
                          KICK{"DR_SHOTM", 0x200 | 0x1000}, KICK{"DR_LOBM", 0x400 | 0x1000},
                          KICK{"DR_CHIP", 0x400 | 0x2000 | 0x800000}, KICK{"DR_HEADER", 0x200000 | 0x800},
                          KICK{"DR_VOLLEY", 0x1000000 | 0x800}})
        add(k.name, k.flags, DEMOSEQ_anim("KICK", 24),
            {{"KICKSPEC", 12, 10, {0, 0, 30, 2}, {}}, branchTag(10, jog, 0, 4)}, stand);
    // The same kicks from the standing dribble (a sequence branches from one
    // source): a player standing with the ball plays it where he stands, his
    // foot meeting it just beyond the stand's touch (20 ahead).  The kick's
    // turn is the way from the touch to the contact, so a contact on the
    // touch itself has no direction and the kick would never be chosen.
    for (const KICK &k : {KICK{"DR_ST_PASSH", 0x100 | 0x800}, KICK{"DR_ST_PASSM", 0x100 | 0x1000},
                          KICK{"DR_ST_PASSL", 0x100 | 0x2000}, KICK{"DR_ST_SHOTH", 0x200 | 0x800},
                          KICK{"DR_ST_SHOTM", 0x200 | 0x1000}, KICK{"DR_ST_LOBM", 0x400 | 0x1000}})
        add(k.name, k.flags, DEMOSEQ_anim("KICK", 24),
            {{"KICKSPEC", 12, 10, {0, 0, 24, 2}, {}}, branchTag(10, stand, 0, 4)}, stand);
    // Turning kicks from the stand and the jog: a kick is chosen only within
    // 85 of the way its contact turns the ball, and a carrier with a kick
    // pending looks for kick branches alone, so a pass or shot behind him
    // needs one.  Turns of 160, 320 and 460 either way (with the straight
    // kick every direction lies within 85 of one); the contact lies where
    // the ball, met at the touch, leaves along the turn: half the turn out,
    // at twice the touch distance times the cosine of half the turn.
    struct TURN {
        const char *suffix;
        int16_t angle, standDist, jogDist;
    };
    for (const TURN &t : {TURN{"_TL1", -80, 35, 53}, TURN{"_TR1", 80, 35, 53}, TURN{"_TL2", -160, 22, 33},
                          TURN{"_TR2", 160, 22, 33}, TURN{"_TL3", -230, 6, 10}, TURN{"_TR3", 230, 6, 10}})
        for (const KICK &k : {KICK{"PASSH", 0x100 | 0x800}, KICK{"PASSM", 0x100 | 0x1000}, KICK{"PASSL", 0x100 | 0x2000},
                              KICK{"SHOTH", 0x200 | 0x800}, KICK{"SHOTM", 0x200 | 0x1000}, KICK{"LOBM", 0x400 | 0x1000}}) {
            const std::string standName = std::string("DR_ST_") + k.name + t.suffix, jogName = std::string("DR_") + k.name + t.suffix;
            add(standName.c_str(), k.flags, DEMOSEQ_anim("KICK", 24),
                {{"KICKSPEC", 12, 10, {0, static_cast<uint32_t>(t.angle), static_cast<uint32_t>(t.standDist), 2}, {}}, branchTag(10, stand, 0, 4)}, stand);
            add(jogName.c_str(), k.flags, DEMOSEQ_anim("KICK", 24),
                {{"KICKSPEC", 12, 10, {0, static_cast<uint32_t>(t.angle), static_cast<uint32_t>(t.jogDist), 2}, {}}, branchTag(10, jog, 0, 4)}, stand);
        }
    // The jog's kicks again with a stride or two of run-up (6 or 12 ticks of
    // the jog before the kick), so that they meet the coming touch 16 or 22
    // ticks ahead.  With the plain kicks (10 ahead) a kick chosen in the
    // jog's 24-tick cycle can start at three of its ticks, 6 apart, instead
    // of waiting up to 23 ticks for the one tick where its touch lines up
    // (while the computer's decision, every 3 ticks, replaces it).  The
    // touch is 1.5 a tick of run-up further out, and the contact is placed
    // from it as for the plain kicks.
    struct LEADTURN {
        const char *suffix;
        int16_t angle;
        double cosine;  // of the contact's angle: the contact is at 2 x touch x cosine
    };
    for (int16_t lead : {6, 12}) {
        const double touchDist = 30 + 1.5 * lead;
        const int16_t contactTick = static_cast<int16_t>(10 + lead);
        for (const LEADTURN &t : {LEADTURN{"", 0, 0.5}, LEADTURN{"_TL1", -80, std::cos(80 * PI2 / 1024)},
                                  LEADTURN{"_TR1", 80, std::cos(80 * PI2 / 1024)},
                                  LEADTURN{"_TL2", -160, std::cos(160 * PI2 / 1024)},
                                  LEADTURN{"_TR2", 160, std::cos(160 * PI2 / 1024)},
                                  LEADTURN{"_TL3", -230, std::cos(230 * PI2 / 1024)},
                                  LEADTURN{"_TR3", 230, std::cos(230 * PI2 / 1024)}})
            for (const KICK &k : {KICK{"PASSH", 0x100 | 0x800}, KICK{"PASSM", 0x100 | 0x1000},
                                  KICK{"PASSL", 0x100 | 0x2000}, KICK{"SHOTH", 0x200 | 0x800},
                                  KICK{"SHOTM", 0x200 | 0x1000}, KICK{"LOBM", 0x400 | 0x1000}}) {
                const std::string name = std::string("DR_") + k.name + t.suffix + "_RU" + std::to_string(lead);
                const auto dist = static_cast<uint32_t>(std::lround(2 * touchDist * t.cosine));
                ANIMLISTSEQ s = BUILDER::seq(name.c_str(), DRIBBLE, k.flags,
                                             {DEMOSEQ_anim("JOG", lead), DEMOSEQ_anim("KICK", 24, lead)},
                                             {{"KICKSPEC", 12, contactTick, {0, static_cast<uint32_t>(t.angle), dist, 2}, {}},
                                              branchTag(contactTick, jog, 0, 4)});
                s.next = stand;
                b.add(std::move(s));
            }
    }
    // The first touch after getting up from a won slide: the ball met 24
    // ahead at tick 8.  No dribble search picks it (no flags).
    add("B_FT_TP_MV_0L_0", 0, DEMOSEQ_anim("JOG", 24), {DEMOSEQ_touch(8, 0, 24)}, jog);
    // Away from the stand into the jog or the sprint, straight on, a quarter
    // turn either way or right round (turning on the spot, then running): a
    // standing dribbler takes the branch nearest the way he wants at once,
    // and with only the straight jog a player asked to go back or to sprint
    // off stood on the ball or ran the other way.  The ball, where the stand
    // left it (20 ahead), is touched as he sets off toward the running
    // cycle's touch (jog 30, sprint 40 beyond the turned player's spot).
    // Touched at once, the branch lays out its own path: a later first touch
    // would keep the stand's path warp, whose end (the spot he stands on)
    // gives no direction and turned him any way at all.
    // The turn is quick (its movement played faster, a quarter or right
    // round in 12 ticks), since nothing branches out of it and the ball is
    // not touched again before the running touch: at the movements' own 16
    // and 24 ticks that touch came 28 and 36 ticks after the last, and a
    // chase tackle, whose contact comes 18 ticks after it starts, took the
    // ball within a second of the turn off 8 to 11 % of the computer's
    // players turning away from the stand, against 3 % of those jogging
    // straight on (about 86 tackles a match against 67 before the turns).
    // Touched again 24 ticks after setting off, 6 % of them lose it (about
    // 79 tackles a match).
    struct AWAY {
        const char *suffix, *turn;
        int16_t frames, ticks, facing;  // the movement's own length, the turn's
    };
    struct PACE {
        const char *name, *anim;
        int16_t cycle, touch;
        uint32_t flags, dist;
        uint16_t next;
    };
    for (const PACE &p : {PACE{"DR_ST_JOG", "JOG", 24, 12, 0x2 | 0x20000, 30, jog},
                          PACE{"DR_ST_SPR", "SPRINT", 16, 8, 0x4 | 0x20000, 40, sprint}})
        for (const AWAY &w : {AWAY{"", nullptr, 0, 0, 0}, AWAY{"_L90", "TURNL90", 16, 12, -256},
                              AWAY{"_R90", "TURNR90", 16, 12, 256}, AWAY{"_180", "TURNR180", 24, 12, 512}}) {
            if (!w.turn && p.next == jog) continue;  // the stand's own branch is the jog
            std::vector<ANIMLISTANIM> anims;
            if (w.turn) {
                anims.push_back(DEMOSEQ_anim(w.turn, w.ticks));
                anims.back().rate = static_cast<float>(w.frames) / static_cast<float>(w.ticks);
            }
            anims.push_back(DEMOSEQ_anim(p.anim, p.cycle, w.ticks));
            std::vector<ANIMLISTTAG> tags = {DEMOSEQ_touch(0, 0, 20), branchTag(0, stand, 0, 4),
                                             DEMOSEQ_touch(static_cast<int16_t>(w.ticks + p.touch), w.facing, p.dist)};
            ANIMLISTSEQ s = BUILDER::seq((std::string(p.name) + w.suffix).c_str(), DRIBBLE, p.flags, std::move(anims),
                                         std::move(tags));
            s.next = p.next;
            b.add(std::move(s));
        }
}

// The kick-off: the taker stands 24 behind the ball and rolls it from tick
// 10 to 40 to his partner, who waits 96 to his right facing him and traps
// it at 12.
void addKickOffs(BUILDER &b, uint16_t stand) {
    const auto u = [](int32_t v) { return static_cast<uint32_t>(v); };
    ANIMLISTSEQ kick = BUILDER::seq(
        "KICKOFF", SETPIECE, 0, {DEMOSEQ_anim("KICK", 24)},
        {{"TOUCH", 2, 0, {0, 24, 0}, {}}, brin(stand, 0, 4), {"KICKSPEC", 12, 10, {40, u(230), 100, 0}, {}}});
    kick.tags[1].tick = 2;
    kick.next = stand;
    b.add(kick);
    ANIMLISTSEQ first = BUILDER::seq(
        "KICKOFF_2", SETPIECE, 0, {DEMOSEQ_anim("RECEIVE", 16)},
        {{"PLAYERINFO", 11, 0, {96, 256, u(-256), 0xFFFF}, {}}, brin(stand, 0, 4), DEMOSEQ_touch(12, 0, 20)});
    first.next = stand;
    b.add(first);
}

// Two free-kick jostles, each with the partner's place beside the attacker
// (the partners' sequences follow both jostles).
void addJostles(BUILDER &b, uint16_t stand) {
    const uint16_t jostles = static_cast<uint16_t>(b.list.seqs.size());
    const struct {
        const char *name, *partner;
        uint32_t distance, angle;
    } pairs[] = {{"FK_JOSTLE_1", "FK_JOSTLE_1_P", 40, 200}, {"FK_JOSTLE_2", "FK_JOSTLE_2_P", 36, 300}};
    for (size_t i = 0; i < std::size(pairs); i++) {
        ANIMLISTSEQ s =
            BUILDER::seq(pairs[i].name, JOSTLE, 0, {DEMOSEQ_anim("STAND", 32)},
                         {{"PLAYERINFO", 11, 0, {0, 0, 0, static_cast<uint32_t>(jostles + std::size(pairs) + i)}, {}}});
        s.next = stand;
        b.add(s);
    }
    for (const auto &p : pairs) {
        ANIMLISTSEQ s = BUILDER::seq(p.partner, JOSTLEPARTNER, 0, {DEMOSEQ_anim("STAND", 32)},
                                     {{"PLAYERINFO", 11, 0, {p.distance, p.angle, 0, 0xFFFF}, {}}});
        s.next = stand;
        b.add(s);
    }
}

// Ticks a trap plays on after its touch before it runs into the dribble.
constexpr int16_t TRAP_TAIL = 4;

// Receiving: the foot, mid-height and chest traps a pass is planned onto
// (each touches the ball once, relative to its start position and facing),
// the standing trap of a high ball, which a rival may contest through its
// partner, and the run cycles a receiver covers the ground with.
void addReceives(BUILDER &b) {
    const uint16_t stand = DEMOSEQ_find(b.list, "M_STAND");
    const struct {
        const char *name;
        int16_t tick;
        int32_t angle;
        uint32_t distance, height;
    } traps[] = {
        {"B_FT_TP_ST_0_0", 12, 0, 20, 0},       {"B_FT_TP_MV_0L_0", 10, 0, 36, 0},
        {"B_FT_TP_MV_180L_0", 14, 64, 30, 0},   {"B_FT_TP_MV_180R_0", 14, -64, 30, 0},
        {"B_MID_TP_ST_0_0", 12, 0, 16, 40},     {"B_MID_TP_MV_0_0", 12, 0, 30, 40},
        {"B_MID_TP_MV_135R_0", 16, 96, 24, 40}, {"B_MID_TP_MV_180L_0", 16, -96, 24, 40},
        {"B_CH_TP_MV_0_0", 12, 0, 24, 70},      {"B_CH_TP_MV_135L_0", 16, -96, 20, 70},
    };
    // Each trap ends 4 ticks after its touch and runs into the dribble, whose
    // own touch then comes 16 ticks later standing, 12 on the move.  A trap
    // that played the whole 24 ticks of its animation left the receiver 20
    // to 30 ticks between his first touch and his next, unable to play the
    // ball on, and a chase tackle (its contact 18 ticks after it starts)
    // launched in that gap took the ball outright: of the about 100 tackles
    // a match, two in three came within 25 ticks of a reception.
    for (const auto &t : traps) {
        ANIMLISTSEQ s = BUILDER::seq(t.name, RECEIVE, 0, {DEMOSEQ_anim("KICK", static_cast<int16_t>(t.tick + TRAP_TAIL))},
                                     {DEMOSEQ_touch(t.tick, t.angle, t.distance, t.height)});
        s.next = stand;
        b.add(s);
    }
    // The partner of the standing trap stands 48 in front of the receiver,
    // facing him; the chain ends there.
    const uint16_t partner = static_cast<uint16_t>(b.list.seqs.size());
    ANIMLISTSEQ p = BUILDER::seq("TPT_0_0_HEAD_MISS", RECEIVE, 0, {DEMOSEQ_anim("KICK", 24)},
                                 {{"PLAYERINFO", 11, 0, {48, 0, 512, 65535}, {}}});
    p.next = stand;
    b.add(p);
    ANIMLISTSEQ tpt = BUILDER::seq("TPT_0_0", RECEIVE, 0, {DEMOSEQ_anim("KICK", 24)},
                                   {DEMOSEQ_touch(20, 0, 12, 70), {"PLAYERINFO", 11, 0, {0, 0, 0, partner}, {}}});
    tpt.next = stand;
    b.add(tpt);
    const struct {
        const char *name, *anim;
        int16_t ticks;
    } runs[] = {{"TRAP_JOG", "JOG", 24}, {"TRAP_SPRINT", "SPRINT", 16}, {"TRAP_SIDEHOP", "SIDER", 24}};
    for (const auto &r : runs) {
        ANIMLISTSEQ s = BUILDER::seq(r.name, RECEIVE, 0, {DEMOSEQ_anim(r.anim, r.ticks)});
        s.next = static_cast<uint16_t>(b.list.seqs.size());
        b.add(s);
    }
}

// A reception hands the ball to the receiver's dribble: after its touch a
// trap (and the kick-off partner's receive) runs into the standing dribble,
// or into the jog when the receiver is on the move, so that the dribble
// finds its next touch there.  A trap that ran into the plain stand would
// leave no touch to come and the receiver would lose the ball at once.
void leadReceivesIntoDribbles(BUILDER &b) {
    const uint16_t stand = DEMOSEQ_find(b.list, "DR_STAND"), jog = DEMOSEQ_find(b.list, "DR_JOG");
    for (ANIMLISTSEQ &s : b.list.seqs) {
        const bool trap = s.name.rfind("B_", 0) == 0 && s.name.find("_TP_") != std::string::npos;
        if (!trap && s.name != "TPT_0_0" && s.name != "KICKOFF_2") continue;
        s.next = s.name.find("_MV_") != std::string::npos ? jog : stand;
    }
}

}  // namespace

ANIMLIST DEMOANIMLIST_list() {
    BUILDER b;
    b.list.typeCount = DEMOKEEPER_CLEARANCETYPE + 1;
    b.list.hashSize = 64;
    b.add(BUILDER::seq("DEFAULT", GENERAL, 0, {DEMOSEQ_anim("STAND", 32)}));
    b.add(BUILDER::seq("SCRIPT_SEQ", GENERAL, 0, {DEMOSEQ_anim("STAND", 32)}));

    // Locomotion (see buildLocomotion): standing sets, cycles, their starts,
    // transitions, stops, steps and the defenders' shuffles.
    const uint16_t stand = buildLocomotion(b);
    const uint16_t keeperStand = DEMOSEQ_find(b.list, "G_STAND");

    // Running with the ball, the strides the players' normal and sprint
    // speeds are measured on.
    const uint16_t dribble = static_cast<uint16_t>(b.list.seqs.size());
    // They are no branches of the graph: nothing enters them by a "BRIN".
    ANIMLISTSEQ run = BUILDER::seq("C_NLDRIBBLE2", LOCOMOTION, 0x2, {DEMOSEQ_anim("STRIDE", 20)},
                                   {DEMOSEQ_marker("BROUT", 0), DEMOSEQ_marker("BROUT", 10)});
    run.next = dribble;
    b.add(run);
    ANIMLISTSEQ sprint = BUILDER::seq("C_DRIBBLESPRINT2", LOCOMOTION, 0x8, {DEMOSEQ_anim("SPRINT", 16)},
                                      {DEMOSEQ_marker("BROUT", 0), DEMOSEQ_marker("BROUT", 8)});
    sprint.next = static_cast<uint16_t>(dribble + 1);
    b.add(sprint);

    // Ball skills: the kick touches the ball at tick 10 (30 units ahead at
    // the foot, 2 up) and lets it go at 12; the receive traps it at 6.
    ANIMLISTSEQ kick = BUILDER::seq("DK1", BALL, 0, {DEMOSEQ_anim("KICK", 24)},
                                    {{"CONTACT", 2, 10, {0, 12, 1}, {}}, DEMOSEQ_marker("RELEASE", 12)});
    kick.next = stand, kick.nextTick = 0;
    b.add(kick);
    ANIMLISTSEQ mirrored = kick;
    mirrored.name = "DK1_M";
    mirrored.anims[0].flags = 1;
    b.add(mirrored);
    ANIMLISTSEQ trap =
        BUILDER::seq("TRAP_STAND", BALL, 0, {DEMOSEQ_anim("RECEIVE", 16)}, {{"CONTACT", 2, 6, {0, 8, 1}, {}}});
    trap.next = stand;
    b.add(trap);

    // Falls: down, then up again.
    for (const char *name :
         {"HT_FALL_FD_MED", "HT_STUMBLE_FD_MED_TO_RN_180_LT", "HT_STUMBLE_FD_MED_TO_RN_180_RT", "HT_FALL_BK_LOW2",
          "HT_FALL_RT_LOW", "HT_FALL_LT_LOW", "HT_STUMBLE_FD_LOW", "HT_STUMBLE_SIDE_LOW_TO_RN_90LT",
          "HT_STUMBLE_SIDE_LOW_TO_RN_90RT", "AC_RUN_STUMBLE", "HT_AIR_FALL_FD", "HT_AIR_FALL_90RT", "HT_AIR_FALL_90LT",
          "HT_AIR_FALL_BK", "HT_AIR_STUMBLE_BK_135LT", "HT_AIR_STUMBLE_BK_135RT", "HT_AIR_STUMBLE_FD",
          "HT_AIR_STUMBLE_45RT", "HT_AIR_STUMBLE_45LT", "AC_WALK_STUMBLE_BACKWARDS", "HT_FALL_FD_MED_FROM_FRONT2",
          "HT_FALL_FD_MED_FROM_90", "HT_FALL_FD_MED_FROM_N90", "HT_FALL_FD_MED_FROM_90_REACT",
          "HT_FALL_FD_MED_FROM_90N_REACT", "HT_FALL_FD_MED_FROM_N180", "HT_FALL_FD_MED_FROM_180",
          "HT_FALL_FD_MED_FROM_180N_REACT", "HT_FALL_FD_MED_FROM_180_REACT", "HT_FALL_BK_LOW2N_REACT",
          "HT_FALL_BK_LOW2_REACT"}) {
        ANIMLISTSEQ s = BUILDER::seq(name, FALLS, 0, {DEMOSEQ_anim("FALL", 24, 0, 4), DEMOSEQ_anim("GETUP", 32, 20)},
                                     {DEMOSEQ_marker("CRITICALREGION", 0)});
        s.next = stand;
        b.add(s);
    }
    // Pitch boundaries: a player caught by the net or thrown by a board goes
    // down and gets up; one who meets a post staggers back.  Their lengths
    // and last blends give the stun that goes with them.
    for (const char *name : {"HIT_NET5", "ADBOARD1"}) {
        ANIMLISTSEQ s =
            BUILDER::seq(name, FALLS, 0, {DEMOSEQ_anim("FALL", 24, 0, 4), DEMOSEQ_anim("GETUP", 32, 20, 6)});
        s.next = stand;
        b.add(s);
    }
    ANIMLISTSEQ post = BUILDER::seq("COLLIDE_JOG", FALLS, 0, {DEMOSEQ_anim("BACKPED", 12, 0, 4)});
    post.next = stand;
    b.add(post);
    // Running into a player: the sprinter goes down, the slower one turns
    // away; the loser of an automatic tackle falls when running, staggers
    // when standing.
    for (const char *name : {"COLLIDE_SPRINT", "AUTO_TACKLE_LOSE"}) {
        ANIMLISTSEQ s = BUILDER::seq(name, FALLS, 0, {DEMOSEQ_anim("FALL", 24, 0, 4)});
        s.next = stand;
        b.add(s);
    }
    for (const char *name : {"AUTO_TACKLE_180", "AUTO_TACKLE_LOSE_STAND"}) {
        ANIMLISTSEQ s = BUILDER::seq(name, FALLS, 0, {DEMOSEQ_anim("TURNR90", 16, 0, 4)});
        s.next = stand;
        b.add(s);
    }
    DEMOGKTACKLE_addStumbles(b.list, stand);

    DEMOPENALTY_addKicks(b.list, stand);

    // The referee shouts as he signals, his hands open.
    for (const char *name : {"REF_FOULCALL", "REF_WHISTLEHALF", "REF_ADVANTAGE"}) {
        ANIMLISTSEQ s = BUILDER::seq(name, OFFICIALS, 0, {DEMOSEQ_anim("REFSIG", 24)});
        s.next = stand;
        s.secondaries = {{"shout", 4, 2, 0, 8, 1.0f}, {"open", 5, 0, 0, 2, 1.0f}};
        b.add(s);
    }
    for (const char *name : {"LN_POINT_LT", "LN_SWITCH_HAND_POINT_RT", "LN_FLAG_UP_FROM_LT"}) {
        ANIMLISTSEQ s = BUILDER::seq(name, OFFICIALS, 0, {DEMOSEQ_anim("LINESIG", 24)});
        s.next = stand;
        b.add(s);
    }

    // The dive meets the ball at 14, 30 units to the side and 20 up.
    ANIMLISTSEQ save = BUILDER::seq("KEEPER_SAVE_1_LEFT_SL", KEEPER, 0x10, {DEMOSEQ_anim("GKDIVE", 32)},
                                    {{"CONTACT", 2, 14, {static_cast<uint32_t>(-256), 30, 20}, {}}});
    save.next = keeperStand;
    b.add(save);
    DEMOKEEPER_addKeeper(b.list, keeperStand);

    // Throw-in: the ball in the right hand until 8, then in both up to the
    // release at 16.
    ANIMLISTSEQ thr = BUILDER::seq(
        "KI_THROW_IN", SETPIECE, 0, {DEMOSEQ_anim("THROWIN", 20)},
        {{"HOLDBALLR", 10, 0, {8, 0, 0}, {}}, {"HOLDBALLL", 10, 8, {16, 0, 0}, {}}, DEMOSEQ_marker("RELEASE", 16)});
    thr.next = stand;
    b.add(thr);
    addKickOffs(b, stand);
    DEMOWALL_addStance(b.list, stand);
    DEMOFREEKICK_addKicks(b.list, stand);

    // Tackles.  The slide goes down at once and lunges 115 units over 36
    // ticks; its feet are 100 units ahead at about tick 16 and it lets the
    // ball go at 20 (feet meeting a dribbler before then are a foul's
    // contact); after it the slider stands back up.
    // The automatic tackle steps in over 8 ticks to stand 20 behind the ball.
    ANIMLISTSEQ slide = BUILDER::seq("TK_SLIDE_TACKLE_FORWARD5", TACKLES, 0, {DEMOSEQ_anim("SLIDE", 36, 0, 4)},
                                     {DEMOSEQ_marker("RELEASE", 20)});
    slide.next = stand;
    b.add(slide);
    ANIMLISTSEQ getUp = BUILDER::seq("AFTER_SLIDE_TACKLE", TACKLES, 0, {DEMOSEQ_anim("GETUP", 16, 0, 4)});
    getUp.next = stand;
    b.add(getUp);
    ANIMLISTSEQ after = BUILDER::seq("DEFAULT_AFTER_TACKLE", TACKLES, 0, {DEMOSEQ_anim("STAND", 16, 0, 4)});
    after.next = stand;
    b.add(after);
    ANIMLISTSEQ autoTackle = BUILDER::seq("AUTO_TACKLE_0", TACKLES, 0, {DEMOSEQ_anim("KICK", 20, 0, 4)},
                                          {{"RELEASE", 2, 8, {0, 20, 0}, {}}});
    autoTackle.next = stand;
    b.add(autoTackle);
    DEMOGKTACKLE_addTackles(b.list, stand);
    DEMOCHASE_addTackles(b.list, stand);
    DEMOSHIELD_addTackles(b.list, stand);
    addJostles(b, stand);
    DEMOWALL_addReactions(b.list, stand);
    // Reactions to a stoppage (before the strides: the table keeps the
    // types in order), by what they express: slowing down from a sprint, a
    // run or a jog (0x110, 0x120, 0x140 with 0x100), applause, celebration,
    // a bowed head, despair, and protests toward the referee ahead, left,
    // right and behind on either side.
    const struct {
        const char *name;
        uint32_t flags;
    } reactions[] = {{"RE_STAND_LOOK", 0x100},     {"RE_SPRINT_STOP", 0x110},  {"RE_RUN_STOP", 0x120},
                     {"RE_JOG_STOP", 0x140},       {"RE_CLAP", 0x200},         {"RE_CELEBRATE", 0x600},
                     {"RE_HEAD_DOWN", 0x1000},     {"RE_DESPAIR", 0x3000},     {"RE_PROTEST_FWD", 0x20000},
                     {"RE_PROTEST_LT", 0x20001},   {"RE_PROTEST_RT", 0x20002}, {"RE_PROTEST_BK_LT", 0x20004},
                     {"RE_PROTEST_BK_RT", 0x20008}};
    for (const auto &r : reactions) {
        ANIMLISTSEQ s = BUILDER::seq(r.name, REACTION, r.flags, {DEMOSEQ_anim("STAND", 32)});
        s.next = stand;
        b.add(s);
    }
    DEMOGKTACKLE_addKeeperTackles(b.list, stand, keeperStand);
    addDribbles(b);
    DEMOCROSS_addCrosses(b.list, stand);
    DEMOCHASE_leadIntoDribbles(b.list);
    DEMOSHIELD_addDribbles(b.list, stand);
    addReceives(b);
    leadReceivesIntoDribbles(b);
    DEMOCROSS_addReceives(b.list, stand);
    DEMOKEEPER_addClearances(b.list, keeperStand);
    return b.list;
}
