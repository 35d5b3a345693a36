// The built-in save tables: the fall-backs, the saves by tick count to
// contact and the free saves.  Each entry is the contact geometry of its
// save animation at that tick count; lists are scanned in order and ties go
// to the earlier entry.
#include "cmn/src/ai/goalie/ggetsave.h"

#include "cmn/src/ai/goalie/goaliedata.h"

namespace {
// Minus one has every bit set, so a row marked ALL passes a test for any direction bit: -1 &
// GOALIEDIR_RIGHT, for example, gives 4. The rows listed by tick count name their bits one by one
// instead.
constexpr int32_t ALL = -1;
// One-letter names for the save types, 0 to 3 in this order, to keep the rows short. The height
// step in builtinTable tests the type as well, so changing a row's letter to M also stops it from
// being offered at further heights.
constexpr int32_t C = GOALIESAVE_CATCH, D = GOALIESAVE_DEFLECT, M = GOALIESAVE_MISS, N = GOALIESAVE_NOCHANCE;
}  // namespace

// Rows come in left and right pairs with the left one at the even index and its first number
// negative. The same four rows also stand in GOALIESAVE_noChance, there with the NOCHANCE3 pair
// ahead of the NOCHANCE2 pair, so a change to one of these animations has to be made in both
// arrays. Neither array is part of builtinTable, so their rows gain no further heights.
const GOALIESAVE GOALIESAVE_penaltyMiss[4] = {
    {-132, 111, 128, 0, 56, "KEEPER_NOCHANCE2_LEFT_SL", nullptr, ALL, N, 13, 64, "ALLFOURS"},
    {130, 108, 128, 0, 56, "KEEPER_NOCHANCE2_RIGHT_SR", nullptr, ALL, N, 13, 63, "ALLFOURS"},
    {-182, 136, 128, 0, 82, "KEEPER_NOCHANCE3_LEFT_SL", nullptr, ALL, N, 13, 45, "STANDING"},
    {181, 136, 128, 0, 82, "KEEPER_NOCHANCE3_RIGHT_SR", nullptr, ALL, N, 13, 45, "STANDING"},
};

// Seven left and right pairs, again with the left at the even index. The type letter decides what
// a row is, not its animation name: the last pair plays KEEPER_DEFLECT_1 yet carries N like the
// rest. The bound of 14 is fixed, so an extra row does not compile, while a removed one leaves a
// blank row at the end unless the bound is lowered with it.
const GOALIESAVE GOALIESAVE_noChance[14] = {
    {-226, 67, 128, 0, 116, "KEEPER_NOCHANCE7_LEFT_SL", nullptr, ALL, N, 13, 63, "ALLFOURS"},
    {224, 66, 128, 0, 116, "KEEPER_NOCHANCE7_RIGHT_SR", nullptr, ALL, N, 13, 63, "ALLFOURS"},
    {-216, 141, 128, 0, 69, "KEEPER_NOCHANCE4_LEFT_SL", nullptr, ALL, N, 13, 58, "ALLFOURS"},
    {215, 138, 128, 0, 72, "KEEPER_NOCHANCE4_RIGHT_SR", nullptr, ALL, N, 13, 58, "ALLFOURS"},
    {-128, 35, 128, 0, 104, "KEEPER_NOCHANCE6_LEFT_SL", nullptr, ALL, N, 13, 43, "ON_LEFTSIDE"},
    {128, 35, 128, 0, 104, "KEEPER_NOCHANCE6_RIGHT_SR", nullptr, ALL, N, 13, 43, "ON_RIGHTSIDE"},
    {-182, 136, 128, 0, 82, "KEEPER_NOCHANCE3_LEFT_SL", nullptr, ALL, N, 13, 45, "STANDING"},
    {181, 136, 128, 0, 82, "KEEPER_NOCHANCE3_RIGHT_SR", nullptr, ALL, N, 13, 45, "STANDING"},
    {-193, 137, 128, 0, 64, "KEEPER_NOCHANCE1_LEFT_SL", nullptr, ALL, N, 13, 99, "STANDING"},
    {192, 136, 128, 0, 64, "KEEPER_NOCHANCE1_RIGHT_SR", nullptr, ALL, N, 13, 98, "STANDING"},
    {-132, 111, 128, 0, 56, "KEEPER_NOCHANCE2_LEFT_SL", nullptr, ALL, N, 13, 64, "ALLFOURS"},
    {130, 108, 128, 0, 56, "KEEPER_NOCHANCE2_RIGHT_SR", nullptr, ALL, N, 13, 63, "ALLFOURS"},
    {-228, 77, 128, 0, 144, "KEEPER_DEFLECT_1_LEFT_SL", nullptr, ALL, N, 13, 46, "STANDING"},
    {228, 76, 128, 0, 144, "KEEPER_DEFLECT_1_RIGHT_SR", nullptr, ALL, N, 13, 45, "STANDING"},
};

// The shortest wait that has a list; 0, 1 and 2 ticks keep a null one. Both rows are deflections
// with mask 1, the standing bit alone, and they are not exact mirror images: their first numbers
// are 10 and -20. The lists for 3, 4 and 5 ticks stay as written, since the height step in
// builtinTable begins at 6.
const GOALIESAVE frames3[] = {
    {10, 16, 0, 1, 40, "KEEPER_DEFLECT_25_LEFT_S", nullptr, 1, D, 3, 30, "ON_LEFTSIDE"},
    {-20, 16, 0, 1, 40, "KEEPER_DEFLECT_25_RIGHT_S", nullptr, 1, D, 3, 30, "ON_RIGHTSIDE"},
};
// The side saves begin here. Mask 3 is GOALIEDIR_STANDING plus GOALIEDIR_LEFT (1 + 2), mask 5 is
// standing plus right (1 + 4), and KEEPER_SAVE_2_S has 1. The second number of a dive grows by 5
// with each tick: at f ticks it is 5f + 18 for SAVE_10 and DEFLECT_15, 5f + 24 for DEFLECT_13 and
// 5f + 30 for MISS1, here 38, 44 and 50. Each of these dives repeats its first two numbers as the
// third and fourth, so both pairs have to change together.
const GOALIESAVE frames4[] = {
    {0, 10, 0, 1, 40, "KEEPER_SAVE_2_S", nullptr, 1, C, 1, 20, "STANDING"},
    {-128, 38, -128, 38, 30, "KEEPER_SAVE_10_LEFT_SL", nullptr, 3, C, 2, 50, "ON_LEFTSIDE"},
    {128, 38, 128, 38, 30, "KEEPER_SAVE_10_RIGHT_SR", nullptr, 5, C, 2, 50, "ON_RIGHTSIDE"},
    {-100, 44, -100, 44, 110, "KEEPER_DEFLECT_13_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {100, 44, 100, 44, 110, "KEEPER_DEFLECT_13_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-128, 38, -128, 38, 20, "KEEPER_DEFLECT_15_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {128, 38, 128, 38, 20, "KEEPER_DEFLECT_15_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-140, 50, -140, 50, 50, "KEEPER_MISS1_LEFT_NOSCORE_SL", nullptr, 3, M, 4, 50, "ON_LEFTSIDE"},
    {140, 50, 140, 50, 50, "KEEPER_MISS1_RIGHT_NOSCORE_SR", nullptr, 5, M, 4, 50, "ON_RIGHTSIDE"},
};
// KEEPER_SAVE_23_LEFT_SL occurs in this list alone and has no right-hand partner. It stands in
// front, so it wins a tie with the rest. Its third and fourth numbers, -497 and 11, differ from
// its first two, unlike the dives below it, which keep to the rule of 5 a tick and stand at 43, 49
// and 55.
const GOALIESAVE frames5[] = {
    {-10, 17, -497, 11, 35, "KEEPER_SAVE_23_LEFT_SL", nullptr, 3, C, 2, 60, "STANDING"},
    {0, 10, 0, 1, 40, "KEEPER_SAVE_2_S", nullptr, 1, C, 1, 20, "STANDING"},
    {-128, 43, -128, 43, 30, "KEEPER_SAVE_10_LEFT_SL", nullptr, 3, C, 2, 50, "ON_LEFTSIDE"},
    {128, 43, 128, 43, 30, "KEEPER_SAVE_10_RIGHT_SR", nullptr, 5, C, 2, 50, "ON_RIGHTSIDE"},
    {-100, 49, -100, 49, 110, "KEEPER_DEFLECT_13_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {100, 49, 100, 49, 110, "KEEPER_DEFLECT_13_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-128, 43, -128, 43, 20, "KEEPER_DEFLECT_15_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {128, 43, 128, 43, 20, "KEEPER_DEFLECT_15_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-140, 55, -140, 55, 50, "KEEPER_MISS1_LEFT_NOSCORE_SL", nullptr, 3, M, 4, 50, "ON_LEFTSIDE"},
    {140, 55, 140, 55, 50, "KEEPER_MISS1_RIGHT_NOSCORE_SR", nullptr, 5, M, 4, 50, "ON_RIGHTSIDE"},
};
// The first list that builtinTable widens with further heights. Four of its nine rows qualify, the
// SAVE_10 pair at height 30 and the DEFLECT_15 pair at 20, and each gains seven copies, so 9 + 4
// times 7 = 37 rows result, at the very start of the pool. The second numbers of the dives are 48,
// 54 and 60.
const GOALIESAVE frames6[] = {
    {0, 10, 0, 1, 40, "KEEPER_SAVE_2_S", nullptr, 1, C, 1, 20, "STANDING"},
    {-128, 48, -128, 48, 30, "KEEPER_SAVE_10_LEFT_SL", nullptr, 3, C, 2, 50, "ON_LEFTSIDE"},
    {128, 48, 128, 48, 30, "KEEPER_SAVE_10_RIGHT_SR", nullptr, 5, C, 2, 50, "ON_RIGHTSIDE"},
    {-100, 54, -100, 54, 110, "KEEPER_DEFLECT_13_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {100, 54, 100, 54, 110, "KEEPER_DEFLECT_13_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-128, 48, -128, 48, 20, "KEEPER_DEFLECT_15_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {128, 48, 128, 48, 20, "KEEPER_DEFLECT_15_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-140, 60, -140, 60, 50, "KEEPER_MISS1_LEFT_NOSCORE_SL", nullptr, 3, M, 4, 50, "ON_LEFTSIDE"},
    {140, 60, 140, 60, 50, "KEEPER_MISS1_RIGHT_NOSCORE_SR", nullptr, 5, M, 4, 50, "ON_RIGHTSIDE"},
};
// The nine rows of 6 ticks with the dives one step on: 53 for SAVE_10 and DEFLECT_15, 59 for
// DEFLECT_13 and 65 for MISS1. The widened list again has 37 rows and starts at pool index 37,
// right behind the one for 6 ticks.
const GOALIESAVE frames7[] = {
    {0, 10, 0, 1, 40, "KEEPER_SAVE_2_S", nullptr, 1, C, 1, 20, "STANDING"},
    {-128, 53, -128, 53, 30, "KEEPER_SAVE_10_LEFT_SL", nullptr, 3, C, 2, 50, "ON_LEFTSIDE"},
    {128, 53, 128, 53, 30, "KEEPER_SAVE_10_RIGHT_SR", nullptr, 5, C, 2, 50, "ON_RIGHTSIDE"},
    {-100, 59, -100, 59, 110, "KEEPER_DEFLECT_13_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {100, 59, 100, 59, 110, "KEEPER_DEFLECT_13_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-128, 53, -128, 53, 20, "KEEPER_DEFLECT_15_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {128, 53, 128, 53, 20, "KEEPER_DEFLECT_15_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-140, 65, -140, 65, 50, "KEEPER_MISS1_LEFT_NOSCORE_SL", nullptr, 3, M, 4, 50, "ON_LEFTSIDE"},
    {140, 65, 140, 65, 50, "KEEPER_MISS1_RIGHT_NOSCORE_SR", nullptr, 5, M, 4, 50, "ON_RIGHTSIDE"},
};
// By the rule 5f + 18 the side catches stand at 40 + 18 = 58, with 64 for DEFLECT_13 and 70 for
// MISS1. KEEPER_SAVE_2_S takes no part in this growth: its row is the same from 4 ticks to 34.
const GOALIESAVE frames8[] = {
    {0, 10, 0, 1, 40, "KEEPER_SAVE_2_S", nullptr, 1, C, 1, 20, "STANDING"},
    {-128, 58, -128, 58, 30, "KEEPER_SAVE_10_LEFT_SL", nullptr, 3, C, 2, 50, "ON_LEFTSIDE"},
    {128, 58, 128, 58, 30, "KEEPER_SAVE_10_RIGHT_SR", nullptr, 5, C, 2, 50, "ON_RIGHTSIDE"},
    {-100, 64, -100, 64, 110, "KEEPER_DEFLECT_13_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {100, 64, 100, 64, 110, "KEEPER_DEFLECT_13_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-128, 58, -128, 58, 20, "KEEPER_DEFLECT_15_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {128, 58, 128, 58, 20, "KEEPER_DEFLECT_15_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-140, 70, -140, 70, 50, "KEEPER_MISS1_LEFT_NOSCORE_SL", nullptr, 3, M, 4, 50, "ON_LEFTSIDE"},
    {140, 70, 140, 70, 50, "KEEPER_MISS1_RIGHT_NOSCORE_SR", nullptr, 5, M, 4, 50, "ON_RIGHTSIDE"},
};
// The second numbers are 63, 69 and 75. MISS1 holds the last two places in each list from 4 to 34
// ticks, so on a tie a catch or a deflection comes before a miss; a new row belongs ahead of that
// pair to keep it so.
const GOALIESAVE frames9[] = {
    {0, 10, 0, 1, 40, "KEEPER_SAVE_2_S", nullptr, 1, C, 1, 20, "STANDING"},
    {-128, 63, -128, 63, 30, "KEEPER_SAVE_10_LEFT_SL", nullptr, 3, C, 2, 50, "ON_LEFTSIDE"},
    {128, 63, 128, 63, 30, "KEEPER_SAVE_10_RIGHT_SR", nullptr, 5, C, 2, 50, "ON_RIGHTSIDE"},
    {-100, 69, -100, 69, 110, "KEEPER_DEFLECT_13_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {100, 69, 100, 69, 110, "KEEPER_DEFLECT_13_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-128, 63, -128, 63, 20, "KEEPER_DEFLECT_15_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {128, 63, 128, 63, 20, "KEEPER_DEFLECT_15_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-140, 75, -140, 75, 50, "KEEPER_MISS1_LEFT_NOSCORE_SL", nullptr, 3, M, 4, 50, "ON_LEFTSIDE"},
    {140, 75, 140, 75, 50, "KEEPER_MISS1_RIGHT_NOSCORE_SR", nullptr, 5, M, 4, 50, "ON_RIGHTSIDE"},
};
// The second numbers are 68, 74 and 80. DEFLECT_15 has the same first four numbers as SAVE_10 and
// differs in contact height, 20 against 30. Once the further heights are added, both exist at 10,
// 45, 60 and so on, and the SAVE_10 copies come first because copies are made in row order, so
// there a tie goes to the catch.
const GOALIESAVE frames10[] = {
    {0, 10, 0, 1, 40, "KEEPER_SAVE_2_S", nullptr, 1, C, 1, 20, "STANDING"},
    {-128, 68, -128, 68, 30, "KEEPER_SAVE_10_LEFT_SL", nullptr, 3, C, 2, 50, "ON_LEFTSIDE"},
    {128, 68, 128, 68, 30, "KEEPER_SAVE_10_RIGHT_SR", nullptr, 5, C, 2, 50, "ON_RIGHTSIDE"},
    {-100, 74, -100, 74, 110, "KEEPER_DEFLECT_13_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {100, 74, 100, 74, 110, "KEEPER_DEFLECT_13_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-128, 68, -128, 68, 20, "KEEPER_DEFLECT_15_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {128, 68, 128, 68, 20, "KEEPER_DEFLECT_15_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-140, 80, -140, 80, 50, "KEEPER_MISS1_LEFT_NOSCORE_SL", nullptr, 3, M, 4, 50, "ON_LEFTSIDE"},
    {140, 80, 140, 80, 50, "KEEPER_MISS1_RIGHT_NOSCORE_SR", nullptr, 5, M, 4, 50, "ON_RIGHTSIDE"},
};
// The second numbers are 73, 79 and 85. This is the last list of nine rows. The six widened lists
// from 6 to 11 ticks take 6 times 37 = 222 places, so the one for 12 ticks starts at pool index
// 222.
const GOALIESAVE frames11[] = {
    {0, 10, 0, 1, 40, "KEEPER_SAVE_2_S", nullptr, 1, C, 1, 20, "STANDING"},
    {-128, 73, -128, 73, 30, "KEEPER_SAVE_10_LEFT_SL", nullptr, 3, C, 2, 50, "ON_LEFTSIDE"},
    {128, 73, 128, 73, 30, "KEEPER_SAVE_10_RIGHT_SR", nullptr, 5, C, 2, 50, "ON_RIGHTSIDE"},
    {-100, 79, -100, 79, 110, "KEEPER_DEFLECT_13_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {100, 79, 100, 79, 110, "KEEPER_DEFLECT_13_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-128, 73, -128, 73, 20, "KEEPER_DEFLECT_15_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {128, 73, 128, 73, 20, "KEEPER_DEFLECT_15_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-140, 85, -140, 85, 50, "KEEPER_MISS1_LEFT_NOSCORE_SL", nullptr, 3, M, 4, 50, "ON_LEFTSIDE"},
    {140, 85, 140, 85, 50, "KEEPER_MISS1_RIGHT_NOSCORE_SR", nullptr, 5, M, 4, 50, "ON_RIGHTSIDE"},
};
// The KEEPER_SAVE_12 pair joins here and stays up to 34 ticks. Its masks are 2 and 4, left or
// right without the standing bit, and its rows alone name a second sequence, KEEPER_MV_LL or
// KEEPER_MV_RR. Its numbers equal those of SAVE_10 and it stands behind that pair, so moving it
// ahead would change which of them wins a tie. Six rows now qualify for further heights, which
// makes 11 + 6 times 7 = 53.
const GOALIESAVE frames12[] = {
    {0, 10, 0, 1, 40, "KEEPER_SAVE_2_S", nullptr, 1, C, 1, 20, "STANDING"},
    {-128, 78, -128, 78, 30, "KEEPER_SAVE_10_LEFT_SL", nullptr, 3, C, 2, 50, "ON_LEFTSIDE"},
    {128, 78, 128, 78, 30, "KEEPER_SAVE_10_RIGHT_SR", nullptr, 5, C, 2, 50, "ON_RIGHTSIDE"},
    {-128, 78, -128, 78, 30, "KEEPER_SAVE_12_LEFT_LL", "KEEPER_MV_LL", 2, C, 2, 50, "ON_LEFTSIDE"},
    {128, 78, 128, 78, 30, "KEEPER_SAVE_12_RIGHT_RR", "KEEPER_MV_RR", 4, C, 2, 50, "ON_RIGHTSIDE"},
    {-100, 84, -100, 84, 110, "KEEPER_DEFLECT_13_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {100, 84, 100, 84, 110, "KEEPER_DEFLECT_13_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-128, 78, -128, 78, 20, "KEEPER_DEFLECT_15_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {128, 78, 128, 78, 20, "KEEPER_DEFLECT_15_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-140, 90, -140, 90, 50, "KEEPER_MISS1_LEFT_NOSCORE_SL", nullptr, 3, M, 4, 50, "ON_LEFTSIDE"},
    {140, 90, 140, 90, 50, "KEEPER_MISS1_RIGHT_NOSCORE_SR", nullptr, 5, M, 4, 50, "ON_RIGHTSIDE"},
};
// The second numbers are 83, 89 and 95. Masks 2 and 4 are the values GOALIEDATA_GetMoveDir gives
// in open play once one direction has been stored nine ticks running; until then it gives
// GOALIEDIR_STANDING, a bit the SAVE_12 rows lack and the SAVE_10 rows have.
const GOALIESAVE frames13[] = {
    {0, 10, 0, 1, 40, "KEEPER_SAVE_2_S", nullptr, 1, C, 1, 20, "STANDING"},
    {-128, 83, -128, 83, 30, "KEEPER_SAVE_10_LEFT_SL", nullptr, 3, C, 2, 50, "ON_LEFTSIDE"},
    {128, 83, 128, 83, 30, "KEEPER_SAVE_10_RIGHT_SR", nullptr, 5, C, 2, 50, "ON_RIGHTSIDE"},
    {-128, 83, -128, 83, 30, "KEEPER_SAVE_12_LEFT_LL", "KEEPER_MV_LL", 2, C, 2, 50, "ON_LEFTSIDE"},
    {128, 83, 128, 83, 30, "KEEPER_SAVE_12_RIGHT_RR", "KEEPER_MV_RR", 4, C, 2, 50, "ON_RIGHTSIDE"},
    {-100, 89, -100, 89, 110, "KEEPER_DEFLECT_13_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {100, 89, 100, 89, 110, "KEEPER_DEFLECT_13_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-128, 83, -128, 83, 20, "KEEPER_DEFLECT_15_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {128, 83, 128, 83, 20, "KEEPER_DEFLECT_15_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-140, 95, -140, 95, 50, "KEEPER_MISS1_LEFT_NOSCORE_SL", nullptr, 3, M, 4, 50, "ON_LEFTSIDE"},
    {140, 95, 140, 95, 50, "KEEPER_MISS1_RIGHT_NOSCORE_SR", nullptr, 5, M, 4, 50, "ON_RIGHTSIDE"},
};
// The second numbers are 88, 94 and 100. The size of the first number depends on the kind of dive
// and not on the tick count: 128 for SAVE_10, SAVE_12 and DEFLECT_15, 100 for DEFLECT_13 and 140
// for MISS1, the same from 12 ticks to 34.
const GOALIESAVE frames14[] = {
    {0, 10, 0, 1, 40, "KEEPER_SAVE_2_S", nullptr, 1, C, 1, 20, "STANDING"},
    {-128, 88, -128, 88, 30, "KEEPER_SAVE_10_LEFT_SL", nullptr, 3, C, 2, 50, "ON_LEFTSIDE"},
    {128, 88, 128, 88, 30, "KEEPER_SAVE_10_RIGHT_SR", nullptr, 5, C, 2, 50, "ON_RIGHTSIDE"},
    {-128, 88, -128, 88, 30, "KEEPER_SAVE_12_LEFT_LL", "KEEPER_MV_LL", 2, C, 2, 50, "ON_LEFTSIDE"},
    {128, 88, 128, 88, 30, "KEEPER_SAVE_12_RIGHT_RR", "KEEPER_MV_RR", 4, C, 2, 50, "ON_RIGHTSIDE"},
    {-100, 94, -100, 94, 110, "KEEPER_DEFLECT_13_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {100, 94, 100, 94, 110, "KEEPER_DEFLECT_13_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-128, 88, -128, 88, 20, "KEEPER_DEFLECT_15_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {128, 88, 128, 88, 20, "KEEPER_DEFLECT_15_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-140, 100, -140, 100, 50, "KEEPER_MISS1_LEFT_NOSCORE_SL", nullptr, 3, M, 4, 50, "ON_LEFTSIDE"},
    {140, 100, 140, 100, 50, "KEEPER_MISS1_RIGHT_NOSCORE_SR", nullptr, 5, M, 4, 50, "ON_RIGHTSIDE"},
};
// The second numbers are 93, 99 and 105. DEFLECT_13 gains no copies in builtinTable, although it
// is a side deflection: its contact height of 110 is neither 20 nor 30, the two heights the
// widening looks for.
const GOALIESAVE frames15[] = {
    {0, 10, 0, 1, 40, "KEEPER_SAVE_2_S", nullptr, 1, C, 1, 20, "STANDING"},
    {-128, 93, -128, 93, 30, "KEEPER_SAVE_10_LEFT_SL", nullptr, 3, C, 2, 50, "ON_LEFTSIDE"},
    {128, 93, 128, 93, 30, "KEEPER_SAVE_10_RIGHT_SR", nullptr, 5, C, 2, 50, "ON_RIGHTSIDE"},
    {-128, 93, -128, 93, 30, "KEEPER_SAVE_12_LEFT_LL", "KEEPER_MV_LL", 2, C, 2, 50, "ON_LEFTSIDE"},
    {128, 93, 128, 93, 30, "KEEPER_SAVE_12_RIGHT_RR", "KEEPER_MV_RR", 4, C, 2, 50, "ON_RIGHTSIDE"},
    {-100, 99, -100, 99, 110, "KEEPER_DEFLECT_13_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {100, 99, 100, 99, 110, "KEEPER_DEFLECT_13_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-128, 93, -128, 93, 20, "KEEPER_DEFLECT_15_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {128, 93, 128, 93, 20, "KEEPER_DEFLECT_15_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-140, 105, -140, 105, 50, "KEEPER_MISS1_LEFT_NOSCORE_SL", nullptr, 3, M, 4, 50, "ON_LEFTSIDE"},
    {140, 105, 140, 105, 50, "KEEPER_MISS1_RIGHT_NOSCORE_SR", nullptr, 5, M, 4, 50, "ON_RIGHTSIDE"},
};
// The second numbers are 98, 104 and 110. MISS1 stays single in the widened list for two reasons,
// its type M and its contact height of 50, and either one alone would keep it out.
const GOALIESAVE frames16[] = {
    {0, 10, 0, 1, 40, "KEEPER_SAVE_2_S", nullptr, 1, C, 1, 20, "STANDING"},
    {-128, 98, -128, 98, 30, "KEEPER_SAVE_10_LEFT_SL", nullptr, 3, C, 2, 50, "ON_LEFTSIDE"},
    {128, 98, 128, 98, 30, "KEEPER_SAVE_10_RIGHT_SR", nullptr, 5, C, 2, 50, "ON_RIGHTSIDE"},
    {-128, 98, -128, 98, 30, "KEEPER_SAVE_12_LEFT_LL", "KEEPER_MV_LL", 2, C, 2, 50, "ON_LEFTSIDE"},
    {128, 98, 128, 98, 30, "KEEPER_SAVE_12_RIGHT_RR", "KEEPER_MV_RR", 4, C, 2, 50, "ON_RIGHTSIDE"},
    {-100, 104, -100, 104, 110, "KEEPER_DEFLECT_13_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {100, 104, 100, 104, 110, "KEEPER_DEFLECT_13_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-128, 98, -128, 98, 20, "KEEPER_DEFLECT_15_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {128, 98, 128, 98, 20, "KEEPER_DEFLECT_15_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-140, 110, -140, 110, 50, "KEEPER_MISS1_LEFT_NOSCORE_SL", nullptr, 3, M, 4, 50, "ON_LEFTSIDE"},
    {140, 110, 140, 110, 50, "KEEPER_MISS1_RIGHT_NOSCORE_SR", nullptr, 5, M, 4, 50, "ON_RIGHTSIDE"},
};
// The second numbers are 103, 109 and 115. Each widened list from 12 to 19 ticks has 53 rows, so
// this one starts at pool index 222 + 5 times 53 = 487.
const GOALIESAVE frames17[] = {
    {0, 10, 0, 1, 40, "KEEPER_SAVE_2_S", nullptr, 1, C, 1, 20, "STANDING"},
    {-128, 103, -128, 103, 30, "KEEPER_SAVE_10_LEFT_SL", nullptr, 3, C, 2, 50, "ON_LEFTSIDE"},
    {128, 103, 128, 103, 30, "KEEPER_SAVE_10_RIGHT_SR", nullptr, 5, C, 2, 50, "ON_RIGHTSIDE"},
    {-128, 103, -128, 103, 30, "KEEPER_SAVE_12_LEFT_LL", "KEEPER_MV_LL", 2, C, 2, 50, "ON_LEFTSIDE"},
    {128, 103, 128, 103, 30, "KEEPER_SAVE_12_RIGHT_RR", "KEEPER_MV_RR", 4, C, 2, 50, "ON_RIGHTSIDE"},
    {-100, 109, -100, 109, 110, "KEEPER_DEFLECT_13_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {100, 109, 100, 109, 110, "KEEPER_DEFLECT_13_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-128, 103, -128, 103, 20, "KEEPER_DEFLECT_15_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {128, 103, 128, 103, 20, "KEEPER_DEFLECT_15_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-140, 115, -140, 115, 50, "KEEPER_MISS1_LEFT_NOSCORE_SL", nullptr, 3, M, 4, 50, "ON_LEFTSIDE"},
    {140, 115, 140, 115, 50, "KEEPER_MISS1_RIGHT_NOSCORE_SR", nullptr, 5, M, 4, 50, "ON_RIGHTSIDE"},
};
// The second numbers are 108, 114 and 120. The left and right rows of a pair mirror each other:
// the first and third numbers change sign, and mask 3 becomes 5, or 2 becomes 4. A change to one
// side alone would leave the keeper with unequal sides.
const GOALIESAVE frames18[] = {
    {0, 10, 0, 1, 40, "KEEPER_SAVE_2_S", nullptr, 1, C, 1, 20, "STANDING"},
    {-128, 108, -128, 108, 30, "KEEPER_SAVE_10_LEFT_SL", nullptr, 3, C, 2, 50, "ON_LEFTSIDE"},
    {128, 108, 128, 108, 30, "KEEPER_SAVE_10_RIGHT_SR", nullptr, 5, C, 2, 50, "ON_RIGHTSIDE"},
    {-128, 108, -128, 108, 30, "KEEPER_SAVE_12_LEFT_LL", "KEEPER_MV_LL", 2, C, 2, 50, "ON_LEFTSIDE"},
    {128, 108, 128, 108, 30, "KEEPER_SAVE_12_RIGHT_RR", "KEEPER_MV_RR", 4, C, 2, 50, "ON_RIGHTSIDE"},
    {-100, 114, -100, 114, 110, "KEEPER_DEFLECT_13_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {100, 114, 100, 114, 110, "KEEPER_DEFLECT_13_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-128, 108, -128, 108, 20, "KEEPER_DEFLECT_15_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {128, 108, 128, 108, 20, "KEEPER_DEFLECT_15_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-140, 120, -140, 120, 50, "KEEPER_MISS1_LEFT_NOSCORE_SL", nullptr, 3, M, 4, 50, "ON_LEFTSIDE"},
    {140, 120, 140, 120, 50, "KEEPER_MISS1_RIGHT_NOSCORE_SR", nullptr, 5, M, 4, 50, "ON_RIGHTSIDE"},
};
// The second numbers are 113, 119 and 125. Rows, order, types and masks are those of 12 to 18
// ticks, and only the second and fourth numbers move, so a change to anything else has to be
// repeated in each of these arrays to keep them alike.
const GOALIESAVE frames19[] = {
    {0, 10, 0, 1, 40, "KEEPER_SAVE_2_S", nullptr, 1, C, 1, 20, "STANDING"},
    {-128, 113, -128, 113, 30, "KEEPER_SAVE_10_LEFT_SL", nullptr, 3, C, 2, 50, "ON_LEFTSIDE"},
    {128, 113, 128, 113, 30, "KEEPER_SAVE_10_RIGHT_SR", nullptr, 5, C, 2, 50, "ON_RIGHTSIDE"},
    {-128, 113, -128, 113, 30, "KEEPER_SAVE_12_LEFT_LL", "KEEPER_MV_LL", 2, C, 2, 50, "ON_LEFTSIDE"},
    {128, 113, 128, 113, 30, "KEEPER_SAVE_12_RIGHT_RR", "KEEPER_MV_RR", 4, C, 2, 50, "ON_RIGHTSIDE"},
    {-100, 119, -100, 119, 110, "KEEPER_DEFLECT_13_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {100, 119, 100, 119, 110, "KEEPER_DEFLECT_13_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-128, 113, -128, 113, 20, "KEEPER_DEFLECT_15_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {128, 113, 128, 113, 20, "KEEPER_DEFLECT_15_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-140, 125, -140, 125, 50, "KEEPER_MISS1_LEFT_NOSCORE_SL", nullptr, 3, M, 4, 50, "ON_LEFTSIDE"},
    {140, 125, 140, 125, 50, "KEEPER_MISS1_RIGHT_NOSCORE_SR", nullptr, 5, M, 4, 50, "ON_RIGHTSIDE"},
};
// KEEPER_DEFLECT_14_LEFT_SL appears at 20 ticks alone, and on the left only. Its contact height of
// 65535 is neither 20 nor 30, so it is not copied to further heights, and its second number of 60
// lies outside the rule of 5 a tick, which gives the other dives 118, 124 and 130. With twelve
// rows the widened list has 12 + 42 = 54, one more than its neighbours.
const GOALIESAVE frames20[] = {
    {0, 10, 0, 1, 40, "KEEPER_SAVE_2_S", nullptr, 1, C, 1, 20, "STANDING"},
    {-128, 118, -128, 118, 30, "KEEPER_SAVE_10_LEFT_SL", nullptr, 3, C, 2, 50, "ON_LEFTSIDE"},
    {128, 118, 128, 118, 30, "KEEPER_SAVE_10_RIGHT_SR", nullptr, 5, C, 2, 50, "ON_RIGHTSIDE"},
    {-128, 118, -128, 118, 30, "KEEPER_SAVE_12_LEFT_LL", "KEEPER_MV_LL", 2, C, 2, 50, "ON_LEFTSIDE"},
    {128, 118, 128, 118, 30, "KEEPER_SAVE_12_RIGHT_RR", "KEEPER_MV_RR", 4, C, 2, 50, "ON_RIGHTSIDE"},
    {-100, 124, -100, 124, 110, "KEEPER_DEFLECT_13_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {100, 124, 100, 124, 110, "KEEPER_DEFLECT_13_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-128, 118, -128, 118, 20, "KEEPER_DEFLECT_15_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {128, 118, 128, 118, 20, "KEEPER_DEFLECT_15_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-90, 60, -90, 60, 65535, "KEEPER_DEFLECT_14_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {-140, 130, -140, 130, 50, "KEEPER_MISS1_LEFT_NOSCORE_SL", nullptr, 3, M, 4, 50, "ON_LEFTSIDE"},
    {140, 130, 140, 130, 50, "KEEPER_MISS1_RIGHT_NOSCORE_SR", nullptr, 5, M, 4, 50, "ON_RIGHTSIDE"},
};
// DEFLECT_14 is gone again and eleven rows remain, with second numbers of 123, 129 and 135.
// Because of the extra row at 20 ticks, the widened list starts at pool index 700 and not at 699.
const GOALIESAVE frames21[] = {
    {0, 10, 0, 1, 40, "KEEPER_SAVE_2_S", nullptr, 1, C, 1, 20, "STANDING"},
    {-128, 123, -128, 123, 30, "KEEPER_SAVE_10_LEFT_SL", nullptr, 3, C, 2, 50, "ON_LEFTSIDE"},
    {128, 123, 128, 123, 30, "KEEPER_SAVE_10_RIGHT_SR", nullptr, 5, C, 2, 50, "ON_RIGHTSIDE"},
    {-128, 123, -128, 123, 30, "KEEPER_SAVE_12_LEFT_LL", "KEEPER_MV_LL", 2, C, 2, 50, "ON_LEFTSIDE"},
    {128, 123, 128, 123, 30, "KEEPER_SAVE_12_RIGHT_RR", "KEEPER_MV_RR", 4, C, 2, 50, "ON_RIGHTSIDE"},
    {-100, 129, -100, 129, 110, "KEEPER_DEFLECT_13_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {100, 129, 100, 129, 110, "KEEPER_DEFLECT_13_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-128, 123, -128, 123, 20, "KEEPER_DEFLECT_15_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {128, 123, 128, 123, 20, "KEEPER_DEFLECT_15_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-140, 135, -140, 135, 50, "KEEPER_MISS1_LEFT_NOSCORE_SL", nullptr, 3, M, 4, 50, "ON_LEFTSIDE"},
    {140, 135, 140, 135, 50, "KEEPER_MISS1_RIGHT_NOSCORE_SR", nullptr, 5, M, 4, 50, "ON_RIGHTSIDE"},
};
// The second numbers are 128, 134 and 140. For SAVE_10, SAVE_12 and DEFLECT_15 the first and
// second numbers have the same size here by coincidence: the first is fixed at 128, while the
// second is 5 times 22 + 18 and moves on at the next tick.
const GOALIESAVE frames22[] = {
    {0, 10, 0, 1, 40, "KEEPER_SAVE_2_S", nullptr, 1, C, 1, 20, "STANDING"},
    {-128, 128, -128, 128, 30, "KEEPER_SAVE_10_LEFT_SL", nullptr, 3, C, 2, 50, "ON_LEFTSIDE"},
    {128, 128, 128, 128, 30, "KEEPER_SAVE_10_RIGHT_SR", nullptr, 5, C, 2, 50, "ON_RIGHTSIDE"},
    {-128, 128, -128, 128, 30, "KEEPER_SAVE_12_LEFT_LL", "KEEPER_MV_LL", 2, C, 2, 50, "ON_LEFTSIDE"},
    {128, 128, 128, 128, 30, "KEEPER_SAVE_12_RIGHT_RR", "KEEPER_MV_RR", 4, C, 2, 50, "ON_RIGHTSIDE"},
    {-100, 134, -100, 134, 110, "KEEPER_DEFLECT_13_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {100, 134, 100, 134, 110, "KEEPER_DEFLECT_13_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-128, 128, -128, 128, 20, "KEEPER_DEFLECT_15_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {128, 128, 128, 128, 20, "KEEPER_DEFLECT_15_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-140, 140, -140, 140, 50, "KEEPER_MISS1_LEFT_NOSCORE_SL", nullptr, 3, M, 4, 50, "ON_LEFTSIDE"},
    {140, 140, 140, 140, 50, "KEEPER_MISS1_RIGHT_NOSCORE_SR", nullptr, 5, M, 4, 50, "ON_RIGHTSIDE"},
};
// The second numbers are 133, 139 and 145. From 4 ticks through 24, DEFLECT_13 stands 6 above
// SAVE_10 and MISS1 stands 12 above it; the distances change at 25 ticks, when SAVE_10 stops
// growing.
const GOALIESAVE frames23[] = {
    {0, 10, 0, 1, 40, "KEEPER_SAVE_2_S", nullptr, 1, C, 1, 20, "STANDING"},
    {-128, 133, -128, 133, 30, "KEEPER_SAVE_10_LEFT_SL", nullptr, 3, C, 2, 50, "ON_LEFTSIDE"},
    {128, 133, 128, 133, 30, "KEEPER_SAVE_10_RIGHT_SR", nullptr, 5, C, 2, 50, "ON_RIGHTSIDE"},
    {-128, 133, -128, 133, 30, "KEEPER_SAVE_12_LEFT_LL", "KEEPER_MV_LL", 2, C, 2, 50, "ON_LEFTSIDE"},
    {128, 133, 128, 133, 30, "KEEPER_SAVE_12_RIGHT_RR", "KEEPER_MV_RR", 4, C, 2, 50, "ON_RIGHTSIDE"},
    {-100, 139, -100, 139, 110, "KEEPER_DEFLECT_13_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {100, 139, 100, 139, 110, "KEEPER_DEFLECT_13_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-128, 133, -128, 133, 20, "KEEPER_DEFLECT_15_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {128, 133, 128, 133, 20, "KEEPER_DEFLECT_15_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-140, 145, -140, 145, 50, "KEEPER_MISS1_LEFT_NOSCORE_SL", nullptr, 3, M, 4, 50, "ON_LEFTSIDE"},
    {140, 145, 140, 145, 50, "KEEPER_MISS1_RIGHT_NOSCORE_SR", nullptr, 5, M, 4, 50, "ON_RIGHTSIDE"},
};
// The second numbers are 138, 144 and 150. This is the last list in which all the side dives
// follow the rule of 5 a tick.
const GOALIESAVE frames24[] = {
    {0, 10, 0, 1, 40, "KEEPER_SAVE_2_S", nullptr, 1, C, 1, 20, "STANDING"},
    {-128, 138, -128, 138, 30, "KEEPER_SAVE_10_LEFT_SL", nullptr, 3, C, 2, 50, "ON_LEFTSIDE"},
    {128, 138, 128, 138, 30, "KEEPER_SAVE_10_RIGHT_SR", nullptr, 5, C, 2, 50, "ON_RIGHTSIDE"},
    {-128, 138, -128, 138, 30, "KEEPER_SAVE_12_LEFT_LL", "KEEPER_MV_LL", 2, C, 2, 50, "ON_LEFTSIDE"},
    {128, 138, 128, 138, 30, "KEEPER_SAVE_12_RIGHT_RR", "KEEPER_MV_RR", 4, C, 2, 50, "ON_RIGHTSIDE"},
    {-100, 144, -100, 144, 110, "KEEPER_DEFLECT_13_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {100, 144, 100, 144, 110, "KEEPER_DEFLECT_13_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-128, 138, -128, 138, 20, "KEEPER_DEFLECT_15_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {128, 138, 128, 138, 20, "KEEPER_DEFLECT_15_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-140, 150, -140, 150, 50, "KEEPER_MISS1_LEFT_NOSCORE_SL", nullptr, 3, M, 4, 50, "ON_LEFTSIDE"},
    {140, 150, 140, 150, 50, "KEEPER_MISS1_RIGHT_NOSCORE_SR", nullptr, 5, M, 4, 50, "ON_RIGHTSIDE"},
};
// The first limit sets in: 5 times 25 + 18 would be 143, but SAVE_10, SAVE_12 and DEFLECT_15 are
// held at 140. DEFLECT_13 and MISS1 still take their full step, to 149 and 155.
const GOALIESAVE frames25[] = {
    {0, 10, 0, 1, 40, "KEEPER_SAVE_2_S", nullptr, 1, C, 1, 20, "STANDING"},
    {-128, 140, -128, 140, 30, "KEEPER_SAVE_10_LEFT_SL", nullptr, 3, C, 2, 50, "ON_LEFTSIDE"},
    {128, 140, 128, 140, 30, "KEEPER_SAVE_10_RIGHT_SR", nullptr, 5, C, 2, 50, "ON_RIGHTSIDE"},
    {-128, 140, -128, 140, 30, "KEEPER_SAVE_12_LEFT_LL", "KEEPER_MV_LL", 2, C, 2, 50, "ON_LEFTSIDE"},
    {128, 140, 128, 140, 30, "KEEPER_SAVE_12_RIGHT_RR", "KEEPER_MV_RR", 4, C, 2, 50, "ON_RIGHTSIDE"},
    {-100, 149, -100, 149, 110, "KEEPER_DEFLECT_13_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {100, 149, 100, 149, 110, "KEEPER_DEFLECT_13_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-128, 140, -128, 140, 20, "KEEPER_DEFLECT_15_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {128, 140, 128, 140, 20, "KEEPER_DEFLECT_15_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-140, 155, -140, 155, 50, "KEEPER_MISS1_LEFT_NOSCORE_SL", nullptr, 3, M, 4, 50, "ON_LEFTSIDE"},
    {140, 155, 140, 155, 50, "KEEPER_MISS1_RIGHT_NOSCORE_SR", nullptr, 5, M, 4, 50, "ON_RIGHTSIDE"},
};
// DEFLECT_13 reaches its limit as well: 5 times 26 + 24 would be 154 and is held at 150. MISS1
// arrives by the rule at exactly 160, its final value. The arrays from here to 34 ticks hold the
// same eleven rows.
const GOALIESAVE frames26[] = {
    {0, 10, 0, 1, 40, "KEEPER_SAVE_2_S", nullptr, 1, C, 1, 20, "STANDING"},
    {-128, 140, -128, 140, 30, "KEEPER_SAVE_10_LEFT_SL", nullptr, 3, C, 2, 50, "ON_LEFTSIDE"},
    {128, 140, 128, 140, 30, "KEEPER_SAVE_10_RIGHT_SR", nullptr, 5, C, 2, 50, "ON_RIGHTSIDE"},
    {-128, 140, -128, 140, 30, "KEEPER_SAVE_12_LEFT_LL", "KEEPER_MV_LL", 2, C, 2, 50, "ON_LEFTSIDE"},
    {128, 140, 128, 140, 30, "KEEPER_SAVE_12_RIGHT_RR", "KEEPER_MV_RR", 4, C, 2, 50, "ON_RIGHTSIDE"},
    {-100, 150, -100, 150, 110, "KEEPER_DEFLECT_13_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {100, 150, 100, 150, 110, "KEEPER_DEFLECT_13_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-128, 140, -128, 140, 20, "KEEPER_DEFLECT_15_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {128, 140, 128, 140, 20, "KEEPER_DEFLECT_15_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-140, 160, -140, 160, 50, "KEEPER_MISS1_LEFT_NOSCORE_SL", nullptr, 3, M, 4, 50, "ON_LEFTSIDE"},
    {140, 160, 140, 160, 50, "KEEPER_MISS1_RIGHT_NOSCORE_SR", nullptr, 5, M, 4, 50, "ON_RIGHTSIDE"},
};
// All three limits apply from here on: MISS1 would come to 165 by the rule and stays at 160,
// beside 140 for the catches and DEFLECT_15 and 150 for DEFLECT_13.
const GOALIESAVE frames27[] = {
    {0, 10, 0, 1, 40, "KEEPER_SAVE_2_S", nullptr, 1, C, 1, 20, "STANDING"},
    {-128, 140, -128, 140, 30, "KEEPER_SAVE_10_LEFT_SL", nullptr, 3, C, 2, 50, "ON_LEFTSIDE"},
    {128, 140, 128, 140, 30, "KEEPER_SAVE_10_RIGHT_SR", nullptr, 5, C, 2, 50, "ON_RIGHTSIDE"},
    {-128, 140, -128, 140, 30, "KEEPER_SAVE_12_LEFT_LL", "KEEPER_MV_LL", 2, C, 2, 50, "ON_LEFTSIDE"},
    {128, 140, 128, 140, 30, "KEEPER_SAVE_12_RIGHT_RR", "KEEPER_MV_RR", 4, C, 2, 50, "ON_RIGHTSIDE"},
    {-100, 150, -100, 150, 110, "KEEPER_DEFLECT_13_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {100, 150, 100, 150, 110, "KEEPER_DEFLECT_13_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-128, 140, -128, 140, 20, "KEEPER_DEFLECT_15_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {128, 140, 128, 140, 20, "KEEPER_DEFLECT_15_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-140, 160, -140, 160, 50, "KEEPER_MISS1_LEFT_NOSCORE_SL", nullptr, 3, M, 4, 50, "ON_LEFTSIDE"},
    {140, 160, 140, 160, 50, "KEEPER_MISS1_RIGHT_NOSCORE_SR", nullptr, 5, M, 4, 50, "ON_RIGHTSIDE"},
};
// The rows equal those for 26 and 27 ticks. Each tick count has its own array even so, which means
// that an edit here reaches 28 ticks alone and the neighbours need the same edit to stay equal.
const GOALIESAVE frames28[] = {
    {0, 10, 0, 1, 40, "KEEPER_SAVE_2_S", nullptr, 1, C, 1, 20, "STANDING"},
    {-128, 140, -128, 140, 30, "KEEPER_SAVE_10_LEFT_SL", nullptr, 3, C, 2, 50, "ON_LEFTSIDE"},
    {128, 140, 128, 140, 30, "KEEPER_SAVE_10_RIGHT_SR", nullptr, 5, C, 2, 50, "ON_RIGHTSIDE"},
    {-128, 140, -128, 140, 30, "KEEPER_SAVE_12_LEFT_LL", "KEEPER_MV_LL", 2, C, 2, 50, "ON_LEFTSIDE"},
    {128, 140, 128, 140, 30, "KEEPER_SAVE_12_RIGHT_RR", "KEEPER_MV_RR", 4, C, 2, 50, "ON_RIGHTSIDE"},
    {-100, 150, -100, 150, 110, "KEEPER_DEFLECT_13_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {100, 150, 100, 150, 110, "KEEPER_DEFLECT_13_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-128, 140, -128, 140, 20, "KEEPER_DEFLECT_15_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {128, 140, 128, 140, 20, "KEEPER_DEFLECT_15_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-140, 160, -140, 160, 50, "KEEPER_MISS1_LEFT_NOSCORE_SL", nullptr, 3, M, 4, 50, "ON_LEFTSIDE"},
    {140, 160, 140, 160, 50, "KEEPER_MISS1_RIGHT_NOSCORE_SR", nullptr, 5, M, 4, 50, "ON_RIGHTSIDE"},
};
// The rows are those of 26 ticks. The widened list starts at pool index 1124, which is 912 for 25
// ticks plus four lists of 53.
const GOALIESAVE frames29[] = {
    {0, 10, 0, 1, 40, "KEEPER_SAVE_2_S", nullptr, 1, C, 1, 20, "STANDING"},
    {-128, 140, -128, 140, 30, "KEEPER_SAVE_10_LEFT_SL", nullptr, 3, C, 2, 50, "ON_LEFTSIDE"},
    {128, 140, 128, 140, 30, "KEEPER_SAVE_10_RIGHT_SR", nullptr, 5, C, 2, 50, "ON_RIGHTSIDE"},
    {-128, 140, -128, 140, 30, "KEEPER_SAVE_12_LEFT_LL", "KEEPER_MV_LL", 2, C, 2, 50, "ON_LEFTSIDE"},
    {128, 140, 128, 140, 30, "KEEPER_SAVE_12_RIGHT_RR", "KEEPER_MV_RR", 4, C, 2, 50, "ON_RIGHTSIDE"},
    {-100, 150, -100, 150, 110, "KEEPER_DEFLECT_13_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {100, 150, 100, 150, 110, "KEEPER_DEFLECT_13_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-128, 140, -128, 140, 20, "KEEPER_DEFLECT_15_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {128, 140, 128, 140, 20, "KEEPER_DEFLECT_15_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-140, 160, -140, 160, 50, "KEEPER_MISS1_LEFT_NOSCORE_SL", nullptr, 3, M, 4, 50, "ON_LEFTSIDE"},
    {140, 160, 140, 160, 50, "KEEPER_MISS1_RIGHT_NOSCORE_SR", nullptr, 5, M, 4, 50, "ON_RIGHTSIDE"},
};
// The rows are those of 26 ticks. The limits keep the order of the dives seen at shorter waits:
// 140 for SAVE_10, then 150 for DEFLECT_13, then 160 for MISS1.
const GOALIESAVE frames30[] = {
    {0, 10, 0, 1, 40, "KEEPER_SAVE_2_S", nullptr, 1, C, 1, 20, "STANDING"},
    {-128, 140, -128, 140, 30, "KEEPER_SAVE_10_LEFT_SL", nullptr, 3, C, 2, 50, "ON_LEFTSIDE"},
    {128, 140, 128, 140, 30, "KEEPER_SAVE_10_RIGHT_SR", nullptr, 5, C, 2, 50, "ON_RIGHTSIDE"},
    {-128, 140, -128, 140, 30, "KEEPER_SAVE_12_LEFT_LL", "KEEPER_MV_LL", 2, C, 2, 50, "ON_LEFTSIDE"},
    {128, 140, 128, 140, 30, "KEEPER_SAVE_12_RIGHT_RR", "KEEPER_MV_RR", 4, C, 2, 50, "ON_RIGHTSIDE"},
    {-100, 150, -100, 150, 110, "KEEPER_DEFLECT_13_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {100, 150, 100, 150, 110, "KEEPER_DEFLECT_13_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-128, 140, -128, 140, 20, "KEEPER_DEFLECT_15_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {128, 140, 128, 140, 20, "KEEPER_DEFLECT_15_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-140, 160, -140, 160, 50, "KEEPER_MISS1_LEFT_NOSCORE_SL", nullptr, 3, M, 4, 50, "ON_LEFTSIDE"},
    {140, 160, 140, 160, 50, "KEEPER_MISS1_RIGHT_NOSCORE_SR", nullptr, 5, M, 4, 50, "ON_RIGHTSIDE"},
};
// The rows are those of 26 ticks. A row added to a list like this one costs one place in the pool,
// or eight if it is a side catch or side deflection at height 20 or 30, as it then brings seven
// copies.
const GOALIESAVE frames31[] = {
    {0, 10, 0, 1, 40, "KEEPER_SAVE_2_S", nullptr, 1, C, 1, 20, "STANDING"},
    {-128, 140, -128, 140, 30, "KEEPER_SAVE_10_LEFT_SL", nullptr, 3, C, 2, 50, "ON_LEFTSIDE"},
    {128, 140, 128, 140, 30, "KEEPER_SAVE_10_RIGHT_SR", nullptr, 5, C, 2, 50, "ON_RIGHTSIDE"},
    {-128, 140, -128, 140, 30, "KEEPER_SAVE_12_LEFT_LL", "KEEPER_MV_LL", 2, C, 2, 50, "ON_LEFTSIDE"},
    {128, 140, 128, 140, 30, "KEEPER_SAVE_12_RIGHT_RR", "KEEPER_MV_RR", 4, C, 2, 50, "ON_RIGHTSIDE"},
    {-100, 150, -100, 150, 110, "KEEPER_DEFLECT_13_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {100, 150, 100, 150, 110, "KEEPER_DEFLECT_13_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-128, 140, -128, 140, 20, "KEEPER_DEFLECT_15_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {128, 140, 128, 140, 20, "KEEPER_DEFLECT_15_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-140, 160, -140, 160, 50, "KEEPER_MISS1_LEFT_NOSCORE_SL", nullptr, 3, M, 4, 50, "ON_LEFTSIDE"},
    {140, 160, 140, 160, 50, "KEEPER_MISS1_RIGHT_NOSCORE_SR", nullptr, 5, M, 4, 50, "ON_RIGHTSIDE"},
};
// The rows are those of 26 ticks. Equal arrays are still widened one by one, so 32 ticks gets 53
// rows of its own from pool index 1283 and shares none with 31.
const GOALIESAVE frames32[] = {
    {0, 10, 0, 1, 40, "KEEPER_SAVE_2_S", nullptr, 1, C, 1, 20, "STANDING"},
    {-128, 140, -128, 140, 30, "KEEPER_SAVE_10_LEFT_SL", nullptr, 3, C, 2, 50, "ON_LEFTSIDE"},
    {128, 140, 128, 140, 30, "KEEPER_SAVE_10_RIGHT_SR", nullptr, 5, C, 2, 50, "ON_RIGHTSIDE"},
    {-128, 140, -128, 140, 30, "KEEPER_SAVE_12_LEFT_LL", "KEEPER_MV_LL", 2, C, 2, 50, "ON_LEFTSIDE"},
    {128, 140, 128, 140, 30, "KEEPER_SAVE_12_RIGHT_RR", "KEEPER_MV_RR", 4, C, 2, 50, "ON_RIGHTSIDE"},
    {-100, 150, -100, 150, 110, "KEEPER_DEFLECT_13_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {100, 150, 100, 150, 110, "KEEPER_DEFLECT_13_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-128, 140, -128, 140, 20, "KEEPER_DEFLECT_15_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {128, 140, 128, 140, 20, "KEEPER_DEFLECT_15_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-140, 160, -140, 160, 50, "KEEPER_MISS1_LEFT_NOSCORE_SL", nullptr, 3, M, 4, 50, "ON_LEFTSIDE"},
    {140, 160, 140, 160, 50, "KEEPER_MISS1_RIGHT_NOSCORE_SR", nullptr, 5, M, 4, 50, "ON_RIGHTSIDE"},
};
// The rows are those of 26 ticks. This is the last array that serves a single tick count.
const GOALIESAVE frames33[] = {
    {0, 10, 0, 1, 40, "KEEPER_SAVE_2_S", nullptr, 1, C, 1, 20, "STANDING"},
    {-128, 140, -128, 140, 30, "KEEPER_SAVE_10_LEFT_SL", nullptr, 3, C, 2, 50, "ON_LEFTSIDE"},
    {128, 140, 128, 140, 30, "KEEPER_SAVE_10_RIGHT_SR", nullptr, 5, C, 2, 50, "ON_RIGHTSIDE"},
    {-128, 140, -128, 140, 30, "KEEPER_SAVE_12_LEFT_LL", "KEEPER_MV_LL", 2, C, 2, 50, "ON_LEFTSIDE"},
    {128, 140, 128, 140, 30, "KEEPER_SAVE_12_RIGHT_RR", "KEEPER_MV_RR", 4, C, 2, 50, "ON_RIGHTSIDE"},
    {-100, 150, -100, 150, 110, "KEEPER_DEFLECT_13_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {100, 150, 100, 150, 110, "KEEPER_DEFLECT_13_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-128, 140, -128, 140, 20, "KEEPER_DEFLECT_15_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {128, 140, 128, 140, 20, "KEEPER_DEFLECT_15_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-140, 160, -140, 160, 50, "KEEPER_MISS1_LEFT_NOSCORE_SL", nullptr, 3, M, 4, 50, "ON_LEFTSIDE"},
    {140, 160, 140, 160, 50, "KEEPER_MISS1_RIGHT_NOSCORE_SR", nullptr, 5, M, 4, 50, "ON_RIGHTSIDE"},
};
// Serves 34 ticks and, through the loop in builtinTable, the 25 later tick counts that have a
// list. An edit here therefore reaches 26 lists, and one more side dive at height 20 or 30 would
// add 26 times 8 = 208 rows to the pool.
const GOALIESAVE frames34[] = {
    {0, 10, 0, 1, 40, "KEEPER_SAVE_2_S", nullptr, 1, C, 1, 20, "STANDING"},
    {-128, 140, -128, 140, 30, "KEEPER_SAVE_10_LEFT_SL", nullptr, 3, C, 2, 50, "ON_LEFTSIDE"},
    {128, 140, 128, 140, 30, "KEEPER_SAVE_10_RIGHT_SR", nullptr, 5, C, 2, 50, "ON_RIGHTSIDE"},
    {-128, 140, -128, 140, 30, "KEEPER_SAVE_12_LEFT_LL", "KEEPER_MV_LL", 2, C, 2, 50, "ON_LEFTSIDE"},
    {128, 140, 128, 140, 30, "KEEPER_SAVE_12_RIGHT_RR", "KEEPER_MV_RR", 4, C, 2, 50, "ON_RIGHTSIDE"},
    {-100, 150, -100, 150, 110, "KEEPER_DEFLECT_13_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {100, 150, 100, 150, 110, "KEEPER_DEFLECT_13_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-128, 140, -128, 140, 20, "KEEPER_DEFLECT_15_LEFT_SL", nullptr, 3, D, 3, 45, "ON_LEFTSIDE"},
    {128, 140, 128, 140, 20, "KEEPER_DEFLECT_15_RIGHT_SR", nullptr, 5, D, 3, 45, "ON_RIGHTSIDE"},
    {-140, 160, -140, 160, 50, "KEEPER_MISS1_LEFT_NOSCORE_SL", nullptr, 3, M, 4, 50, "ON_LEFTSIDE"},
    {140, 160, 140, 160, 50, "KEEPER_MISS1_RIGHT_NOSCORE_SR", nullptr, 5, M, 4, 50, "ON_RIGHTSIDE"},
};
// The saves met after a long wait, from 35 ticks to contact on: the same
// dives as at 34 ticks, struck later (a keeper who sets himself before he
// goes), so a shot from distance that reaches him after a second or more
// still finds a save.  No lists at 55, 56, 61 and from 63 ticks on.
constexpr int32_t LAST_LIST = 62;
// Names the empty tick counts inside the late range, so that the loop in builtinTable passes over
// them and they keep a null list with a count of 0. Counts past LAST_LIST need no entry, as that
// loop ends there.
constexpr bool lateGap(int32_t f) { return f == 55 || f == 56 || f == 61; }

// Built once at program start by a lambda, in three steps: it hooks up the written lists, reuses
// the last one for the long waits, and then replaces each list from 6 ticks on with a longer copy
// in a static pool. As this happens during static initialisation, a static initialiser elsewhere
// that runs earlier would still find null lists and zero counts.
const GOALIESAVETABLE builtinTable = [] {
    // Clears the pointers and counts first. Null then stands for a tick count without a list,
    // which the widening loop below relies on to skip it.
    GOALIESAVETABLE t{};
    // The index is the number of ticks to contact. The pointer and the count have to name the same
    // array; the sizeof quotient gives its number of rows, 2 for frames3, and follows by itself
    // when a row is added.
    t.lists[3] = frames3;
    t.counts[3] = sizeof frames3 / sizeof frames3[0];
    t.lists[4] = frames4;
    t.counts[4] = sizeof frames4 / sizeof frames4[0];
    t.lists[5] = frames5;
    t.counts[5] = sizeof frames5 / sizeof frames5[0];
    // This pointer and those after it are provisional: the widening loop reads the written list
    // through them and then puts a pool list in their place.
    t.lists[6] = frames6;
    t.counts[6] = sizeof frames6 / sizeof frames6[0];
    t.lists[7] = frames7;
    t.counts[7] = sizeof frames7 / sizeof frames7[0];
    t.lists[8] = frames8;
    t.counts[8] = sizeof frames8 / sizeof frames8[0];
    t.lists[9] = frames9;
    t.counts[9] = sizeof frames9 / sizeof frames9[0];
    t.lists[10] = frames10;
    t.counts[10] = sizeof frames10 / sizeof frames10[0];
    t.lists[11] = frames11;
    t.counts[11] = sizeof frames11 / sizeof frames11[0];
    // From this list on there are eleven rows and not nine, and the quotient picks that up without
    // a number to maintain.
    t.lists[12] = frames12;
    t.counts[12] = sizeof frames12 / sizeof frames12[0];
    t.lists[13] = frames13;
    t.counts[13] = sizeof frames13 / sizeof frames13[0];
    t.lists[14] = frames14;
    t.counts[14] = sizeof frames14 / sizeof frames14[0];
    t.lists[15] = frames15;
    t.counts[15] = sizeof frames15 / sizeof frames15[0];
    t.lists[16] = frames16;
    t.counts[16] = sizeof frames16 / sizeof frames16[0];
    t.lists[17] = frames17;
    t.counts[17] = sizeof frames17 / sizeof frames17[0];
    t.lists[18] = frames18;
    t.counts[18] = sizeof frames18 / sizeof frames18[0];
    t.lists[19] = frames19;
    t.counts[19] = sizeof frames19 / sizeof frames19[0];
    t.lists[20] = frames20;
    t.counts[20] = sizeof frames20 / sizeof frames20[0];
    t.lists[21] = frames21;
    t.counts[21] = sizeof frames21 / sizeof frames21[0];
    t.lists[22] = frames22;
    t.counts[22] = sizeof frames22 / sizeof frames22[0];
    t.lists[23] = frames23;
    t.counts[23] = sizeof frames23 / sizeof frames23[0];
    t.lists[24] = frames24;
    t.counts[24] = sizeof frames24 / sizeof frames24[0];
    t.lists[25] = frames25;
    t.counts[25] = sizeof frames25 / sizeof frames25[0];
    t.lists[26] = frames26;
    t.counts[26] = sizeof frames26 / sizeof frames26[0];
    t.lists[27] = frames27;
    t.counts[27] = sizeof frames27 / sizeof frames27[0];
    t.lists[28] = frames28;
    t.counts[28] = sizeof frames28 / sizeof frames28[0];
    t.lists[29] = frames29;
    t.counts[29] = sizeof frames29 / sizeof frames29[0];
    t.lists[30] = frames30;
    t.counts[30] = sizeof frames30 / sizeof frames30[0];
    t.lists[31] = frames31;
    t.counts[31] = sizeof frames31 / sizeof frames31[0];
    t.lists[32] = frames32;
    t.counts[32] = sizeof frames32 / sizeof frames32[0];
    t.lists[33] = frames33;
    t.counts[33] = sizeof frames33 / sizeof frames33[0];
    t.lists[34] = frames34;
    t.counts[34] = sizeof frames34 / sizeof frames34[0];
    // At first all these tick counts share frames34 itself, and the widening loop later gives each
    // its own copy. The table's arrays have to reach index 62 for this loop.
    for (int32_t f = 35; f <= LAST_LIST; ++f) {
        if (lateGap(f)) continue;
        t.lists[f] = frames34;
        t.counts[f] = sizeof frames34 / sizeof frames34[0];
    }
    // The side dives at every height under the bar.  The choice takes an
    // entry only when its hands meet the ball within 8 units of its height,
    // and the lists above hold their side dives at 20 and 30 (and the high
    // deflection at 110) alone, so a shot arriving between about 40 and 100
    // high, most shots, found no save.  Each side catch and low deflection
    // of a list is also offered with the hands at the heights between, from
    // the ground to the crossbar, with the same reach and the same ending.
    constexpr int32_t HEIGHTS[] = {10, 45, 60, 75, 90, 100, 122};
    // The lists need 2767 rows: six of 37 for 6 to 11 ticks, one of 54 for 20 ticks and 47 of 53
    // for the others up to 62. That leaves 305 free. Count again before adding a row, a list or a
    // height: one more height alone adds 4 rows to each of the first six lists and 6 to each of
    // the other 48, 312 in all, which no longer fits.
    constexpr int32_t ROOM = 3072;  // the lists below with every height added
    // Static because the table keeps pointing into it after the lambda has returned; an ordinary
    // local array would be gone by then.
    static GOALIESAVE pool[ROOM];
    int32_t used = 0;
    // Waits under 6 ticks are left alone, so at 4 and 5 ticks SAVE_10 is offered only at height 30
    // and DEFLECT_15 only at 20.
    for (int32_t f = 6; f < GOALIESAVE_FRAMES; ++f) {
        // Passes over the tick counts without a list, which are 55, 56, 61 and those above 62, and
        // takes no pool space for them.
        if (!t.lists[f]) continue;
        // Each list starts where the one before it ended, so its rows lie side by side, as a
        // pointer with a count needs: 6 ticks takes places 0 to 36 and 7 ticks starts at 37.
        GOALIESAVE *list = pool + used;
        int32_t n = 0;
        // The written rows go in first and in their own order, so in a scan from the front they
        // win ties against the added heights. With the pool full the copy stops short, and the
        // list would then lose rows it was written with.
        for (int32_t k = 0; k < t.counts[f] && used + n < ROOM; ++k) list[n++] = t.lists[f][k];
        // Runs over the written list, still reached through t.lists[f], and not over the copy
        // being filled, so an added row is not itself taken as a source.
        for (int32_t k = 0; k < t.counts[f]; ++k) {
            const GOALIESAVE &e = t.lists[f][k];
            // Mask 1 is the standing bit alone, which takes out KEEPER_SAVE_2_S. Masks 2, 3, 4 and
            // 5 all count as side dives here, and so would ALL.
            const bool sideDive = e.type != GOALIESAVE_MISS && e.mask != 1;
            // With the lists as written, this leaves the SAVE_10, SAVE_12 and DEFLECT_15 rows. A
            // new side dive at any other height is kept but gains no copies.
            if (!sideDive || (e.contactHeight != 30 && e.contactHeight != 20)) continue;
            // With the 8 units given above, neighbouring heights overlap: 45 meets a ball up to
            // 53, and 60 meets one from 52 on. The written 20 and 30 fill the stretch between 10
            // and 45, and the space from 108 to 114 between 100 and 122 is where the DEFLECT_13
            // rows at 110 stand.
            for (int32_t h : HEIGHTS) {
                // Stops at the end of the pool, and the remaining heights of this and the later
                // rows are dropped without notice; only ROOM being large enough keeps the lists
                // complete.
                if (used + n == ROOM) break;
                list[n] = e;
                // The index is used before n moves on, so the height lands in the row copied one
                // line above, and the other fields stay as in the written row.
                list[n++].contactHeight = h;
            }
        }
        // The pointer and the count may change only now, since both loops above read the written
        // list through them.
        t.lists[f] = list;
        t.counts[f] = n;
        // Moves on by the rows really stored, 37 after the list for 6 ticks, so that the next list
        // does not overwrite this one.
        used += n;
    }
    // Hands back pointers and counts only; the rows themselves stay in the frames arrays and the
    // pool, both of which last as long as the program.
    return t;
}();

// Most rows are left and right pairs that differ only in the name and the sign of the first
// number, so edit both together. A name is no unique key: KEEPER_FREESAVE31 and the FREESAVE5 pair
// stand here twice, with 1 and then 65 as the sixth number after the name. The FREESAVEB and
// FREESAVEC rows come in fours, BACK, LEFT, RIGHT and FWD, not in pairs. GOALIEFREESAVE_COUNT has
// to match the 66 rows: a smaller bound does not compile, and a larger one leaves blank rows at
// the end.
const GOALIEFREESAVE builtinFreeSaves[GOALIEFREESAVE_COUNT] = {
    {"GOALIE_FREE_NOHANDS", 66, 10, 0, 0, 10, 0, 10, 5},
    {"KEEPER_FREESAVE1_LEFT_L", -49, 106, 0, 0, 0, 5, 29, 6},
    {"KEEPER_FREESAVE1_RIGHT_L", 49, 106, 0, 0, 0, 5, 29, 6},
    {"KEEPER_FREESAVE2_LEFT_R", -26, 74, 0, 1, 10, 1, 18, 6},
    {"KEEPER_FREESAVE2_RIGHT_R", 26, 74, 0, 1, 10, 1, 18, 6},
    {"KEEPER_FREESAVE3_LEFT_B", -29, 81, 0, 1, 15, 1, 21, 6},
    {"KEEPER_FREESAVE3_RIGHT_B", 29, 81, 0, 1, 15, 1, 21, 6},
    {"KEEPER_FREESAVE5_LEFT_F", -35, 95, 0, 1, 7, 1, 27, 6},
    {"KEEPER_FREESAVE5_RIGHT_F", 35, 95, 0, 1, 7, 1, 27, 6},
    {"KEEPER_FREESAVE5_LEFT_F", -35, 95, 0, 1, 7, 65, 27, 6},
    {"KEEPER_FREESAVE5_RIGHT_F", 35, 95, 0, 1, 7, 65, 27, 6},
    {"KEEPER_FREESAVE6_LEFT_L", -38, 102, 0, 1, 12, 1, 12, 6},
    {"KEEPER_FREESAVE6_RIGHT_L", 38, 102, 0, 1, 12, 1, 12, 6},
    {"KEEPER_FREESAVE7_LEFT_R", -41, 109, 0, 1, 17, 1, 15, 6},
    {"KEEPER_FREESAVE7_RIGHT_R", 41, 109, 0, 1, 17, 1, 15, 6},
    {"KEEPER_FREESAVE8_LEFT_B", -44, 66, 0, 1, 4, 1, 18, 6},
    {"KEEPER_FREESAVE8_RIGHT_B", 44, 66, 0, 1, 4, 1, 18, 6},
    {"KEEPER_FREESAVE9_LEFT_F", -47, 73, 0, 1, 9, 1, 21, 6},
    {"KEEPER_FREESAVE9_RIGHT_F", 47, 73, 0, 1, 9, 1, 21, 6},
    {"KEEPER_FREESAVE10_LEFT_L", -50, 80, 0, 1, 14, 1, 24, 6},
    {"KEEPER_FREESAVE10_RIGHT_L", 50, 80, 0, 1, 14, 1, 24, 6},
    {"KEEPER_FREESAVE11_LEFT_R", -53, 87, 0, 1, 1, 1, 27, 6},
    {"KEEPER_FREESAVE11_RIGHT_R", 53, 87, 0, 1, 1, 1, 27, 6},
    {"KEEPER_FREESAVE12_LEFT_B", -56, 94, 0, 1, 6, 1, 12, 6},
    {"KEEPER_FREESAVE12_RIGHT_B", 56, 94, 0, 1, 6, 1, 12, 6},
    {"KEEPER_FREESAVE13_LEFT_F", -59, 101, 0, 1, 11, 1, 15, 6},
    {"KEEPER_FREESAVE13_RIGHT_F", 59, 101, 0, 1, 11, 1, 15, 6},
    {"KEEPER_FREESAVE14_LEFT_L", -62, 108, 0, 1, 16, 1, 18, 6},
    {"KEEPER_FREESAVE14_RIGHT_L", 62, 108, 0, 1, 16, 1, 18, 6},
    {"KEEPER_FREESAVE15_LEFT_R", -65, 65, 0, 1, 3, 1, 21, 6},
    {"KEEPER_FREESAVE15_RIGHT_R", 65, 65, 0, 1, 3, 1, 21, 6},
    {"KEEPER_FREESAVE16_LEFT_B", -68, 72, 0, 1, 8, 1, 24, 6},
    {"KEEPER_FREESAVE16_RIGHT_B", 68, 72, 0, 1, 8, 1, 24, 6},
    {"KEEPER_FREESAVE18_LEFT_F", -74, 86, 0, 1, 0, 1, 12, 6},
    {"KEEPER_FREESAVE18_RIGHT_F", 74, 86, 0, 1, 0, 1, 12, 6},
    {"KEEPER_FREESAVE19_LEFT_L", -77, 93, 0, 1, 5, 1, 15, 6},
    {"KEEPER_FREESAVE19_RIGHT_L", 77, 93, 0, 1, 5, 1, 15, 6},
    {"KEEPER_FREESAVE20_LEFT_R", -80, 100, 0, 1, 10, 1, 18, 6},
    {"KEEPER_FREESAVE20_RIGHT_R", 80, 100, 0, 1, 10, 1, 18, 6},
    {"KEEPER_FREESAVE21_LEFT_B", -83, 107, 0, 1, 15, 1, 21, 6},
    {"KEEPER_FREESAVE21_RIGHT_B", 83, 107, 0, 1, 15, 1, 21, 6},
    {"KEEPER_FREESAVE22_LEFT_F", -86, 64, 0, 1, 2, 1, 24, 6},
    {"KEEPER_FREESAVE22_RIGHT_F", 86, 64, 0, 1, 2, 1, 24, 6},
    {"KEEPER_FREESAVE23_LEFT_L", -89, 71, 0, 1, 7, 1, 27, 6},
    {"KEEPER_FREESAVE23_RIGHT_L", 89, 71, 0, 1, 7, 1, 27, 6},
    {"KEEPER_FREESAVE25_LEFT_R", -95, 85, 0, 1, 17, 1, 15, 6},
    {"KEEPER_FREESAVE25_RIGHT_R", 95, 85, 0, 1, 17, 1, 15, 6},
    {"KEEPER_FREESAVE30", 0, 40, 0, 1, 8, 1, 14, 6},
    {"KEEPER_FREESAVE31", 0, 55, 0, 1, 4, 1, 16, 6},
    {"KEEPER_FREESAVE31", 0, 55, 0, 1, 4, 65, 16, 6},
    {"KEEPER_FREESAVEB_1_BACK", -22, 144, 0, 0, 134, 17, 35, 7},
    {"KEEPER_FREESAVEB_1_LEFT", -200, 130, -200, 150, 120, 17, 26, 7},
    {"KEEPER_FREESAVEB_1_RIGHT", 200, 130, 200, 150, 120, 17, 26, 7},
    {"KEEPER_FREESAVEB_1_FWD", 490, 130, 490, 150, 120, 17, 26, 7},
    {"KEEPER_FREESAVEB_2_BACK", -20, 150, -20, 150, 140, 17, 30, 7},
    {"KEEPER_FREESAVEB_2_LEFT", -200, 150, -200, 150, 140, 17, 30, 7},
    {"KEEPER_FREESAVEB_2_RIGHT", 200, 150, 200, 150, 140, 17, 30, 7},
    {"KEEPER_FREESAVEB_2_FWD", 490, 150, 490, 150, 140, 17, 30, 7},
    {"KEEPER_FREESAVEC_1_BACK", -20, 130, -20, 150, 50, 33, 26, 7},
    {"KEEPER_FREESAVEC_1_LEFT", -200, 130, -200, 150, 50, 33, 26, 7},
    {"KEEPER_FREESAVEC_1_RIGHT", 200, 130, 200, 150, 50, 33, 26, 7},
    {"KEEPER_FREESAVEC_1_FWD", 490, 130, 490, 150, 50, 33, 26, 7},
    {"KEEPER_FREESAVEC_2_BACK", -20, 150, -20, 150, 60, 33, 30, 7},
    {"KEEPER_FREESAVEC_2_LEFT", -200, 150, -200, 150, 60, 33, 30, 7},
    {"KEEPER_FREESAVEC_2_RIGHT", 200, 150, 200, 150, 60, 33, 30, 7},
    {"KEEPER_FREESAVEC_2_FWD", 496, 69, 480, 382, 146, 33, 29, 7},
};

// Points at the one table shared by all callers, which lasts as long as the program and is not to
// be freed. The same lists come back on each call.
const GOALIESAVETABLE *GOALIESAVE_builtinTable() { return &builtinTable; }
// Gives the address of the first row. The array has no end mark, so a caller's loop has to stop at
// GOALIEFREESAVE_COUNT.
const GOALIEFREESAVE *GOALIESAVE_builtinFreeSaves() { return builtinFreeSaves; }
