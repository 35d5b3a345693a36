// Sequence queries over analytic animations: timing codes, facing, root
// displacement with translation tags, ball moments, tag lookups, scoring,
// searches and the random pick.
#include <cmath>
#include <map>

#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mathematics/aimath.h"
#include "tests/cmn/anim/animfixture.h"

namespace {

// n keys two ticks apart: the root moves (dx, dz) and the facing df a key.
MOTIONANIM track(const char *name, int32_t n, int16_t dx, int16_t dz, int16_t df) {
    // The fixture's walk supplies a complete animation, and the loop then overwrites root, facing,
    // phase and flags, so nothing of the walk remains in the values the queries are checked
    // against.
    MOTIONANIM a = MOFIXTURE_walk(name, n, 0);
    for (int32_t i = 0; i < n; i++) {
        MOTIONFRAME &f = a.frames[static_cast<size_t>(i)];
        // With 11 keys the animation covers ticks 0 to 20. A step of 64 a key is 32 a tick, which
        // is one world unit, so distances in the tests equal tick counts.
        f.root[0] = static_cast<int16_t>(i * dx), f.root[2] = static_cast<int16_t>(i * dz);
        f.facing = static_cast<int16_t>(i * df), f.phase = 0, f.aiFlags = 0;
    }
    return a;
}

ANIMLISTTAG tag(const char *name, uint16_t kind, int16_t tick, std::vector<uint32_t> fields = {}) {
    return {name, kind, tick, std::move(fields), {}};
}

uint32_t u(int32_t v) { return static_cast<uint32_t>(v); }

class Queries : public SequenceTableTest {
protected:
    void SetUp() override {
        SequenceTableTest::SetUp();
        add(track("STRAIGHT", 11, 0, 64, 0));  // one world unit a tick along +z
        add(track("SIDE", 11, 64, 0, 0));      // along +x
        add(track("TURN", 11, 0, 0, 10));      // five facing units a tick
        MOTIONANIM keys = track("KEYS", 11, 0, 0, 0);
        // The hit lies before the contact on purpose; the ordered query has to pass over it, while
        // the single queries still report it.
        keys.contactTick = 6, keys.hitTick = 4, keys.releaseTick = 10;
        add(keys);
        MOTIONANIM late = track("LATE", 11, 0, 0, 0);
        late.hitTick = 2;
        add(late);
    }
    // Returns a pointer into the global table, so it is valid only until the next load or free.
    ANIMSEQUENCE *loadOne(ANIMLISTSEQ s) {
        ANIMLIST list;
        list.typeCount = 1;
        list.seqs = {std::move(s)};
        EXPECT_EQ(load(list), 1);
        return ANIMSEQUENCE_getSequence(0);
    }
};

TEST_F(Queries, TimeCodesLengthsAndAnimationAtTime) {
    ANIMLIST list;
    list.typeCount = 1;
    list.seqs = {ANIMFIXTURE_seq("A", 0, {ANIMFIXTURE_anim("STRAIGHT", 2, 20, 0, 4), ANIMFIXTURE_anim("TURN", 0, 10, 16, 2)},
                                 {tag("CONTACT", 0, 5), tag("RELEASE", 0, 8)}),
                 ANIMFIXTURE_seq("B", 0, {ANIMFIXTURE_anim("STRAIGHT", 0, 20)}, {tag("CONTACT", 0, 5), tag("HIT", 0, 7)}),
                 ANIMFIXTURE_seq("C", 0, {})};
    ASSERT_EQ(load(list), 1);
    const ANIMSEQUENCE *a = ANIMSEQUENCE_getSequence(0), *b = ANIMSEQUENCE_getSequence(1), *c = ANIMSEQUENCE_getSequence(2);
    // Codes -100 to -96 stand for moments: contact, release, hit, start and end. Without a hit,
    // -98 falls back to the contact, so a gives 5 and b gives 7. Other values pass through
    // unchanged, even -5. A moment that does not exist gives -1, but the end of the empty sequence
    // is 0.
    const struct {
        const ANIMSEQUENCE *seq;
        // The end is the sum of the usable lengths, each being last - first - blend: 20 - 2 - 4 =
        // 14 and 10 - 0 - 2 = 8, so 22. The second animation's offset of 16 plays no part in it;
        // 16 + 8 would give 24.
        int32_t code, tick;
    } cases[] = {{a, -100, 5}, {a, -99, 8}, {a, -98, 5}, {b, -98, 7}, {a, -97, 0}, {a, -96, 14 + 8},
                 {a, 12, 12}, {a, -5, -5}, {c, -96, 0}, {c, -99, -1}};
    for (const auto &k : cases) EXPECT_EQ(ANIMSEQUENCE_getSequenceTimeFromQuery(k.seq, k.code), k.tick) << k.code;
    // Here the offset does decide: the second animation takes over exactly at tick 16, and a tick
    // past the end still gives the last animation.
    for (auto [tick, index] : {std::pair{0, 0}, {2, 0}, {15, 0}, {16, 1}, {40, 1}}) EXPECT_EQ(ANIMSEQUENCE_getAnimationAtTime(a, tick), index) << tick;
}

TEST_F(Queries, RelativeFacingUsesUsableEndsOffsetsAndTheNextSequenceAtTheEnd) {
    // The blend of 4 cuts the first animation's usable end to tick 16, which is where the second
    // one starts.
    ANIMLISTSEQ s = ANIMFIXTURE_seq("T", 0, {ANIMFIXTURE_anim("TURN", 0, 20, 0, 4), ANIMFIXTURE_anim("TURN", 0, 20, 16)});
    s.anims[1].facing = 50;
    // The sequence follows itself, so the extra turn of 100 can be checked without a second
    // sequence.
    s.next = 0, s.nextFacing = 100;
    const ANIMSEQUENCE *seq = loadOne(s);
    // 20 - 4 for the first animation plus 20 for the second.
    ASSERT_EQ(ANIMSEQUENCE_getSequenceTime(seq), 36);
    const struct {
        // TURN makes five units a tick. At 30 the first animation has given its full 16 * 5 = 80,
        // the second (30 - 16) * 5 = 70, and its own facing adds 50, together 200. The next
        // sequence's 100 joins only when the end is reached, not a tick earlier. Mirroring negates
        // the whole sum, and 1024 is the answer when there is no valid time.
        int32_t t, mirrored, angle;
    } cases[] = {
        {0, 0, 0},
        {10, 0, 50},                 // first animation only
        {30, 0, 80 + 70 + 50},       // first to its usable end, second to 14
        {35, 0, 80 + 95 + 50},       // one tick before the end
        {36, 0, 80 + 100 + 50 + 100},  // at the end: the next sequence's turn too
        {36, 1, -(80 + 100 + 50 + 100)},
        {-100, 0, 1024},             // no contact: no valid time
    };
    for (const auto &c : cases) EXPECT_EQ(ANIMSEQUENCE_getSequenceRelFacingAngle(seq, c.t, c.mirrored), c.angle) << c.t;
    EXPECT_EQ(ANIMSEQUENCE_getAnimationFacingAngle(seq, 0, 10, 0), 50);
    EXPECT_EQ(ANIMSEQUENCE_getAnimationFacingAngle(seq, 0, 20, 0), 80);  // held at its usable end
    // A query on one animation counts only the turn in its keys: 20 * 5 = 100, negated by the
    // mirror, without the animation's own facing of 50.
    EXPECT_EQ(ANIMSEQUENCE_getAnimationFacingAngle(seq, 1, 20, 1), -100);
    EXPECT_EQ(ANIMSEQUENCE_getAnimationFacingAngle(seq, 0, -1, 0), 1024);
    EXPECT_EQ(ANIMSEQUENCE_getAnimationRelFacingAngle(seq, 1, -97, 0), 0);
    // Time counts from the start of the animation itself, so 6 ticks give 30 although this
    // animation begins at 16 in the sequence.
    EXPECT_EQ(ANIMSEQUENCE_getAnimationRelFacingAngleFromSeqID(0, 1, 6, 0), 30);
}

TEST_F(Queries, MovementAngleFollowsTheRootElseTheFacing) {
    ANIMLIST list;
    list.typeCount = 1;
    for (const char *n : {"STRAIGHT", "SIDE", "TURN"}) list.seqs.push_back(ANIMFIXTURE_seq(n, 0, {ANIMFIXTURE_anim(n, 0, 20)}));
    ASSERT_EQ(load(list), 1);
    EXPECT_EQ(ANIMSEQUENCE_getAnimationMovementAngle(ANIMSEQUENCE_getSequence(0), 0, 0, 0, 0x10000), 0);
    // A full turn is 1024 units, so motion along +x is a quarter turn, 256, and its mirror image
    // is -256.
    EXPECT_EQ(ANIMSEQUENCE_getAnimationMovementAngle(ANIMSEQUENCE_getSequence(1), 0, 4, 0, 0x10000), 256);
    EXPECT_EQ(ANIMSEQUENCE_getAnimationMovementAngle(ANIMSEQUENCE_getSequence(1), 0, 4, 1, 0x10000), -256);
    // TURN stays in one place, so there is no direction of travel, and the facing at tick 6 is
    // used instead: 6 * 5 = 30.
    EXPECT_EQ(ANIMSEQUENCE_getAnimationMovementAngle(ANIMSEQUENCE_getSequence(2), 0, 6, 0, 0x10000), 30);
    EXPECT_EQ(ANIMSEQUENCE_getAnimationMovementAngle(ANIMSEQUENCE_getSequence(2), 0, -1, 0, 0x10000), 1024);
}

TEST_F(Queries, DisplacementAddsTheTranslationTags) {
    ANIMLIST list;
    list.typeCount = 1;
    ANIMLISTSEQ plain = ANIMFIXTURE_seq("P", 0, {ANIMFIXTURE_anim("STRAIGHT", 0, 20)});
    ANIMLISTSEQ turned = plain;
    turned.anims[0].facing = 256;
    ANIMLISTSEQ shifted = plain;
    // The tag runs for 10 ticks from tick 0 and shifts the body 10 units along x by its end. The
    // shift is 16.16 fixed point, hence 10 << 16.
    shifted.tags = {tag("TRANSLATE", 10, 0, {10, u(10 << 16), 0})};
    list.seqs = {plain, turned, shifted};
    ASSERT_EQ(load(list), 1);
    const struct {
        // zScale is 16.16 too: 0x8000 halves the forward motion, so 20 ticks cover only 10 units.
        // The ticks themselves are not scaled.
        int32_t id, from, to, mirrored, zScale, ticks;
        // For the shifted sequence the root goes 20 ahead and the tag 10 sideways, so the distance
        // is sqrt(400 + 100). Starting at tick 5 leaves 15 ahead and the remaining half of the
        // tag, 5 sideways. From 25 to 30 both times lie past the end, so ticks and distance are 0.
        // Dividing by 2 pi turns the expected angle into turns.
        float dist, turns;
    } cases[] = {
        {0, 0, 20, 0, 0x10000, 20, 20.0f, 0.0f},
        {0, 5, 15, 0, 0x10000, 10, 10.0f, 0.0f},
        {0, -97, -96, 0, 0x8000, 20, 10.0f, 0.0f},
        {1, 0, 20, 0, 0x10000, 20, 20.0f, 0.25f},
        {1, 0, 20, 1, 0x10000, 20, 20.0f, -0.25f},
        {2, 0, 20, 0, 0x10000, 20, std::sqrt(500.0f), std::atan2(10.0f, 20.0f) / 6.2831855f},
        {2, 0, 20, 1, 0x10000, 20, std::sqrt(500.0f), -std::atan2(10.0f, 20.0f) / 6.2831855f},
        {2, 5, 20, 0, 0x10000, 15, std::sqrt(15.0f * 15 + 25.0f), std::atan2(5.0f, 15.0f) / 6.2831855f},
        {0, 25, 30, 0, 0x10000, 0, 0.0f, 0.0f},
    };
    for (const auto &c : cases) {
        // Started at -1 so that an output the call fails to write shows up even where 0 is
        // expected.
        float dist = -1, turns = -1;
        EXPECT_EQ(ANIMSEQUENCE_getSequenceTimeDistAngleFromSeqID(c.id, c.from, c.to, 0, 0, c.mirrored, c.zScale, &dist, &turns),
                  c.ticks)
            << c.id << " " << c.from;
        EXPECT_NEAR(dist, c.dist, 1e-3) << c.id << " " << c.from;
        EXPECT_NEAR(turns, c.turns, 1e-4) << c.id << " " << c.from;
    }
    int32_t d, a;
    ANIMSEQUENCE_floatToIntDistAngle(&d, &a, 22.9f, 0.7f);
    EXPECT_EQ(d, 22);
    // 0.7 of a turn is 716.8 units, cut to 716. That is more than half a turn, so it is brought
    // into the signed range as -308. The distance is cut as well, not rounded.
    EXPECT_EQ(a, 716 - 1024);

    const ANIMSEQUENCE *s = ANIMSEQUENCE_getSequence(2);
    int32_t x = 1, z = 1;
    // No translation tag and no sequence both return 0, so a caller can tell that there is nothing
    // to add.
    EXPECT_EQ(ANIMSEQUENCE_getTranslationTagOffsetDelta(ANIMSEQUENCE_getSequence(0), 0, 10, 0, 0, &x, &z), 0);
    EXPECT_EQ(ANIMSEQUENCE_getTranslationTagOffsetDelta(nullptr, 0, 10, 0, 0, &x, &z), 0);
    // The tag is at 10 units by tick 20 and at 5 by tick 5, so the difference is 5, and mirroring
    // turns it to the other side.
    EXPECT_EQ(ANIMSEQUENCE_getTranslationTagOffsetDelta(s, 0, 20, 5, 1, &x, &z), 1);
    EXPECT_EQ(x, -(5 << 16));
    EXPECT_EQ(z, 0);
    // The second argument is a facing: a body turned by 256, a quarter turn, carries the tag's +x
    // shift along -z in the world.
    EXPECT_EQ(ANIMSEQUENCE_getTranslationTagOffsetDelta(s, 256, 10, 0, 0, &x, &z), 1);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(z, -(10 << 16));
    const ANIMSEQUENCE_TAG *t = s->tags[0];
    // The value grows evenly over the 10 ticks, so tick 4 gives 4 units. It is held at 0 before
    // the tag starts and at the full 10 after it ends, because a finished tag keeps its shift.
    for (auto [tick, a10] : {std::pair{-1, 0}, {0, 0}, {4, 4 << 16}, {10, 10 << 16}, {99, 10 << 16}}) {
        int32_t A = -1, B = -1;
        getScaledTimeRange2IntsData(t, tick, &A, &B);
        EXPECT_EQ(A, a10) << tick;
        EXPECT_EQ(B, 0) << tick;
    }
}

TEST_F(Queries, NextMoveBranchFollowsTheChainAndTurnsWithIt) {
    ANIMLIST list;
    list.typeCount = 2;
    ANIMLISTSEQ a = ANIMFIXTURE_seq("A", 1, {ANIMFIXTURE_anim("STRAIGHT", 0, 20)});
    a.next = 2, a.nextTick = 0, a.nextFacing = 256;  // into B turned a quarter to the right
    ANIMLISTSEQ b = ANIMFIXTURE_seq("B", 1, {ANIMFIXTURE_anim("STRAIGHT", 0, 20)}, {tag("BROUT", 0, 10)});
    // The ids used below follow this order, C to E as 0 to 4. C has a branch point but is of type
    // 0, which shows that the type is checked and not just the tag.
    list.seqs = {ANIMFIXTURE_seq("C", 0, {ANIMFIXTURE_anim("STRAIGHT", 0, 20)}, {tag("BROUT", 0, 10)}), a, b,
                 ANIMFIXTURE_seq("D", 1, {ANIMFIXTURE_anim("STRAIGHT", 0, 20)}),
                 ANIMFIXTURE_seq("E", 1, {ANIMFIXTURE_anim("STRAIGHT", 0, 20)}, {tag("BROUT", 0, 15), tag("BROUT", 0, 6)})};
    ASSERT_EQ(load(list), 1);
    const struct {
        // From tick 5 of A there are 15 ticks to its end and 10 more to the point in B: 25 ticks.
        // The path is 15 ahead and 10 to the side, so the distance is sqrt(325), cut to 18, and
        // the angle 33.7 degrees, or 95 of 1024 units. E lists its points out of order, 15 before
        // 6, yet from tick 6 the nearer one is found.
        int32_t id, from, ticks, dist, angle, facing, seq, tick;
    } cases[] = {
        {1, 5, 25, 18, 95, 256, 2, 10},  // 15 ahead, then 10 to the right: atan2(10, 15)
        {4, 7, 8, 8, 0, 0, 4, 15},
        {4, 6, 0, 0, 0, 0, 4, 6},  // a point on the tick itself counts
        {3, 0, -1, 0, 0, 0, -1, -1},  // no point and no next sequence
        {0, 0, -1, 0, 0, 0, -1, -1},  // not a locomotion sequence
    };
    for (const auto &c : cases) {
        int32_t dist = 0, angle = 0, facing = 0, tick = -1;
        const ANIMSEQUENCE *seq = nullptr;
        EXPECT_EQ(ANIMSEQUENCE_getTimeDistAngleFaceAtNextMoveBranch(ANIMSEQUENCE_getSequence(c.id), c.from, 0x10000, &dist,
                                                                    &angle, &facing, &seq, &tick),
                  c.ticks)
            << c.id << " " << c.from;
        // A result of -1 means that no branch was found, so there are no output values to compare.
        if (c.ticks < 0) continue;
        EXPECT_EQ(dist, c.dist) << c.id;
        EXPECT_EQ(angle, c.angle) << c.id;
        EXPECT_EQ(facing, c.facing) << c.id;
        EXPECT_EQ(seq, ANIMSEQUENCE_getSequence(c.seq)) << c.id;
        EXPECT_EQ(tick, c.tick) << c.id;
    }
}

TEST_F(Queries, BallMomentsFromKeysKeepTheirOrder) {
    const ANIMSEQUENCE *s =
        loadOne(ANIMFIXTURE_seq("K", 0, {ANIMFIXTURE_anim("KEYS", 0, 20), ANIMFIXTURE_anim("LATE", 0, 20, 20)}));
    int32_t contact, hit, release;
    // The three moments are found in order, each later than the one before. The contact is 6,
    // which rules out the hit at 4 and leaves 22, and that in turn rules out the release at 10, so
    // the release is -1.
    ANIMSEQUENCE_getContactHitReleaseTimes(s, &contact, &hit, &release);
    EXPECT_EQ(contact, 6);
    EXPECT_EQ(hit, 22);       // the first animation's hit comes before the contact
    EXPECT_EQ(release, -1);   // and its release before that hit
    // The single queries do not look at the order, so the same sequence gives a hit of 4 and a
    // release of 10 here. The two kinds of query cannot be mixed.
    EXPECT_EQ(ANIMSEQUENCE_getHitTime(s), 4);
    EXPECT_EQ(ANIMSEQUENCE_getBallReleaseTimeFromSeqID(0), 10);
    EXPECT_EQ(ANIMSEQUENCE_getBallContactTimeFromSeqID(0), 6);
}

TEST_F(Queries, BallPositionFromAContactTagAndTheHeightBeforeTheFirstAnimation) {
    // The ball 10 units ahead of a body standing still, at height 20.
    ANIMLISTSEQ s = ANIMFIXTURE_seq("C", 0, {ANIMFIXTURE_anim("TURN", 0, 20, 4)}, {tag("CONTACT", 2, 4, {0, 10, 20})});
    const ANIMSEQUENCE *seq = loadOne(s);
    int32_t p[3];
    ANIMSEQUENCE_getBallPosition(p, seq, 4, 0);
    EXPECT_EQ(p[0], 0);
    // The tag's height 20 less 8, as with contactHeight.
    EXPECT_EQ(p[1], 12);
    EXPECT_EQ(p[2], 10);
    EXPECT_EQ(ANIMSEQUENCE_getBallHeight(seq, -100, 0), 12);
    EXPECT_EQ(ANIMSEQUENCE_getBallHeightFromSeqID(0, 1, 0), -8);  // before the start: the first animation's track
    // The last argument changes the answer at the same tick from -8 to 0.
    EXPECT_EQ(ANIMSEQUENCE_getBallHeight(seq, 1, 1), 0);
    // With no valid time the height is -1 but the position is all zeros, so only the height shows
    // that the query failed.
    EXPECT_EQ(ANIMSEQUENCE_getBallHeight(seq, -5, 0), -1);
    ANIMSEQUENCE_getBallPosition(p, seq, -5, 0);
    EXPECT_EQ((std::vector<int32_t>{p[0], p[1], p[2]}), (std::vector<int32_t>{0, 0, 0}));
}

TEST_F(Queries, TagLookupsByTimeAndTheCursor) {
    // Each tag's first field is a number of its own, which tells the two tags on tick 5 apart. The
    // 3 in the kind 15 tag survives a table of one sequence, because a TOUCH tag's field is not
    // checked as a sequence id.
    ANIMLISTSEQ s = ANIMFIXTURE_seq("G", 0, {ANIMFIXTURE_anim("STRAIGHT", 0, 20)},
                                    {tag("TOUCH", 2, 5, {1, 0, 0}), tag("TOUCH", 2, 5, {2, 0, 0}), tag("TOUCH", 15, 9, {3, 0, 0, 0}),
                                     tag("TOUCH", 2, 25, {4, 0, 0}), tag("SKILL", 3, 7, {0})});
    const ANIMSEQUENCE *seq = loadOne(s);
    // 0 stands for no tag, which is why the fields start at 1.
    auto field = [](const ANIMSEQUENCE_TAG *t) { return t ? t->h[0] : 0; };
    EXPECT_EQ(field(ANIMSEQUENCE_getTagFromSequence(seq, TAG_TOUCH, 2)), 1);
    EXPECT_EQ(field(ANIMSEQUENCE_getTagFromSequence(seq, TAG_TOUCH, 15)), 3);
    // Kind -1 accepts any kind. Of two tags on the same tick, this lookup gives the first in the
    // list.
    EXPECT_EQ(field(ANIMSEQUENCE_getTagFromSequenceOnTime(seq, TAG_TOUCH, -1, 5)), 1);
    // After and before are strict and look for the nearest tick. Here a tie goes to the later tag
    // in the list, so tick 5 gives 2 where the lookup on time gives 1.
    EXPECT_EQ(field(ANIMSEQUENCE_getTagFromSequenceAfterTime(seq, TAG_TOUCH, 2, 3)), 2);
    EXPECT_EQ(field(ANIMSEQUENCE_getTagFromSequenceAfterTime(seq, TAG_TOUCH, -1, 5)), 3);
    EXPECT_EQ(ANIMSEQUENCE_getTagFromSequenceAfterTime(seq, TAG_TOUCH, 2, 5), nullptr);  // 25 is past the end
    EXPECT_EQ(field(ANIMSEQUENCE_getTagFromSequenceBeforeTime(seq, TAG_TOUCH, 2, 9)), 2);
    EXPECT_EQ(ANIMSEQUENCE_getTagFromSequenceBeforeTime(seq, TAG_TOUCH, 2, 5), nullptr);
    EXPECT_TRUE(ANIMSEQUENCE_tagExistsInSequence(seq, TAG_SKILL, 3));
    EXPECT_FALSE(ANIMSEQUENCE_tagExistsInSequence(seq, TAG_SKILL, 2));
    ANIMSEQUENCE_TAGCURSOR cursor;
    ANIMSEQUENCE_initGetNthTagState(&cursor);
    std::vector<int32_t> seen;
    // The cursor remembers where the last call stopped, so n has to rise by one each time. The
    // loop ends on the first null. Unlike the lookup after a time, this one does return the tag at
    // 25, past the end of the sequence.
    for (int32_t n = 0;; n++) {
        const ANIMSEQUENCE_TAG *t = ANIMSEQUENCE_getNthTagFromSequenceOnOrAfterTime(seq, TAG_TOUCH, -1, 5, n, &cursor);
        if (!t) break;
        seen.push_back(t->h[0]);
        EXPECT_EQ(cursor.count, n);
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3, 4}));
    // The failed last call has walked over all five tags and counted the four that match.
    EXPECT_EQ(cursor.index, 5);
    EXPECT_EQ(cursor.count, 4);
    // Without a cursor the search starts from the first tag.
    EXPECT_EQ(field(ANIMSEQUENCE_getNthTagFromSequenceOnOrAfterTime(seq, TAG_TOUCH, 2, 6, 0, nullptr)), 4);
}

TEST_F(Queries, PlayersInAChainAndALoopInTheData) {
    ANIMLIST list;
    list.typeCount = 1;
    // Each sequence names the next player's sequence: 0, 1 and 2 form a chain that ends at 0xFFFF,
    // while 3 and 4 point at each other.
    for (uint32_t next : {1u, 2u, 0xFFFFu, 4u, 3u})
        list.seqs.push_back(ANIMFIXTURE_seq("P", 0, {}, {tag("PLAYERINFO", 11, 0, {0, 0, 0, next})}));
    ASSERT_EQ(load(list), 1);
    EXPECT_EQ(ANIMSEQUENCE_getNumberOfPlayersInSequence(ANIMSEQUENCE_getSequence(0)), 3);
    EXPECT_EQ(ANIMSEQUENCE_getNumberOfPlayersInSequence(ANIMSEQUENCE_getSequence(2)), 1);
    // The loop has no end, so the count has to stop at a limit. Only the bound is checked, since
    // any number up to it would do.
    EXPECT_LE(ANIMSEQUENCE_getNumberOfPlayersInSequence(ANIMSEQUENCE_getSequence(3)), 6);
}

TEST_F(Queries, TagScoresByKind) {
    const float lo = 1.0f, hi = 2.0f;
    const ANIMSEQUENCE *seq = loadOne(ANIMFIXTURE_seq(
        "S", 0, {}, {tag("SIDELINE", 0, 0), tag("PROBABILITY", 3, 0, {10}), tag("SKILL", 3, 0, {0x6}),
                     tag("POWERRANGE", 6, 0, {ANIMLISTWRITER_f32(lo), ANIMLISTWRITER_f32(hi)}),
                     tag("ORIENTATION", 7, 0, {100, 20, 40}), tag("POSITION", 8, 0, {100, 20, 40, 50}),
                     tag("TOUCH", 1, 0, {0, 0, 0, 0, 0, 0})}));
    auto crit = [](uint32_t id, uint16_t kind, std::vector<int32_t> h) {
        ANIMSEQUENCE_TAG t{};
        t.id = id, t.kind = kind;
        // The payload views share storage, so the signed fields are written through h here, while
        // word() and the two range tags write through u and f.
        for (size_t i = 0; i < h.size(); i++) t.h[i] = static_cast<int16_t>(h[i]);
        return t;
    };
    auto word = [](uint32_t id, uint16_t kind, uint32_t v) {
        ANIMSEQUENCE_TAG t{};
        t.id = id, t.kind = kind, t.u[0] = v;
        return t;
    };
    ANIMSEQUENCE_TAG inRange{}, outRange{};
    inRange.id = outRange.id = TAG_POWERRANGE, inRange.kind = outRange.kind = 6;
    inRange.f[0] = 1.5f, outRange.f[0] = 2.5f;
    const struct {
        const char *what;
        ANIMSEQUENCE_TAG c;
        int32_t mirrored;
        // The weight works differently by kind. A marker scores 1 whatever the weight. For kind 3
        // a positive weight is the loss per unit of difference, so 12 against 10 gives 1 - 2 *
        // 0.25 = 0.5, and scores stop at 0. A negative weight compares bits instead: 0x2 shares a
        // bit with 0x6 and scores 0.75. Elsewhere the weight scales the score.
        float weight, score;
    } cases[] = {
        {"marker", crit(TAG_SIDELINE, 0, {}), 0, 0.5f, 1.0f},
        {"absent", crit(TAG_TACKLER, 0, {}), 0, 1.0f, 0.0f},
        {"wrong kind", crit(TAG_SIDELINE, 2, {}), 0, 1.0f, 0.0f},
        {"value near", word(TAG_PROBABILITY, 3, 12), 0, 0.25f, 0.5f},
        {"value far", word(TAG_PROBABILITY, 3, 30), 0, 0.25f, 0.0f},
        {"mask shared", word(TAG_SKILL, 3, 0x2), 0, -0.75f, 0.75f},
        {"mask apart", word(TAG_SKILL, 3, 0x1), 0, -0.75f, 0.0f},
        {"range in", inRange, 0, 0.5f, 0.5f},
        {"range out", outRange, 0, 0.5f, 0.0f},
        {"angle below", crit(TAG_ORIENTATION, 7, {90}), 0, 1.0f, 0.5f},
        {"angle on", crit(TAG_ORIENTATION, 7, {100}), 0, 0.8f, 0.8f},
        {"angle above", crit(TAG_ORIENTATION, 7, {110}), 0, 1.0f, 0.75f},
        {"angle at the range above", crit(TAG_ORIENTATION, 7, {140}), 0, 1.0f, 0.0f},
        {"angle past the range above", crit(TAG_ORIENTATION, 7, {141}), 0, 1.0f, 0.0f},
        {"mirrored swaps the ranges", crit(TAG_ORIENTATION, 7, {-90}), 1, 1.0f, 0.5f},
        {"distance", crit(TAG_POSITION, 8, {110, 0, 0, 25}), 0, 1.0f, 0.75f * 0.25f},
        {"distance too far", crit(TAG_POSITION, 8, {100, 0, 0, 51}), 0, 1.0f, 0.0f},
        {"kind 1 scores nothing", crit(TAG_TOUCH, 1, {}), 0, 1.0f, 0.0f},
    };
    // The angle tag is 100 with ranges of 20 below and 40 above: 90 scores 1 - 10 / 20 = 0.5 and
    // 110 scores 1 - 10 / 40 = 0.75. Mirrored, the tag becomes -100 and the ranges trade places,
    // so -90 is 10 above with a range of 20, again 0.5; without the trade it would be 0.75. Kind 8
    // multiplies in the distance: 25 out of 50 gives a factor of 0.25, and 51 gives nothing.
    for (const auto &c : cases) EXPECT_FLOAT_EQ(ANIMSEQUENCE_scoreTagInSequence(seq, &c.c, c.mirrored, c.weight), c.score) << c.what;
}

class Search : public Queries {
protected:
    // Type 0: flags 0, 0x1, 0x3, 0x4; type 1 empty; type 2: three
    // orientations of which the middle one fits 100 best.
    void SetUp() override {
        Queries::SetUp();
        ANIMLIST list;
        list.typeCount = 3;
        for (uint32_t f : {0u, 0x1u, 0x3u, 0x4u}) list.seqs.push_back(ANIMFIXTURE_seq("F", 0, {}, {}, f));
        // Against the wanted 100 with ranges of 40, these score 0.5, 1 and 0.25. They become ids
        // 4, 5 and 6.
        for (int32_t a : {80, 100, 130})
            list.seqs.push_back(ANIMFIXTURE_seq("O", 2, {}, {tag("ORIENTATION", 7, 0, {u(a), 40, 40})}, 0x8));
        ASSERT_EQ(load(list), 1);
        want.id = TAG_ORIENTATION, want.kind = 7, want.h[0] = 100;
    }
    static std::vector<int32_t> all(ANIMSEQUENCE *first) {
        std::vector<int32_t> ids;
        // searchForNextSequence takes no arguments and carries on the search begun last, so no
        // other search may be started while the list is being collected.
        for (ANIMSEQUENCE *s = first; s; s = ANIMSEQUENCE_searchForNextSequence()) ids.push_back(s->id);
        return ids;
    }
    ANIMSEQUENCE_TAG want{};
};

TEST_F(Search, FlagFiltersAndTypeRuns) {
    const struct {
        int32_t type;
        // Zero matches only sequences without flags, while all bits set, or the top bit alone,
        // matches every one. Otherwise hasAll decides: 0x3 with it needs both bits and finds id 2,
        // while 0x5 without it needs one of the two and finds 1, 2 and 3. Type -1 searches all
        // types.
        uint32_t flags;
        int32_t hasAll;
        std::vector<int32_t> ids;
    } cases[] = {
        {0, 0, 0, {0}},
        {0, 0xFFFFFFFF, 1, {0, 1, 2, 3}},
        {0, 0x80000000, 0, {0, 1, 2, 3}},
        {0, 0x3, 1, {2}},
        {0, 0x2, 0, {2}},
        {0, 0x5, 0, {1, 2, 3}},
        {1, 0xFFFFFFFF, 0, {}},
        {2, 0xFFFFFFFF, 0, {4, 5, 6}},
        {-1, 0x8, 0, {4, 5, 6}},
        {7, 0xFFFFFFFF, 0, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(all(ANIMSEQUENCE_searchForFirstSequence(c.type, c.flags, c.hasAll, nullptr, 0.0f)), c.ids)
            << c.type << " " << c.flags;
    EXPECT_EQ(ANIMSEQUENCE_searchForNextSequence(), nullptr);  // after a search that ended
    for (auto [type, n] : {std::pair{0, 4}, {1, 0}, {2, 3}, {3, 0}}) EXPECT_EQ(ANIMSEQUENCE_getNumberOfAnimsOfType(type), n);
}

TEST_F(Search, FirstMatchAndBestModesWithCriteria) {
    ANIMSEQUENCE_CRITERIA criteria{};
    ANIMSEQUENCE_addTagToSearch(&criteria, &want, 1.0f);
    EXPECT_EQ(all(ANIMSEQUENCE_searchForFirstSequence(2, 0xFFFFFFFF, 0, &criteria, 0.0f)), (std::vector<int32_t>{4, 5, 6}));
    // The last argument is the lowest score accepted. Of 0.5, 1 and 0.25 only the middle one
    // reaches 0.6.
    EXPECT_EQ(all(ANIMSEQUENCE_searchForFirstSequence(2, 0xFFFFFFFF, 0, &criteria, 0.6f)), (std::vector<int32_t>{5}));
    EXPECT_EQ(ANIMSEQUENCE_searchForBestSequence(2, 0xFFFFFFFF, 0, &criteria)->id, 5);
    // Type 0 has no orientation tags, so everything scores 0, and a best match has to score above
    // that.
    EXPECT_EQ(ANIMSEQUENCE_searchForBestSequence(0, 0xFFFFFFFF, 0, &criteria), nullptr);  // nothing scores
    EXPECT_EQ(ANIMSEQUENCE_searchForBestSequence(2, 0xFFFFFFFF, 0, nullptr), nullptr);
    // Two criteria score their mean.
    ANIMSEQUENCE_TAG absent{};
    absent.id = TAG_TACKLER;
    // No sequence has this tag, so it adds 0 and halves the mean: the best falls from 1 to 0.5. It
    // then fails a limit of 0.6 but passes 0.5, which shows that the limit itself is accepted.
    ANIMSEQUENCE_addTagToSearch(&criteria, &absent, 1.0f);
    ANIMSEQUENCE_addTagToSearch(&criteria, &absent, 1.0f);  // a third is ignored
    EXPECT_EQ(criteria.count, 2);
    EXPECT_EQ(all(ANIMSEQUENCE_searchForFirstSequence(2, 0xFFFFFFFF, 0, &criteria, 0.6f)), (std::vector<int32_t>{}));
    EXPECT_EQ(all(ANIMSEQUENCE_searchForFirstSequence(2, 0xFFFFFFFF, 0, &criteria, 0.5f)), (std::vector<int32_t>{5}));
}

TEST_F(Search, RandomPickIsUniformAndDrawsOncePerMatch) {
    seedsimrand(1234);
    std::map<int32_t, int32_t> picks;
    for (int32_t i = 0; i < 3000; i++) picks[ANIMSEQUENCE_getRandomAnimation(2, 0xFFFFFFFF, 0)->id]++;
    // About 1000 picks each are expected, with a standard deviation near 26, so 100 leaves wide
    // room. The fixed seed makes the outcome the same on each run.
    for (int32_t id : {4, 5, 6}) EXPECT_NEAR(picks[id], 1000, 100) << id;
    seedsimrand(99);
    uint32_t r[4];
    // Draws ahead from the same seed to predict the pick: three values for the three matches, and
    // a fourth to show where the generator must stand afterwards.
    for (uint32_t &v : r) v = simrand();
    int32_t expect = -1;
    for (uint32_t k = 1; k <= 3; k++)
        if (k * (r[k - 1] & 0xFFFF) < 0x10000) expect = static_cast<int32_t>(3 + k);
    seedsimrand(99);
    EXPECT_EQ(ANIMSEQUENCE_getRandomAnimation(2, 0xFFFFFFFF, 0)->id, expect);
    // The next value is the fourth of the sequence, so the pick used exactly three draws. Drawing
    // more or fewer would change every random result that follows.
    EXPECT_EQ(simrand(), r[3]);
    EXPECT_EQ(ANIMSEQUENCE_getRandomAnimation(1, 0xFFFFFFFF, 0), nullptr);
}

}  // namespace
