// The demo's jostle, shield and deke sequences (see demoshield.h).
#include "tools/lib/demoshield.h"

#include <string>

#include "tools/lib/demoseq.h"

namespace {

enum { TACKLES = 7, DRIBBLE = 12 };
enum : uint32_t { JOG = 0x2, PAST = 16, KNOCKON = 32, TURNBACK = 64, NEVER = 0x80 };

uint16_t add(ANIMLIST &list, const std::string &name, uint16_t type, uint32_t flags, std::vector<ANIMLISTANIM> anims,
             uint16_t next, std::vector<ANIMLISTTAG> tags = {}) {
    list.seqs.push_back(DEMOSEQ_seq(name, type, flags, std::move(anims), next, std::move(tags)));
    return static_cast<uint16_t>(list.seqs.size() - 1);
}

// The touch at tick meets the first touch of source.
ANIMLISTTAG branch(int16_t tick, uint16_t source, uint32_t blend) {
    return {"TOUCH", 15, tick, {source, 0, blend, 0}, {}};
}
ANIMLISTTAG contact(int16_t tick) { return {"CONTACT", 2, tick, {0, 12, 1}, {}}; }

}  // namespace

void DEMOSHIELD_addTackles(ANIMLIST &list, uint16_t stand) {
    // The jostler's approach and shrug, and the break-up reactions by mass.
    for (const char *name : {"JOSTLE_JOG", "GENERIC_JOSTLE"})
        add(list, name, TACKLES, 0, {DEMOSEQ_anim("JOG", 24)}, stand);
    for (const char *name : {"G_JOSTLE_EVEN", "G_JOSTLE_OVER", "G_JOSTLE_UNDER"})
        add(list, name, TACKLES, 0, {DEMOSEQ_anim("BACKPED", 20)}, stand);
    // The dribbler's half of each win pair: he staggers off the ball.
    for (const char *name : {"JOSTLE_W_B_EVEN_2", "JOSTLE_W_B_OVER_2", "JOSTLE_W_B_UNDER_2"})
        add(list, name, TACKLES, 0, {DEMOSEQ_anim("TURNR90", 16)}, stand);
    // The shield contest: the shielder loses the ball at 10 to the defender
    // who came round behind him; the defender's part places him 40 behind
    // the shielder, facing the same way.
    const uint16_t shielder = static_cast<uint16_t>(list.seqs.size());
    add(list, "SHIELD_LOOSE_BALL", TACKLES, 0, {DEMOSEQ_anim("TURNL90", 16)}, stand,
        {DEMOSEQ_partner(0, 0, 0, static_cast<uint32_t>(shielder + 1)), contact(10)});
    add(list, "SHIELD_LOOSE_BALL_2", TACKLES, 0, {DEMOSEQ_anim("KICK", 24)}, stand,
        {DEMOSEQ_partner(40, 512, 0, 0xFFFF), contact(10)});
}

void DEMOSHIELD_addDribbles(ANIMLIST &list, uint16_t stand) {
    const uint16_t jog = DEMOSEQ_find(list, "DR_JOG");
    for (const char *name : {"DR_JOG", "DR_SPRINT"}) {
        const uint16_t i = DEMOSEQ_find(list, name);
        if (i != 0xFFFF) list.seqs[i].tags.push_back({"JOSTLE", 5, 4, {}, {}});
    }
    // The jostler comes away with the ball at his foot at tick 12.
    for (const char *name : {"JOSTLE_W_B_EVEN", "JOSTLE_W_B_OVER", "JOSTLE_W_B_UNDER"})
        add(list, name, DRIBBLE, 0, {DEMOSEQ_anim("JOG", 24)}, jog, {DEMOSEQ_touch(12, 0, 30)});
    // The wrong-footed defender's reactions: in front of the dribbler facing
    // him, then a little to his right; each slides into place by its hit.
    const uint16_t react = static_cast<uint16_t>(list.seqs.size());
    add(list, "DEKE_REACT_FRONT", DRIBBLE, 0, {DEMOSEQ_anim("BACKPED", 20)}, stand,
        {DEMOSEQ_partner(40, 0, 512, static_cast<uint32_t>(react + 1)), {"HIT", 0, 8, {}, {}}});
    add(list, "DEKE_REACT_SIDE", DRIBBLE, 0, {DEMOSEQ_anim("SIDER", 20)}, stand,
        {DEMOSEQ_partner(48, 64, 480, 0xFFFF), {"HIT", 0, 6, {}, {}}});
    // Dekes from the jog, touching the ball where the jog would: a knock-on
    // straight ahead, a quarter turn past the opponent either way and a
    // turn back.  The turns step round the ball as the dribble's own turns
    // do: a turn on the spot leaves the path to the coming touch with no
    // length, and the dribbler turns again and again where he stands.
    add(list, "DR_DEKE_KNOCK", DRIBBLE, JOG | KNOCKON, {DEMOSEQ_anim("JOG", 24)}, jog,
        {DEMOSEQ_touch(12, 0, 40), branch(12, jog, 4)});
    add(list, "DR_DEKE_LEFT", DRIBBLE, JOG | PAST, {DEMOSEQ_anim("DRTURNL", 16)}, jog,
        {DEMOSEQ_touch(8, -120, 24), branch(8, jog, 4), DEMOSEQ_partner(0, 0, 0, react)});
    add(list, "DR_DEKE_RIGHT", DRIBBLE, JOG | PAST, {DEMOSEQ_anim("DRTURNR", 16)}, jog,
        {DEMOSEQ_touch(8, 120, 24), branch(8, jog, 4), DEMOSEQ_partner(0, 0, 0, react)});
    add(list, "DR_DEKE_BACK", DRIBBLE, JOG | TURNBACK, {DEMOSEQ_anim("DRTURNR", 16), DEMOSEQ_anim("DRTURNR", 16, 16)},
        jog, {DEMOSEQ_touch(16, 256, 20), branch(16, jog, 4)});
    // The star moves: never chosen by the deke search, only by name.
    add(list, "DK2", DRIBBLE, JOG | PAST | NEVER, {DEMOSEQ_anim("DRTURNR", 16)}, jog,
        {DEMOSEQ_touch(8, 120, 24), branch(8, jog, 4), DEMOSEQ_partner(0, 0, 0, react)});
    add(list, "DK2_M", DRIBBLE, JOG | PAST | NEVER, {DEMOSEQ_anim("DRTURNR", 16, 0, 0, 1)}, jog,
        {DEMOSEQ_touch(8, -120, 24), branch(8, jog, 4), DEMOSEQ_partner(0, 0, 0, react)});
}
