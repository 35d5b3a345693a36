// The demo's sequences: standing and locomotion with their branch points,
// kicks and receives, falls and collisions, officials' signals, a throw-in,
// a goalkeeper save and the script sequence.
#include "tools/lib/demoanimlist.h"

namespace {

enum { GENERAL, LOCOMOTION, BALL, FALLS, OFFICIALS, KEEPER, SETPIECE, DRIBBLE = 12, TYPES };

ANIMLISTANIM anim(const char *name, int16_t last, int16_t offset = 0, int16_t blend = 0) {
    ANIMLISTANIM a;
    a.name = name;
    a.last = last;
    a.offset = offset;
    a.blend = blend;
    return a;
}

ANIMLISTTAG marker(const char *name, int16_t tick) { return {name, 0, tick, {}, {}}; }

// A branch into this sequence from source at its first "BROUT" at or after
// tick, blending over blend ticks.
ANIMLISTTAG brin(uint16_t source, uint32_t tick, uint32_t blend) { return {"BRIN", 15, 0, {source, tick, blend, 0}, {}}; }

// A ball touch at tick: the ball at angle and distance from the sequence's
// origin (its start facing along +z), at height.
ANIMLISTTAG touchTag(int16_t tick, int32_t angle, uint32_t distance, uint32_t height = 0) {
    return {"TOUCH", 2, tick, {static_cast<uint32_t>(angle), distance, height}, {}};
}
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
        ANIMLISTSEQ s;
        s.name = name, s.type = type, s.flags = flags;
        s.anims = std::move(anims), s.tags = std::move(tags);
        return s;
    }
};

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
    add("DR_STAND", 0x1, anim("STAND", 32), {touchTag(16, 0, 20), branchTag(16, jog, 0, 4)}, stand);
    add("DR_JOG", 0x2 | 0x20000, anim("JOG", 24), {touchTag(12, 0, 30), branchTag(12, stand, 0, 4)}, jog);
    add("DR_SPRINT", 0x4 | 0x20000 | 0x100000, anim("SPRINT", 16),
        {touchTag(8, 0, 40), branchTag(8, jog, 0, 4), marker("NOWARP", 14)}, sprint);
    add("DR_STSTND", 0x1 | 0x8, anim("STAND", 16), {touchTag(8, 0, 20), marker("CHEAT", 8)}, stand);
    add("DR_STJOG", 0x2 | 0x8, anim("JOG", 24), {touchTag(12, 0, 30)}, jog);
    add("DR_STSPR", 0x4 | 0x8, anim("SPRINT", 16), {touchTag(8, 0, 40)}, sprint);
    // Start sequences that turn a quarter while the first touch is made.
    add("DR_STTRNL", 0x2 | 0x8, anim("TURNL90", 16), {touchTag(8, -128, 20)}, jog);
    add("DR_STTRNR", 0x2 | 0x8, anim("TURNR90", 16), {touchTag(8, 128, 20)}, jog);
    // Quarter turns in place, the ball 20 out along the new facing at tick 8.
    add("DR_TURNL", 0x2 | 0x20000, anim("TURNL90", 16), {touchTag(8, -128, 20), branchTag(8, jog, 0, 4),
                                                          marker("VIRTUAL", 8)}, jog);
    add("DR_TURNR", 0x2 | 0x20000, anim("TURNR90", 16), {touchTag(8, 128, 20), branchTag(8, jog, 0, 4)}, jog);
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
        add(k.name, k.flags, anim("KICK", 24),
            {{"KICKSPEC", 12, 10, {0, 0, 30, 2}, {}}, branchTag(10, jog, 0, 4)}, stand);
}

}  // namespace

ANIMLIST DEMOANIMLIST_list() {
    BUILDER b;
    b.list.typeCount = TYPES;
    b.list.hashSize = 64;
    b.add(BUILDER::seq("DEFAULT", GENERAL, 0, {anim("STAND", 32)}));
    b.add(BUILDER::seq("SCRIPT_SEQ", GENERAL, 0, {anim("STAND", 32)}));
    b.add(BUILDER::seq("FK_STAND", GENERAL, 0x10, {anim("GKSTAND", 32)}));

    // Locomotion: standing sequences loop on themselves and may branch at
    // any tick; cycles branch out at their foot plants.
    const uint16_t stand = static_cast<uint16_t>(b.list.seqs.size());
    auto loop = [&](ANIMLISTSEQ s, uint16_t self) {
        s.next = self;
        return b.add(std::move(s));
    };
    // Standing, the face blinks now and then.
    loop(BUILDER::seq("M_STAND", LOCOMOTION, 0x1, {anim("STAND", 32)},
                      {marker("BROUT", 0), marker("BROUT", 16), {"AMBIENTFACE", 5, 0, {}, "blink"}}),
         stand);
    const uint16_t walk = static_cast<uint16_t>(stand + 1);
    loop(BUILDER::seq("M_WALK", LOCOMOTION, 0x400, {anim("WALK", 32)},
                      {brin(stand, 0, 8), marker("BROUT", 0), marker("BROUT", 16)}), walk);
    const uint16_t jog = static_cast<uint16_t>(walk + 1);
    loop(BUILDER::seq("M_JOG", LOCOMOTION, 0x4000, {anim("JOG", 24)},
                      {brin(walk, 0, 8), marker("BROUT", 0), marker("BROUT", 12)}), jog);
    const uint16_t sprint = static_cast<uint16_t>(jog + 1);
    loop(BUILDER::seq("M_SPRINT", LOCOMOTION, 0x8, {anim("SPRINT", 16)},
                      {brin(jog, 0, 6), marker("BROUT", 0), marker("BROUT", 8)}), sprint);
    const uint16_t left = static_cast<uint16_t>(sprint + 1);
    loop(BUILDER::seq("M_SIDESTEPLEFT", LOCOMOTION, 0x4, {anim("SIDEL", 24)}, {brin(stand, 0, 6), marker("BROUT", 0)}), left);
    loop(BUILDER::seq("M_SIDESTEPRIGHT", LOCOMOTION, 0x4, {anim("SIDER", 24)}, {brin(stand, 0, 6), marker("BROUT", 0)}),
         static_cast<uint16_t>(left + 1));
    loop(BUILDER::seq("M_JOGBACK", LOCOMOTION, 0x4000, {anim("BACKPED", 24)}, {brin(stand, 0, 8), marker("BROUT", 0)}),
         static_cast<uint16_t>(left + 2));
    loop(BUILDER::seq("M_STAND_WBALL", LOCOMOTION, 0x21, {anim("STAND", 32)}, {marker("BROUT", 0)}),
         static_cast<uint16_t>(left + 3));
    loop(BUILDER::seq("G_STAND", LOCOMOTION, 0x11, {anim("GKSTAND", 32)}, {marker("BROUT", 0)}),
         static_cast<uint16_t>(left + 4));

    // Ball skills: the kick touches the ball at tick 10 (30 units ahead at
    // the foot, 2 up) and lets it go at 12; the receive traps it at 6.
    ANIMLISTSEQ kick = BUILDER::seq("DK1", BALL, 0, {anim("KICK", 24)},
                                    {{"CONTACT", 2, 10, {0, 12, 1}, {}}, marker("RELEASE", 12)});
    kick.next = stand, kick.nextTick = 0;
    b.add(kick);
    ANIMLISTSEQ mirrored = kick;
    mirrored.name = "DK1_M";
    mirrored.anims[0].flags = 1;
    b.add(mirrored);
    ANIMLISTSEQ trap = BUILDER::seq("TRAP_STAND", BALL, 0, {anim("RECEIVE", 16)}, {{"CONTACT", 2, 6, {0, 8, 1}, {}}});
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
        ANIMLISTSEQ s = BUILDER::seq(name, FALLS, 0, {anim("FALL", 24, 0, 4), anim("GETUP", 32, 20)},
                                     {marker("CRITICALREGION", 0)});
        s.next = stand;
        b.add(s);
    }
    // Pitch boundaries: a player caught by the net or thrown by a board goes
    // down and gets up; one who meets a post staggers back.  Their lengths
    // and last blends give the stun that goes with them.
    for (const char *name : {"HIT_NET5", "ADBOARD1"}) {
        ANIMLISTSEQ s = BUILDER::seq(name, FALLS, 0, {anim("FALL", 24, 0, 4), anim("GETUP", 32, 20, 6)});
        s.next = stand;
        b.add(s);
    }
    ANIMLISTSEQ post = BUILDER::seq("COLLIDE_JOG", FALLS, 0, {anim("BACKPED", 12, 0, 4)});
    post.next = stand;
    b.add(post);

    // The referee shouts as he signals, his hands open.
    for (const char *name : {"REF_FOULCALL", "REF_WHISTLEHALF", "REF_ADVANTAGE"}) {
        ANIMLISTSEQ s = BUILDER::seq(name, OFFICIALS, 0, {anim("REFSIG", 24)});
        s.next = stand;
        s.secondaries = {{"shout", 4, 2, 0, 8, 1.0f}, {"open", 5, 0, 0, 2, 1.0f}};
        b.add(s);
    }
    for (const char *name : {"LN_POINT_LT", "LN_SWITCH_HAND_POINT_RT", "LN_FLAG_UP_FROM_LT"}) {
        ANIMLISTSEQ s = BUILDER::seq(name, OFFICIALS, 0, {anim("LINESIG", 24)});
        s.next = stand;
        b.add(s);
    }

    // The dive meets the ball at 14, 30 units to the side and 20 up.
    ANIMLISTSEQ save = BUILDER::seq("KEEPER_SAVE_1_LEFT_SL", KEEPER, 0x10, {anim("GKDIVE", 32)},
                                    {{"CONTACT", 2, 14, {static_cast<uint32_t>(-256), 30, 20}, {}}});
    save.next = static_cast<uint16_t>(left + 4);
    b.add(save);

    // Throw-in: the ball in the right hand until 8, then in both up to the
    // release at 16.
    ANIMLISTSEQ thr = BUILDER::seq("KI_THROW_IN", SETPIECE, 0, {anim("THROWIN", 20)},
                                   {{"HOLDBALLR", 10, 0, {8, 0, 0}, {}}, {"HOLDBALLL", 10, 8, {16, 0, 0}, {}},
                                    marker("RELEASE", 16)});
    thr.next = stand;
    b.add(thr);
    addDribbles(b);
    return b.list;
}
