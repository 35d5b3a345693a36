// The animation sequence table: every sequence of the match, loaded from
// "data\cmn\be\animlist.bin" into one block, with the tag-name table, the
// reference names that can be looked up and the lookups by name and id.
//
// File (little-endian, nothing aligned): a 48-byte header (totals of
// animation entries, secondary entries and tags at 4, 8, 12; total loaded tag
// bytes at 16; the tag-name, string and sequence-name blob sizes at 20, 24,
// 28; the tag-name hash size at 32; the sequence count N at 40 and the type
// count T at 44), T u32 first sequences of each type (0xFFFFFFFF: none), the
// three blobs, then N records of 19 bytes, each followed by its 28-byte
// animation entries, 21-byte secondary entries and tags (8-byte head and a
// payload sized by its kind).
#pragma once
#include <cstdint>

#include "cmn/src/mo/moanim.h"
#include "cmn/src/util/hash.h"

enum {
    ANIMSEQ_NONE = 0xFFFF,          // no sequence
    ANIMSEQ_MIRRORED = 0x8000,      // animation flag: play mirrored
    ANIMSEQ_CRITICAL = 0x10,        // first animation: critical region
    ANIMSEQ_LOOPING = 0x20000,      // first animation: looping
    ANIMSEQ_TAGKINDS = 16,
    ANIMSEQ_TAGNAMES = 52,
    ANIMSEQ_NAMEHASH = 566,
    ANIMSEQ_HEADER = 48,
    ANIMSEQ_RECORD = 19,
    ANIMSEQ_ANIMENTRY = 28,
    ANIMSEQ_SECONDARYENTRY = 21,
    ANIMSEQ_TAGHEAD = 8,
    ANIMSEQ_NAMEFIELD = 10,
};

// Tag ids: indices in the tag-name table.
enum {
    TAG_UNKNOWN = 0, TAG_AIBITFIELD, TAG_AMBIENTFACE, TAG_AUTOGEN, TAG_BALLIN, TAG_BALLOUT, TAG_BALLPOS,
    TAG_BLIP, TAG_BRIN, TAG_BROUT, TAG_CAMMOMENTMIRROR, TAG_CAMMOMENTSCRIPT, TAG_CHEAT, TAG_CONTACT,
    TAG_CRITICALREGION, TAG_DIRECTION, TAG_EXTRAHEADERPOWER, TAG_FIRSTBRANCH, TAG_HEADERCOLLISION, TAG_HIT,
    TAG_JOSTLE, TAG_JOSTLE_TURN, TAG_KD_BACKHEEL, TAG_KICKSPEC, TAG_LOOP, TAG_LOOSE_BALL, TAG_MIRROR,
    TAG_NOWARP, TAG_ORIENTATION, TAG_PLAYERANG, TAG_PLAYERINFO, TAG_POSITION, TAG_POWERRANGE,
    TAG_PROBABILITY, TAG_RELEASE, TAG_SCRIPTEDKICK, TAG_SIDELINE, TAG_SKILL, TAG_SPLINT, TAG_STARPLAYER,
    TAG_STATE, TAG_TACKLEE, TAG_TACKLER, TAG_TOUCH, TAG_TRANSLATE, TAG_VIRTUAL, TAG_WARP, TAG_HOLDBALLL,
    TAG_HOLDBALLR, TAG_STARVALUE, TAG_BALLWAYPOINT, TAG_DEBUG,
};

// A loaded tag.  The payload of its kind follows the head in loaded order:
// i16 fields two to a word (h), 32-bit values on word boundaries (u, w, f),
// strings as pointers into the string blob (s); kinds 10 and 15 hold h[0]
// then their 32-bit values from word 1.  Only the kind's own bytes exist.
struct ANIMSEQUENCE_TAG {
    uint32_t id;
    uint16_t kind;
    int16_t tick;
    union {
        int16_t h[8];
        uint32_t u[4];
        int32_t w[4];
        float f[4];
        const char *s[4];
    };
};

struct ANIMSEQUENCE_ANIM {
    MOANIM *anim;  // null when no animation of its name is registered
    int16_t offset;
    int16_t first;
    int16_t last;
    int16_t blend;
    int16_t facing;
    float rate;
    uint32_t flags;
};

struct ANIMSEQUENCE_SECONDARY {
    uint16_t index;  // in the face and hand bank; ANIMSEQ_NONE when absent
    int16_t start;
    int16_t first;
    int16_t last;
    uint8_t hand;    // 0 face, 1 hand
    float rate;
};

struct ANIMSEQUENCE {
    uint32_t flags;
    uint16_t type;
    uint16_t next;
    int16_t nextTick;
    int16_t nextFacing;
    ANIMSEQUENCE_ANIM *anims;
    ANIMSEQUENCE_SECONDARY *secondaries;
    ANIMSEQUENCE_TAG **tags;
    int16_t contactTick;
    int16_t contactHeight;
    uint16_t id;
    uint8_t animCount;
    uint8_t secondaryCount;
    uint8_t tagCount;
};

struct ANIMSEQUENCE_TABLE {
    char *tagNames;
    char *strings;
    char *sequenceNames;  // only while loading
    ANIMSEQUENCE *sequences;
    int32_t count;
    HASHTABLE *nameHash;
    HASHTABLE *tagHash;   // only while loading
    int32_t typeCount;
    uint32_t *types;      // start of the table's block
};

struct ANIMSEQUENCE_REFERENCE_ITEM {
    const char *name;
    int32_t id;
};

static_assert(sizeof(ANIMSEQUENCE_TAG) == 24);
static_assert(sizeof(ANIMSEQUENCE_ANIM) == 24);
static_assert(sizeof(ANIMSEQUENCE_SECONDARY) == 16);
static_assert(sizeof(ANIMSEQUENCE) == 36);
static_assert(sizeof(ANIMSEQUENCE_TABLE) == 36);
static_assert(sizeof(ANIMSEQUENCE_REFERENCE_ITEM) == 8);

extern ANIMSEQUENCE_TABLE SequenceTable;
extern const char *const mTagTable[ANIMSEQ_TAGNAMES + 1];
extern ANIMSEQUENCE_REFERENCE_ITEM seqReferences[];
extern const int32_t seqReferenceCount;

// Loaded size of a tag of each kind, and its payload bytes in the file.
int32_t ANIMSEQUENCE_tagLoadedSize(int32_t kind);
int32_t ANIMSEQUENCE_tagFileSize(int32_t kind);

// Loads the file (a missing or malformed one is fatal) and records "M_STAND"
// as the default standing sequence.
void ANIMSEQUENCE_init();
// Builds the table from a file image; 0 (nothing kept) when the image is
// malformed.
int32_t ANIMSEQUENCE_loadImage(const uint8_t *image, int32_t size);
void ANIMSEQUENCE_free();
// Counts the tables freed (loading frees the one before); never 0.
uint32_t ANIMSEQUENCE_tableGeneration();

ANIMSEQUENCE *ANIMSEQUENCE_getSequence(int32_t id);
ANIMSEQUENCE *ANIMSEQUENCE_getSequenceFromName(const char *name);
// A remembered name lookup: the sequence getSequenceFromName gave for one
// name, kept while the table it came from stays loaded and in place.
struct ANIMSEQUENCE_NAMECACHE {
    uint32_t generation;  // 0: never looked up
    const HASHTABLE *hash;
    const ANIMSEQUENCE *sequences;
    int32_t count;
    ANIMSEQUENCE *seq;
};
// getSequenceFromName(name) through the cache, which holds that one name.
ANIMSEQUENCE *ANIMSEQUENCE_getSequenceFromNameCached(ANIMSEQUENCE_NAMECACHE *cache, const char *name);
int32_t ANIMSEQUENCE_getSequenceIDFromName(const char *name);
int32_t ANIMSEQUENCE_sequenceExists(const char *name);
int32_t ANIMSEQUENCE_isSequenceThisName(const ANIMSEQUENCE *seq, const char *name);
int32_t ANIMSEQUENCE_isSequenceIDThisName(int32_t id, const char *name);
const char *ANIMSEQUENCE_getSequenceName(const ANIMSEQUENCE *seq);
const char *ANIMSEQUENCE_getSequenceNameFromSeqID(int32_t id);
ANIMSEQUENCE_REFERENCE_ITEM *ANIMSEQUENCE_getSequenceReferenceItemForID(int32_t id);
ANIMSEQUENCE_REFERENCE_ITEM *ANIMSEQUENCE_getSequenceReferenceItemForName(const char *name);
int32_t ANIMSEQUENCE_setSequenceReferenceItemIDForName(const char *name, int32_t id);
void ANIMSEQUENCE_checkForUnusedReferenceItems();

ANIMSEQUENCE_ANIM *ANIMSEQUENCE_getAnimation(ANIMSEQUENCE *seq, int32_t i);
ANIMSEQUENCE_ANIM *ANIMSEQUENCE_getAnimationFromSeqID(int32_t id, int32_t i);
uint32_t ANIMSEQUENCE_getAnimationStateFromSeqID(int32_t id, int32_t i);
MOANIM *ANIMSEQUENCE_getMOAnim(const ANIMSEQUENCE *seq, int32_t i);
MOANIM *ANIMSEQUENCE_getMOAnimFromSeqID(int32_t id, int32_t i);
int32_t ANIMSEQUENCE_getBlendTime(const ANIMSEQUENCE *seq, int32_t i);
int32_t ANIMSEQUENCE_getDefaultNextSequence(const ANIMSEQUENCE *seq, int32_t mirrored, int32_t *outStartTick,
                                            int32_t *outFacing);
int32_t ANIMSEQUENCE_getDefaultNextSequenceFromSeqID(int32_t id, int32_t mirrored, int32_t *outStartTick,
                                                     int32_t *outFacing);
