// The sequence table: loading writer-built files, tag payloads by kind,
// reference names, marks, next sequences, contact ticks and heights, and
// refusal of malformed files.
#include <algorithm>
#include <cstring>
#include <string>

#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/util/hash.h"
#include "core/lebytes.h"
#include "cmn/src/mo/mosecondary.h"
#include "cmn/src/mo/mox.h"
#include "tests/cmn/anim/animfixture.h"
#include "tools/lib/demofaces.h"

namespace {

using Table = SequenceTableTest;

ANIMLISTTAG tag(const char *name, uint16_t kind, int16_t tick, std::vector<uint32_t> fields = {},
                const char *text = "") {
    return {name, kind, tick, std::move(fields), text};
}

// Fields travel as 32-bit words. A negative value wraps, so -2 becomes 0xFFFFFFFE, and its low
// half 0xFFFE reads back as -2 through the signed 16-bit view.
uint32_t u(int32_t v) { return static_cast<uint32_t>(v); }

TEST_F(Table, ReadsEveryFieldAndEveryTagKind) {
    add(MOFIXTURE_walk("WALK", 9, 32));
    // The face and hand layers hold the demo's bank: the secondary entries
    // store its indices of "shout_face" and "clap_hands".
    MOX_sysInitVEXO();
    MOSECONDARY_init();
    // The bank has to be in place before the table is loaded, because secondary names are turned
    // into indices during the load. The two indices are looked up separately here so the loaded
    // entries can be compared with them.
    MOSECONDARY_initData(image({}, DEMOFACES_members()));
    const int32_t shout = MOSECONDARY_getAnimationID("shout", 1), clap = MOSECONDARY_getAnimationID("clap", 0);
    ASSERT_GE(shout, 0);
    ASSERT_GE(clap, 0);
    ANIMLIST list;
    // Three types are declared but only 0 and 2 have sequences, which leaves type 1 as the empty
    // case in the type table.
    list.typeCount = 3;
    ANIMLISTSEQ a = ANIMFIXTURE_seq("M_STAND", 0, {ANIMFIXTURE_anim("WALK", 2, 20, 1, 3, 0.5f), ANIMFIXTURE_anim("NOPE", 0, 4)});
    a.anims[0].facing = 7;
    // 0xFE has every low bit except bit 0, so the loaded flags must be 0. The next animation sets
    // all bits and must come back as ANIMSEQ_MIRRORED alone.
    a.anims[0].flags = 0xFE;  // only bit 0 counts
    a.anims[1].flags = 0xFFFFFFFF;
    a.flags = 0x12345678, a.next = 1, a.nextTick = -3, a.nextFacing = 300;
    // The second value of an entry decides the layer: 4 loads as a face entry with hand 0, and 9
    // as a hand entry with hand 1.
    a.secondaries = {{"shout", 4, 3, 1, 9, 2.0f}, {"clap", 9, 5, 0, 7, 1.0f}};
    ANIMLISTSEQ b = ANIMFIXTURE_seq("JUNK", 2, {});
    const float lo = 1.5f, hi = -2.25f;
    // One tag of each kind, placed so that the index equals the kind and the tick is the kind plus
    // one. The loop over the loaded tags depends on that order. The first name is in no table, so
    // its id must be 0.
    b.tags = {tag("NOSUCH", 0, 1),
              tag("TOUCH", 1, 2, {1, u(-2), 3, u(-4), 5, 6}),
              tag("CONTACT", 2, 3, {u(-100), 200, 300}),
              tag("PROBABILITY", 3, 4, {0xDEADBEEF}),
              tag("SKILL", 4, 5, {7}),
              tag("AMBIENTFACE", 5, 6, {}, "hello"),
              tag("POWERRANGE", 6, 7, {ANIMLISTWRITER_f32(lo), ANIMLISTWRITER_f32(hi)}),
              tag("ORIENTATION", 7, 8, {u(-256), 64, 32}),
              tag("POSITION", 8, 9, {1, 2, 3, 400}),
              tag("LOOSE_BALL", 9, 10, {u(-9)}),
              tag("TRANSLATE", 10, 11, {30, u(-65536), 131072}),
              tag("VIRTUAL", 11, 12, {20, 10, 30, 40}),
              tag("KICKSPEC", 12, 13, {40, 10, 20, 30}),
              tag("SCRIPTEDKICK", 13, 14, {0xA, 0xB, 0xC}, "world"),
              tag("STATE", 14, 15, {u(-1)}),
              tag("MIRROR", 15, 16, {0, 0x10001, 2, 3})};
    list.seqs = {a, b};
    const std::vector<uint8_t> image = bytes(list);
    // Kinds 11 and 12 are stored permuted: both as 10, 20, 30, 40.
    const uint8_t permuted[8] = {10, 0, 20, 0, 30, 0, 40, 0};
    int32_t found = 0;
    // Every byte offset is tried, because the packed records give the tags no fixed alignment.
    // Each match adds one, and exactly the two tags may match.
    for (size_t i = 0; i + 8 <= image.size(); i++) found += std::memcmp(&image[i], permuted, 8) == 0;
    EXPECT_EQ(found, 2);
    ASSERT_EQ(load(image), 1);

    ASSERT_EQ(SequenceTable.count, 2);
    EXPECT_EQ(SequenceTable.typeCount, 3);
    // An entry holds the index of the first sequence of its type: type 0 starts at 0 and type 2 at
    // 1, while the empty type 1 holds 0xFFFFFFFF.
    EXPECT_EQ(SequenceTable.types[0], 0u);
    EXPECT_EQ(SequenceTable.types[1], 0xFFFFFFFFu);
    EXPECT_EQ(SequenceTable.types[2], 1u);
    EXPECT_EQ(SequenceTable.sequenceNames, nullptr);
    EXPECT_EQ(SequenceTable.tagHash, nullptr);
    const ANIMSEQUENCE *s = ANIMSEQUENCE_getSequence(0);
    EXPECT_EQ(s->id, 0);
    EXPECT_EQ(s->flags, 0x12345678u);
    EXPECT_EQ(s->next, 1);
    EXPECT_EQ(s->nextTick, -3);
    EXPECT_EQ(s->nextFacing, 300);
    ASSERT_EQ(s->animCount, 2);
    const ANIMSEQUENCE_ANIM &w = s->anims[0];
    EXPECT_EQ(w.anim, MO_locateAnim("WALK"));
    EXPECT_EQ(w.first, 2);
    EXPECT_EQ(w.last, 20);
    EXPECT_EQ(w.offset, 1);
    EXPECT_EQ(w.blend, 3);
    EXPECT_EQ(w.facing, 7);
    EXPECT_EQ(w.rate, 0.5f);
    EXPECT_EQ(w.flags, 0u);
    // An animation name unknown to the motion world does not fail the load; the entry stays in
    // place with a null pointer, so code that walks anims has to expect one.
    EXPECT_EQ(s->anims[1].anim, nullptr);
    EXPECT_EQ(s->anims[1].flags, static_cast<uint32_t>(ANIMSEQ_MIRRORED));
    EXPECT_EQ(ANIMSEQUENCE_getMOAnim(s, 0), w.anim);
    // The index is checked at both ends: 2 equals animCount and -1 lies below the first entry, and
    // both give null.
    EXPECT_EQ(ANIMSEQUENCE_getMOAnim(s, 2), nullptr);
    EXPECT_EQ(ANIMSEQUENCE_getMOAnim(s, -1), nullptr);
    EXPECT_EQ(ANIMSEQUENCE_getBlendTime(s, 0), 3);
    ASSERT_EQ(s->secondaryCount, 2);
    EXPECT_EQ(s->secondaries[0].index, shout);
    EXPECT_EQ(s->secondaries[0].hand, 0);
    EXPECT_EQ(s->secondaries[0].start, 3);
    EXPECT_EQ(s->secondaries[0].first, 1);
    EXPECT_EQ(s->secondaries[0].last, 9);
    EXPECT_EQ(s->secondaries[0].rate, 2.0f);
    EXPECT_EQ(s->secondaries[1].hand, 1);
    EXPECT_EQ(s->secondaries[1].index, clap);

    const ANIMSEQUENCE *j = ANIMSEQUENCE_getSequence(1);
    ASSERT_EQ(j->tagCount, 16);
    for (int32_t k = 0; k < 16; k++) {
        const ANIMSEQUENCE_TAG *t = j->tags[k];
        EXPECT_EQ(t->kind, k);
        EXPECT_EQ(t->tick, k + 1);
        // A tag's id is its name's position in mTagTable. The expected value is searched for by
        // name instead of written as a number, so the check holds when the table is reordered, as
        // long as 0 stays the id of an unknown name.
        EXPECT_EQ(t->id, k == 0 ? 0u : static_cast<uint32_t>(
                                                std::find_if(mTagTable, mTagTable + ANIMSEQ_TAGNAMES,
                                                             [&](const char *n) { return list.seqs[1].tags[k].name == n; }) -
                                                mTagTable))
            << k;
        // Loaded tags lie back to back in one block: the distance from one tag to the next must
        // equal the loaded size of the earlier tag's kind. A wrong size for one kind would shift
        // the tags after it.
        if (k) { EXPECT_EQ(reinterpret_cast<const uint8_t *>(t) - reinterpret_cast<const uint8_t *>(j->tags[k - 1]),
                         ANIMSEQUENCE_tagLoadedSize(k - 1)); }
    }
    // h, u, w, f and s are views of one payload, and the kind decides which view is valid. Some
    // kinds mix them: kind 10 has a 16-bit field at h[0] followed by 32-bit values at w[1] and
    // w[2].
    auto h = [&](int32_t k, int32_t i) { return j->tags[k]->h[i]; };
    EXPECT_EQ((std::vector<int32_t>{h(1, 0), h(1, 1), h(1, 2), h(1, 3), h(1, 4), h(1, 5)}),
              (std::vector<int32_t>{1, -2, 3, -4, 5, 6}));
    EXPECT_EQ((std::vector<int32_t>{h(2, 0), h(2, 1), h(2, 2)}), (std::vector<int32_t>{-100, 200, 300}));
    EXPECT_EQ(j->tags[3]->u[0], 0xDEADBEEFu);
    EXPECT_EQ(j->tags[4]->u[0], 7u);
    EXPECT_STREQ(j->tags[5]->s[0], "hello");
    EXPECT_EQ(j->tags[6]->f[0], lo);
    EXPECT_EQ(j->tags[6]->f[1], hi);
    EXPECT_EQ((std::vector<int32_t>{h(7, 0), h(7, 1), h(7, 2)}), (std::vector<int32_t>{-256, 64, 32}));
    EXPECT_EQ((std::vector<int32_t>{h(8, 0), h(8, 1), h(8, 2), h(8, 3)}), (std::vector<int32_t>{1, 2, 3, 400}));
    EXPECT_EQ(h(9, 0), -9);
    EXPECT_EQ(h(10, 0), 30);
    EXPECT_EQ(j->tags[10]->w[1], -65536);
    EXPECT_EQ(j->tags[10]->w[2], 131072);
    EXPECT_EQ((std::vector<int32_t>{h(11, 0), h(11, 1), h(11, 2), h(11, 3)}), (std::vector<int32_t>{20, 10, 30, 40}));
    EXPECT_EQ((std::vector<int32_t>{h(12, 0), h(12, 1), h(12, 2), h(12, 3)}), (std::vector<int32_t>{40, 10, 20, 30}));
    EXPECT_STREQ(j->tags[13]->s[0], "world");
    // The three words after the string start at u[1], since the string takes the first place of
    // the payload.
    EXPECT_EQ((std::vector<uint32_t>{j->tags[13]->u[1], j->tags[13]->u[2], j->tags[13]->u[3]}),
              (std::vector<uint32_t>{0xA, 0xB, 0xC}));
    EXPECT_EQ(h(14, 0), -1);
    EXPECT_EQ(h(15, 0), 0);
    // 0x10001 does not fit in 16 bits, so it would come back as 1 if this field were read through
    // the 16-bit view.
    EXPECT_EQ((std::vector<uint32_t>{j->tags[15]->u[1], j->tags[15]->u[2], j->tags[15]->u[3]}),
              (std::vector<uint32_t>{0x10001, 2, 3}));
    // Taken down in the reverse order of the set-up.
    MOSECONDARY_purge();
    MOX_sysPurgeVEXO();
}

TEST_F(Table, AFaceOrHandAnimationThatDoesNotExistIsNone) {
    ANIMLIST list;
    list.typeCount = 1;
    ANIMLISTSEQ a = ANIMFIXTURE_seq("A", 0, {});
    a.secondaries = {{"FROWN", 4, 0, 0, 4, 1.0f}};
    list.seqs = {a};
    ASSERT_EQ(load(list), 1);  // the placeholder bank knows no animation
    // The missing name costs only this entry its index; the sequence and the rest of the table
    // load as usual.
    EXPECT_EQ(ANIMSEQUENCE_getSequence(0)->secondaries[0].index, ANIMSEQ_NONE);
}

TEST_F(Table, ReferenceNamesBindIgnoringCaseAndAreFoundByTheirOwnForm) {
    ANIMLIST list;
    list.typeCount = 1;
    // FILLER takes id 0 because a failed lookup answers with sequence 0. Without it, a failed
    // lookup could not be told from a real hit on the first name. M_JOG appears twice, as ids 2
    // and 3, to show which one the reference keeps.
    for (const char *n : {"FILLER", "m_walk", "M_JOG", "M_JOG", "NOT_LISTED"}) list.seqs.push_back(ANIMFIXTURE_seq(n, 0, {}));
    ASSERT_EQ(load(list), 1);
    EXPECT_EQ(ANIMSEQUENCE_getSequenceFromName("M_WALK"), ANIMSEQUENCE_getSequence(1));
    EXPECT_EQ(ANIMSEQUENCE_getSequenceIDFromName("M_JOG"), 3);  // the later one
    EXPECT_EQ(ANIMSEQUENCE_getSequenceReferenceItemForName("m_jog")->id, 3);
    // The file spells this name "m_walk", but the answer is the spelling of the reference list.
    EXPECT_STREQ(ANIMSEQUENCE_getSequenceNameFromSeqID(1), "M_WALK");
    // The reference holds a single id, and the later M_JOG took it, so sequence 2 can no longer be
    // traced back to a name.
    EXPECT_STREQ(ANIMSEQUENCE_getSequenceName(ANIMSEQUENCE_getSequence(2)), "UNKNOWN");
    EXPECT_STREQ(ANIMSEQUENCE_getSequenceNameFromSeqID(4), "UNKNOWN");
    EXPECT_TRUE(ANIMSEQUENCE_sequenceExists("M_WALK"));
    // Lookup is by exact spelling, although binding at load and the reference item functions
    // ignore case. All three names miss and fall back to sequence 0, so isSequenceIDThisName(0, n)
    // is true even for names that do not exist. Callers that must know the difference need
    // sequenceExists.
    for (const char *n : {"m_walk", "NOT_LISTED", "FILLER"}) {
        EXPECT_EQ(ANIMSEQUENCE_getSequenceFromName(n), ANIMSEQUENCE_getSequence(0)) << n;
        EXPECT_EQ(ANIMSEQUENCE_getSequenceIDFromName(n), 0) << n;
        EXPECT_FALSE(ANIMSEQUENCE_sequenceExists(n)) << n;
        EXPECT_TRUE(ANIMSEQUENCE_isSequenceIDThisName(0, n)) << n;
    }
    EXPECT_TRUE(ANIMSEQUENCE_isSequenceThisName(ANIMSEQUENCE_getSequence(3), "M_JOG"));
    EXPECT_FALSE(ANIMSEQUENCE_isSequenceThisName(ANIMSEQUENCE_getSequence(2), "M_JOG"));
    // Binding by hand also ignores case and returns 1 when the name is listed, 0 when it is not.
    // The refused call leaves id 4 with M_SPRINT or with no change at all to check, so only its
    // result is compared.
    EXPECT_EQ(ANIMSEQUENCE_setSequenceReferenceItemIDForName("m_sprint", 4), 1);
    EXPECT_EQ(ANIMSEQUENCE_getSequenceReferenceItemForID(4)->name, std::string("M_SPRINT"));
    EXPECT_EQ(ANIMSEQUENCE_setSequenceReferenceItemIDForName("NOT_LISTED", 4), 0);
}

TEST_F(Table, NoReferenceOrTagNamesShareAHash) {
    std::vector<uint32_t> refs, tags;
    for (int32_t i = 0; i < seqReferenceCount; i++) refs.push_back(hash_hash(HASH_DEFAULTSEED, seqReferences[i].name));
    for (int32_t i = 0; i < ANIMSEQ_TAGNAMES; i++) tags.push_back(hash_hash(HASH_DEFAULTSEED, mTagTable[i]));
    for (std::vector<uint32_t> *v : {&refs, &tags}) {
        // Sorting puts equal hashes side by side, so one pass over neighbours finds a clash. The
        // two lists are checked apart: a sequence name and a tag name may share a hash.
        std::sort(v->begin(), v->end());
        EXPECT_EQ(std::adjacent_find(v->begin(), v->end()), v->end());
    }
    // The reference names may not outnumber the ANIMSEQ_NAMEHASH limit, so adding names to the
    // list can make this fail.
    EXPECT_LE(seqReferenceCount, ANIMSEQ_NAMEHASH);
}

TEST_F(Table, CriticalRegionAndLoopMarkTheFirstAnimationWhateverTheirSpelling) {
    ANIMLIST list;
    list.typeCount = 1;
    // The mark ignores case but the id does not. "Loop" sets ANIMSEQ_LOOPING and still gets id 0,
    // while "LOOP" gets the mark and TAG_LOOP. "LOOPS" shows that a longer name with the same
    // beginning gets neither.
    const struct {
        const char *name;
        uint32_t mark, id;
    } cases[] = {{"CriticalRegion", ANIMSEQ_CRITICAL, 0}, {"CRITICALREGION", ANIMSEQ_CRITICAL, TAG_CRITICALREGION},
                 {"Loop", ANIMSEQ_LOOPING, 0}, {"LOOP", ANIMSEQ_LOOPING, TAG_LOOP}, {"LOOPS", 0, 0}};
    // The tag's tick 40 lies past both animations, which end by tick 16. The mark still goes to
    // the first animation, so it does not depend on where the tag lies.
    for (const auto &c : cases)
        list.seqs.push_back(ANIMFIXTURE_seq("S", 0, {ANIMFIXTURE_anim("A", 0, 8), ANIMFIXTURE_anim("B", 0, 8, 8)},
                                            {tag(c.name, 0, 40)}));
    ASSERT_EQ(load(list), 1);
    for (int32_t i = 0; i < 5; i++) {
        const ANIMSEQUENCE *s = ANIMSEQUENCE_getSequence(i);
        EXPECT_EQ(s->anims[0].flags, cases[i].mark) << cases[i].name;
        EXPECT_EQ(s->anims[1].flags, 0u) << cases[i].name;
        EXPECT_EQ(s->tags[0]->id, cases[i].id) << cases[i].name;
    }
}

TEST_F(Table, NextSequencesAndSequenceIdsInTagsAreCheckedAtLoad) {
    ANIMLIST list;
    list.typeCount = 1;
    ANIMLISTSEQ none = ANIMFIXTURE_seq("NONE", 0, {}), next = none, bad = none;
    next.next = 0, next.nextTick = 5, next.nextFacing = 100;
    // The table has three sequences, ids 0 to 2, so 3 is the smallest id that is out of range.
    bad.next = 3;  // past the table
    // PLAYERINFO carries a sequence id in its fourth field and BRIN in its first; each comes once
    // out of range and once valid. The check goes by the tag's name and not by kind alone: the
    // VIRTUAL tag of kind 11 in the first test keeps 40 in its fourth field although that table
    // has two sequences.
    bad.tags = {tag("PLAYERINFO", 11, 0, {0, 0, 0, 3}), tag("PLAYERINFO", 11, 0, {0, 0, 0, 1}),
                tag("BRIN", 15, 0, {7, 0, 0, 0}), tag("BRIN", 15, 0, {2, 0, 0, 0})};
    list.seqs = {none, next, bad};
    ASSERT_EQ(load(list), 1);
    // 77 is a value no sequence here holds, so it shows that a sequence without a successor leaves
    // both outputs untouched.
    int32_t tick = 77, facing = 77;
    EXPECT_EQ(ANIMSEQUENCE_getDefaultNextSequenceFromSeqID(0, 0, &tick, &facing), 0);
    EXPECT_EQ(tick, 77);
    EXPECT_EQ(facing, 77);
    // The second argument mirrors the turn: the stored 100 comes back as -100, while the tick
    // stays 5.
    EXPECT_EQ(ANIMSEQUENCE_getDefaultNextSequenceFromSeqID(1, 1, &tick, &facing), 0);
    EXPECT_EQ(tick, 5);
    EXPECT_EQ(facing, -100);
    // A null tick or facing pointer is allowed and simply skipped.
    EXPECT_EQ(ANIMSEQUENCE_getDefaultNextSequence(ANIMSEQUENCE_getSequence(1), 0, nullptr, &facing), 0);
    EXPECT_EQ(facing, 100);
    const ANIMSEQUENCE *s = ANIMSEQUENCE_getSequence(2);
    EXPECT_EQ(s->next, ANIMSEQ_NONE);
    // A sequence without a valid successor answers with its own id, here 2, so the result can be
    // used as an index without a test for none.
    EXPECT_EQ(ANIMSEQUENCE_getDefaultNextSequence(s, 0, nullptr, nullptr), 2);
    // The field is signed 16-bit, so the cast brings it back to the unsigned form that
    // ANIMSEQ_NONE is compared in.
    EXPECT_EQ(static_cast<uint16_t>(s->tags[0]->h[3]), ANIMSEQ_NONE);
    EXPECT_EQ(s->tags[1]->h[3], 1);
    EXPECT_EQ(static_cast<uint16_t>(s->tags[2]->h[0]), ANIMSEQ_NONE);
    EXPECT_EQ(s->tags[3]->h[0], 2);
}

// An animation of n keys whose ball rises one world unit a tick.
MOTIONANIM rising(const char *name, int32_t n, int16_t contactTick = -1) {
    MOTIONANIM a = MOFIXTURE_walk(name, n, 0);
    // Keys are two ticks apart, so 64 a key is 32 a tick, and 32 stored units make one world unit.
    // The height at tick t is therefore simply t.
    for (int32_t i = 0; i < n; i++) a.frames[static_cast<size_t>(i)].ball[1] = static_cast<int16_t>(64 * i);
    a.contactTick = contactTick;
    return a;
}

TEST_F(Table, ContactTickAndHeightComeFromTagsElseFromKeys) {
    add(rising("UP", 20));
    add(rising("UPC", 20, 6));
    MO_addAnimList(image({rising("GONE", 20, 2)}));
    // The removed animation had a contact at tick 2. If its key were still used, the case with
    // GONE would report 2 instead of 16.
    MO_removeAnimList(images.back());  // its row stays, without data
    ANIMLIST list;
    list.typeCount = 1;
    // Heights are 8 below the ball's own: the contact tag with height 20 gives 12, and a track at
    // 5 gives -3. The first contact tag in the list counts, and only kind 2 brings its own height;
    // a contact of another kind takes the height from the ball track.
    const struct {
        const char *what;
        ANIMLISTSEQ seq;
        // A key's tick is the offset plus the key divided by the rate: 4 + 6 / 0.5 = 16, while the
        // height is still read at key time 6. A contact before the first animation starts holds
        // the track at its first key, giving 0 - 8. Both values are -1 when there is no contact,
        // and the height alone is -1 when there is no animation to read.
        int32_t tick, height;
    } cases[] = {
        {"kind-2 contact: its height", ANIMFIXTURE_seq("A", 0, {ANIMFIXTURE_anim("UP", 0, 30)},
                                                        {tag("RELEASE", 0, 2), tag("CONTACT", 2, 7, {0, 10, 20})}),
         7, 12},
        {"first contact of any kind: ball track", ANIMFIXTURE_seq("B", 0, {ANIMFIXTURE_anim("UP", 0, 30)},
                                                                  {tag("CONTACT", 0, 5), tag("CONTACT", 2, 9, {0, 1, 2})}),
         5, 5 - 8},
        {"keys, rate and offset", ANIMFIXTURE_seq("C", 0, {ANIMFIXTURE_anim("UPC", 0, 30, 4, 0, 0.5f)}), 16, 6 - 8},
        {"keys of an unloaded animation are skipped",
         ANIMFIXTURE_seq("D", 0, {ANIMFIXTURE_anim("GONE", 0, 8), ANIMFIXTURE_anim("UPC", 0, 30, 10)}), 16, 6 - 8},
        {"no contact", ANIMFIXTURE_seq("E", 0, {ANIMFIXTURE_anim("UP", 0, 30)}), -1, -1},
        {"a contact before -1", ANIMFIXTURE_seq("F", 0, {ANIMFIXTURE_anim("UP", 0, 30)}, {tag("CONTACT", 0, -5)}), -1, -1},
        {"before the first animation starts", ANIMFIXTURE_seq("G", 0, {ANIMFIXTURE_anim("UP", 0, 30, 10)}, {tag("CONTACT", 0, 4)}),
         4, 0 - 8},
        {"no animation", ANIMFIXTURE_seq("H", 0, {}, {tag("CONTACT", 0, 3)}), 3, -1},
    };
    for (const auto &c : cases) list.seqs.push_back(c.seq);
    ASSERT_EQ(load(list), 1);
    for (size_t i = 0; i < std::size(cases); i++) {
        const ANIMSEQUENCE *s = ANIMSEQUENCE_getSequence(static_cast<int32_t>(i));
        EXPECT_EQ(s->contactTick, cases[i].tick) << cases[i].what;
        EXPECT_EQ(s->contactHeight, cases[i].height) << cases[i].what;
    }
}

// A table of one sequence with one animation and a string tag, and where
// its parts lie in the file.
struct SMALL {
    std::vector<uint8_t> image;
    // Byte offsets into image, which the damage functions below use to reach a given field.
    size_t record, anim, tag;
};

SMALL small() {
    ANIMLIST list;
    list.typeCount = 1;
    list.seqs = {ANIMFIXTURE_seq("M_STAND", 0, {ANIMFIXTURE_anim("WALK", 0, 8)}, {tag("AMBIENTFACE", 5, 0, {}, "hi")})};
    SMALL s;
    EXPECT_EQ(ANIMLISTWRITER_build(list, s.image), 1);
    auto word = [&](size_t at) { return LE_read32(&s.image[at]); };
    // The header is 48 bytes, followed by one type entry of 4 and three blocks whose sizes stand
    // in the header at 20, 24 and 28. The sequence records come after them.
    s.record = 48 + 4 + word(20) + word(24) + word(28);
    // A sequence record takes 19 bytes with no padding, so the positions after it are not aligned,
    // and the fields are reached through the little-endian byte helpers.
    s.anim = s.record + 19;
    s.tag = s.anim + 28;
    // The tag is an 8-byte head and one 4-byte string offset, and it ends the file. If the
    // writer's layout changes, this fails first, before the offsets above damage the wrong bytes.
    EXPECT_EQ(s.image.size(), s.tag + 8 + 4);
    return s;
}

TEST_F(Table, MalformedFilesAreRefusedAndKeepTheLoadedTable) {
    ASSERT_EQ(load(small().image), 1);
    // The address of the good table. A load that fails has to leave it in place, so the loader
    // must finish its checks before it replaces anything.
    const ANIMSEQUENCE *kept = SequenceTable.sequences;
    const struct {
        const char *what;
        // Each function spoils one field of an otherwise good file, so a refusal can have only one
        // cause. Some values are chosen to overflow: 0x40000000 type entries of 4 bytes make 2^32,
        // which is 0 in 32-bit arithmetic, and a block of 0xFFFFFFF0 bytes would wrap an end
        // offset back into the file. Others sit right at a limit, such as kind 16 when 15 is the
        // last, or string offset 3 when "hi" and its terminator fill bytes 0 to 2.
        void (*damage)(SMALL &);
    } cases[] = {
        {"shorter than the header", [](SMALL &s) { s.image.resize(47); }},
        {"last byte missing", [](SMALL &s) { s.image.pop_back(); }},
        {"sequence count past the file", [](SMALL &s) { LE_write32(&s.image[40], 2); }},
        {"sequence count of 0xFFFF", [](SMALL &s) { LE_write32(&s.image[40], 0xFFFF); }},
        {"type table past the file", [](SMALL &s) { LE_write32(&s.image[44], 0x40000000); }},
        {"type entry past the sequences", [](SMALL &s) { LE_write32(&s.image[48], 1); }},
        {"name blob past the file", [](SMALL &s) { LE_write32(&s.image[24], 0xFFFFFFF0u); }},
        {"tag hash below the tag count", [](SMALL &s) { LE_write32(&s.image[32], 51); }},
        {"tag hash far too large", [](SMALL &s) { LE_write32(&s.image[32], 0x7FFFFFFF); }},
        {"fewer animations in the header", [](SMALL &s) { LE_write32(&s.image[4], 0); }},
        {"fewer tags in the header", [](SMALL &s) { LE_write32(&s.image[12], 0); }},
        {"less tag memory in the header", [](SMALL &s) { LE_write32(&s.image[16], 11); }},
        {"sequence name outside its blob", [](SMALL &s) { LE_write32(&s.image[s.record], 100); }},
        {"more animations than the file holds", [](SMALL &s) { s.image[s.record + 16] = 9; }},
        {"more tags than the file holds", [](SMALL &s) { s.image[s.record + 18] = 2; }},
        {"animation name not ended in its field", [](SMALL &s) { std::memset(&s.image[s.anim], 'A', 10); }},
        {"tag name outside its blob", [](SMALL &s) { LE_write32(&s.image[s.tag], 1000); }},
        {"tag kind 16", [](SMALL &s) { s.image[s.tag + 4] = 16; }},
        {"string outside its blob", [](SMALL &s) { LE_write32(&s.image[s.tag + 8], 3); }},
    };
    for (const auto &c : cases) {
        // Built anew for each case, because the damage stays in the image.
        SMALL s = small();
        c.damage(s);
        EXPECT_EQ(load(s.image), 0) << c.what;
        EXPECT_EQ(SequenceTable.sequences, kept) << c.what;
    }
    EXPECT_EQ(ANIMSEQUENCE_loadImage(nullptr, 0), 0);
}

TEST_F(Table, FreeReleasesTheTableAndKeepsReferenceIds) {
    ASSERT_EQ(load(small().image), 1);
    ANIMSEQUENCE_free();
    EXPECT_EQ(SequenceTable.sequences, nullptr);
    EXPECT_EQ(SequenceTable.nameHash, nullptr);
    // With no table there is no first sequence to fall back to, so the lookup gives null here,
    // unlike a failed lookup in a loaded table.
    EXPECT_EQ(ANIMSEQUENCE_getSequenceFromName("M_STAND"), nullptr);
    // The id stays after the table is gone, so a reference id alone does not show that a table is
    // loaded.
    EXPECT_EQ(ANIMSEQUENCE_getSequenceReferenceItemForName("M_STAND")->id, 0);
}


// A remembered lookup follows every change of table, even one rebuilt in the
// same memory, and always gives what the plain lookup gives.
TEST_F(Table, ARememberedNameLookupFollowsTheLoadedTable) {
    const auto table = [](std::vector<const char *> names) {
        ANIMLIST list;
        list.typeCount = 1;
        for (const char *n : names) list.seqs.push_back(ANIMFIXTURE_seq(n, 0, {}));
        return list;
    };
    ANIMSEQUENCE_NAMECACHE cache{};
    // Compares the remembered lookup with the plain one at every step, so the cache may differ in
    // speed but never in its answer.
    const auto same = [&](const char *why) {
        EXPECT_EQ(ANIMSEQUENCE_getSequenceFromNameCached(&cache, "M_STAND"), ANIMSEQUENCE_getSequenceFromName("M_STAND"))
            << why;
    };
    same("no table");
    ASSERT_EQ(load(table({"FILLER", "M_STAND", "M_WALK"})), 1);
    same("first table");
    EXPECT_EQ(ANIMSEQUENCE_getSequenceFromNameCached(&cache, "M_STAND")->id, 1);
    // The same three names in another order give a table of the same size, which may land at the
    // same address. A cache that watched only the table pointer could then still answer with id 1,
    // where M_STAND no longer is.
    ASSERT_EQ(load(table({"FILLER", "M_WALK", "M_STAND"})), 1);
    same("reloaded");
    EXPECT_EQ(ANIMSEQUENCE_getSequenceFromNameCached(&cache, "M_STAND")->id, 2);
    ASSERT_EQ(load(table({"FILLER", "M_WALK", "M_JOG"})), 1);
    same("name missing: the first sequence");
    // A copy of the struct keeps the pointers while the global is emptied without freeing
    // anything. It has to be put back before ANIMSEQUENCE_free, which releases what the global
    // holds.
    const ANIMSEQUENCE_TABLE kept = SequenceTable;
    SequenceTable = ANIMSEQUENCE_TABLE{};
    same("table swapped out");
    SequenceTable = kept;
    same("table swapped back");
    ANIMSEQUENCE_free();
    same("freed");
    EXPECT_EQ(ANIMSEQUENCE_getSequenceFromNameCached(&cache, "M_STAND"), nullptr);
}

}  // namespace
