// The demo's goalkeeper sequences (see demokeeper.h).
#include "tools/lib/demokeeper.h"

#include <string>

#include "tools/lib/demoseq.h"

namespace {

// The saves and lead-ins of the built-in tables.
const char *const SAVES[] = {
    "KEEPER_NOCHANCE2_LEFT_SL", "KEEPER_NOCHANCE2_RIGHT_SR", "KEEPER_NOCHANCE3_LEFT_SL",
    "KEEPER_NOCHANCE3_RIGHT_SR", "KEEPER_NOCHANCE7_LEFT_SL", "KEEPER_NOCHANCE7_RIGHT_SR",
    "KEEPER_NOCHANCE4_LEFT_SL", "KEEPER_NOCHANCE4_RIGHT_SR", "KEEPER_NOCHANCE6_LEFT_SL",
    "KEEPER_NOCHANCE6_RIGHT_SR", "KEEPER_NOCHANCE1_LEFT_SL", "KEEPER_NOCHANCE1_RIGHT_SR",
    "KEEPER_DEFLECT_1_LEFT_SL", "KEEPER_DEFLECT_1_RIGHT_SR", "KEEPER_DEFLECT_25_LEFT_S",
    "KEEPER_DEFLECT_25_RIGHT_S", "KEEPER_SAVE_2_S", "KEEPER_SAVE_10_LEFT_SL", "KEEPER_SAVE_10_RIGHT_SR",
    "KEEPER_DEFLECT_13_LEFT_SL", "KEEPER_DEFLECT_13_RIGHT_SR", "KEEPER_DEFLECT_15_LEFT_SL",
    "KEEPER_DEFLECT_15_RIGHT_SR", "KEEPER_MISS1_LEFT_NOSCORE_SL", "KEEPER_MISS1_RIGHT_NOSCORE_SR",
    "KEEPER_SAVE_23_LEFT_SL", "KEEPER_SAVE_12_LEFT_LL", "KEEPER_MV_LL", "KEEPER_SAVE_12_RIGHT_RR", "KEEPER_MV_RR",
    "KEEPER_DEFLECT_14_LEFT_SL", "GOALIE_FREE_NOHANDS", "KEEPER_FREESAVE1_LEFT_L", "KEEPER_FREESAVE1_RIGHT_L",
    "KEEPER_FREESAVE2_LEFT_R", "KEEPER_FREESAVE2_RIGHT_R", "KEEPER_FREESAVE3_LEFT_B", "KEEPER_FREESAVE3_RIGHT_B",
    "KEEPER_FREESAVE5_LEFT_F", "KEEPER_FREESAVE5_RIGHT_F", "KEEPER_FREESAVE6_LEFT_L", "KEEPER_FREESAVE6_RIGHT_L",
    "KEEPER_FREESAVE7_LEFT_R", "KEEPER_FREESAVE7_RIGHT_R", "KEEPER_FREESAVE8_LEFT_B", "KEEPER_FREESAVE8_RIGHT_B",
    "KEEPER_FREESAVE9_LEFT_F", "KEEPER_FREESAVE9_RIGHT_F", "KEEPER_FREESAVE10_LEFT_L", "KEEPER_FREESAVE10_RIGHT_L",
    "KEEPER_FREESAVE11_LEFT_R", "KEEPER_FREESAVE11_RIGHT_R", "KEEPER_FREESAVE12_LEFT_B",
    "KEEPER_FREESAVE12_RIGHT_B", "KEEPER_FREESAVE13_LEFT_F", "KEEPER_FREESAVE13_RIGHT_F",
    "KEEPER_FREESAVE14_LEFT_L", "KEEPER_FREESAVE14_RIGHT_L", "KEEPER_FREESAVE15_LEFT_R",
    "KEEPER_FREESAVE15_RIGHT_R", "KEEPER_FREESAVE16_LEFT_B", "KEEPER_FREESAVE16_RIGHT_B",
    "KEEPER_FREESAVE18_LEFT_F", "KEEPER_FREESAVE18_RIGHT_F", "KEEPER_FREESAVE19_LEFT_L",
    "KEEPER_FREESAVE19_RIGHT_L", "KEEPER_FREESAVE20_LEFT_R", "KEEPER_FREESAVE20_RIGHT_R",
    "KEEPER_FREESAVE21_LEFT_B", "KEEPER_FREESAVE21_RIGHT_B", "KEEPER_FREESAVE22_LEFT_F",
    "KEEPER_FREESAVE22_RIGHT_F", "KEEPER_FREESAVE23_LEFT_L", "KEEPER_FREESAVE23_RIGHT_L",
    "KEEPER_FREESAVE25_LEFT_R", "KEEPER_FREESAVE25_RIGHT_R", "KEEPER_FREESAVE30", "KEEPER_FREESAVE31",
    "KEEPER_FREESAVEB_1_BACK", "KEEPER_FREESAVEB_1_LEFT", "KEEPER_FREESAVEB_1_RIGHT", "KEEPER_FREESAVEB_1_FWD",
    "KEEPER_FREESAVEB_2_BACK", "KEEPER_FREESAVEB_2_LEFT", "KEEPER_FREESAVEB_2_RIGHT", "KEEPER_FREESAVEB_2_FWD",
    "KEEPER_FREESAVEC_1_BACK", "KEEPER_FREESAVEC_1_LEFT", "KEEPER_FREESAVEC_1_RIGHT", "KEEPER_FREESAVEC_1_FWD",
    "KEEPER_FREESAVEC_2_BACK", "KEEPER_FREESAVEC_2_LEFT", "KEEPER_FREESAVEC_2_RIGHT", "KEEPER_FREESAVEC_2_FWD",
};

// The positions a save leaves him in, and how he gets up from each.
const char *const POSITIONS[] = {"STANDING", "ALLFOURS", "ON_LEFTSIDE", "ON_RIGHTSIDE"};
const char *const GETUPS[] = {"STAND",     "STAND_45R",   "STAND_45L", "STAND_90R", "STAND_90L",
                              "STAND_135R", "STAND_135L", "STAND_180", "STAND_RELAX", "UPSET",
                              "CELEB",     "CELEB_180"};

// The distribution: name, animation and release tick.
struct RELEASE {
    const char *name, *anim;
    int16_t release;
};
const RELEASE RELEASES[] = {
    {"KEEPER_TURN_LEFT_THROW_FWD", "THROWIN", 14},  {"KEEPER_TURN_RIGHT_THROW_FWD", "THROWIN", 14},
    {"KEEPER_THROW_FWD", "THROWIN", 12},            {"KEEPER_THROW_HIGH_NO_TRANSLATION", "THROWIN", 12},
    {"KEEPER_TURN_LEFT_THROW_LOW", "THROWIN", 12},  {"KEEPER_TURN_RIGHT_THROW_LOW", "THROWIN", 12},
    {"KEEPER_THROW_FWD_LOW", "THROWIN", 10},        {"KEEPER_THROW_FWD_NO_TRANSLATION", "THROWIN", 10},
    {"KEEPER_TURN_LEFT_ROLL_FWD", "THROWIN", 12},   {"KEEPER_TURN_RIGHT_ROLL_FWD", "THROWIN", 12},
    {"KEEPER_ROLL_FWD", "THROWIN", 10},             {"KEEPER_18_YRD_LINE_DROP_KICK", "KICK", 12},
    {"KEEPER_DROPKICK_FROM_RUN", "KICK", 12},       {"KEEPER_18_YRD_LINE_KICK_HARD", "KICK", 12},
    {"KEEPER_KICK_FROM_RUN", "KICK", 12},           {"KEEPER_KICK_AROUND_PLAYER", "KICK", 14},
};

ANIMLISTSEQ seq(std::string name, uint16_t type, const char *an, int16_t last, uint16_t next,
                std::vector<ANIMLISTTAG> tags) {
    return DEMOSEQ_seq(std::move(name), type, 0, {DEMOSEQ_anim(an, last)}, next, std::move(tags));
}

// A deflection's turn off the keeper's facing, toward the side of his dive.
constexpr int16_t PARRY_YAW = 300;

}  // namespace

void DEMOKEEPER_addKeeper(ANIMLIST &list, uint16_t stand) {
    // A save's ball leaves inside a cone a sixteenth of a turn wide, rising,
    // straight out from his hands; a deflection's cone points back past the
    // side he dives to (300 of 1024 off his facing), so that a parried shot
    // goes round his post for a corner rather than back in front of his
    // goal.  (Parried straight out, the ball was given a receiver and played
    // on: about 10 deflections a match gave under 2 corners in all.)
    for (const char *name : SAVES) {
        const std::string n = name;
        const bool parry = n.rfind("KEEPER_DEFLECT_", 0) == 0;
        const int16_t yaw = !parry                                    ? 0
                            : n.find("_LEFT") != std::string::npos  ? -PARRY_YAW
                            : n.find("_RIGHT") != std::string::npos ? PARRY_YAW
                                                                    : 0;
        list.seqs.push_back(seq(name, DEMOKEEPER_TYPE, "GKDIVE", 32, stand,
                                {{"CONTACT", 1, 14, {64, static_cast<uint32_t>(yaw), 32, 0, 0, 0}, {}}, {"CRITICALREGION", 0, 0, {}, {}}}));
    }
    for (const char *position : POSITIONS)
        for (const char *how : GETUPS)
            list.seqs.push_back(seq(std::string("GETUP_") + position + "_" + how, DEMOKEEPER_TYPE, "GETUP", 24, stand,
                                    {}));
    for (const RELEASE &r : RELEASES)
        list.seqs.push_back(seq(r.name, DEMOKEEPER_TYPE, r.anim, 24, stand, {{"RELEASE", 0, r.release, {}, {}}}));
    // The drop: the ball falls to his feet, 20 ahead, in 8 ticks.
    list.seqs.push_back(
        seq("JUGGLE_START_GOALIE", DEMOKEEPER_TYPE, "RECEIVE", 16, stand, {DEMOSEQ_touch(8, 0, 20, 0)}));
}

void DEMOKEEPER_addClearances(ANIMLIST &list, uint16_t stand) {
    // A sweep along the ground and a volley at chest height, both meeting
    // the ball 40 ahead after 8 ticks.
    list.seqs.push_back(seq("KEEPER_CLEAR_GROUND", DEMOKEEPER_CLEARANCETYPE, "KICK", 24, stand,
                            {DEMOSEQ_touch(8, 0, 40, 8), {"RELEASE", 0, 8, {}, {}}}));
    list.seqs.push_back(seq("KEEPER_CLEAR_VOLLEY", DEMOKEEPER_CLEARANCETYPE, "KICK", 24, stand,
                            {DEMOSEQ_touch(8, 0, 40, 90), {"RELEASE", 0, 8, {}, {}}}));
}
