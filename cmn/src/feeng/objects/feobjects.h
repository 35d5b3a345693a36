// The widget types of the front end: each is one handler registered under
// its type code, with a private part that follows the common FEOBJECT
// header in the same block (allocated at the type's record size by the
// layout builder).  Every handler passes what it does not handle to
// FEOBJ_defaultMessage.
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/feobj.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/engine/fetexdesc.h"

struct SHAPE;
struct FE3DSCENE;

enum {
    FEOBJ_NAMEBYTES = 64,  // a widget's shape file name: 63 characters and the NUL
    FEOBJ_MAXFRAMES = 65,  // frames of an animated button or picture
    FEOTITLE_SHAPES = 80,
    FEOTITLE_LANGUAGES = 14,
    FEOFADE_LINES = 32,
    FEOSBAR_TARGETS = 8,
};

// Record sizes of the layout builder's create table.
enum {
    FEOBJ_SIZE_PICTURE = 292,
    FEOBJ_SIZE_TEXT = 196,
    FEOBJ_SIZE_BUTTON = 228,
    FEOBJ_SIZE_BAR = 340,
    FEOBJ_SIZE_SBAR = 440,
    FEOBJ_SIZE_ANIMP = 572,
    FEOBJ_SIZE_ANIMB = 720,
    FEOBJ_SIZE_SLIDE = 372,
    FEOBJ_SIZE_RECT = 240,
    FEOBJ_SIZE_FADETEXT = 364,
    FEOBJ_SIZE_ARC = 216,
    FEOBJ_SIZE_TITLE = 1728,
};

struct FEOBJ_RECT {
    FEOBJECT h;
    uint32_t colours[4];
};

struct FEOBJ_LINE {
    FEOBJECT h;
    float from[3], to[3];
    uint32_t colours[4];
};

struct FEOBJ_ARC {
    FEOBJECT h;
    uint32_t segments;
    uint32_t colours[4];
};

struct FEOBJ_TEXT {
    FEOBJECT h;
    int16_t textId;
    uint16_t *text;
    int8_t font;
    uint8_t layout;  // bits 0-1 alignment, 0x80 wrap
    uint8_t colour;
};
enum : uint8_t { FEOTEXT_WRAP = 0x80 };

struct FEOBJ_FADETEXT {
    FEOBJECT h;
    uint16_t *lines[FEOFADE_LINES];
    int8_t font;
    uint8_t alignment;
    uint8_t lineColours[FEOFADE_LINES];
    uint8_t counter, length, state;
    uint8_t lineCount, lineSpacing;
};
enum : uint8_t { FEOFADE_IN = 1, FEOFADE_OUT = 2, FEOFADE_STEADY = 4 };

struct FEOTITLESHAPE {
    uint32_t id;
    uint16_t number;  // 65535: not found
    FETEXDESC *texture;
    void *extra;
};
struct FEOBJ_TITLE {
    FEOBJECT h;
    char shapeFile[FEOBJ_NAMEBYTES];
    int16_t shapeCount;
    int8_t alignment;
    int16_t counts[FEOTITLE_LANGUAGES];
    int16_t rows[FEOTITLE_LANGUAGES][4];
    int16_t current;
    FEOTITLESHAPE shapes[FEOTITLE_SHAPES];
    uint8_t options;
};

struct FEOBJ_GROUP {
    FEOBJECT h;
    FEOBJECT *member;
};

struct FEOPICTENTRY {
    uint32_t id;
    int16_t number;
    FETEXDESC *texture;
    void *extra;
};
static_assert(sizeof(FEOPICTENTRY) == 16);
struct FEOBJ_PICTURE {
    FEOBJECT h;
    char shapeFile[FEOBJ_NAMEBYTES];
    int16_t count;
    int16_t current;
    FEOPICTENTRY *table;
    uint32_t layoutBits;
    uint8_t flags;
    void *palette;
    float waiting[3];
    FE3DSCENE *scene;
};
enum : uint8_t {
    FEOPICT_ALLSHAPES = 0x01,
    FEOPICT_MARKED = 0x02,
    FEOPICT_DRAWN = 0x04,
    FEOPICT_LANGUAGE = 0x08,
    FEOPICT_MOVE = 0x10,
    FEOPICT_LOCALTEX = 0x20,
    FEOPICT_FLAG3D = 0x40,
    FEOPICT_PALETTE = 0x80,
};

struct FEOBUTTONSTATE {
    uint16_t flags;  // bit 0 selectable
    char shapeFile[66];
    uint32_t ids[4];
    FETEXDESC *textures[4];
};
static_assert(sizeof(FEOBUTTONSTATE) == 100);
struct FEOBJ_BUTTON {
    FEOBJECT h;
    uint16_t buttonFlags;  // bit 0 locked
    int16_t font;
    uint16_t textId;
    uint16_t *text;
    uint16_t alignment;
    uint16_t colours[4];
    float textOffset[2];
    int8_t stateCount;
    int8_t current;
    FEOBUTTONSTATE *states;
};

struct FEOBJ_ANIMB {
    FEOBJECT h;
    uint8_t animFlags;  // bit 0 still
    char shapeFile[67];
    FETEXDESC *frames[FEOBJ_MAXFRAMES];
    uint16_t frameCount;
    FEANIM anims[4];  // normal, hilited, pressed, disabled
    int16_t font;
    uint16_t textId;
    uint16_t *text;
    uint16_t alignment;
    uint16_t colours[4];
    float textOffset[2];
};

struct FEOBJ_ANIMP {
    FEOBJECT h;
    uint8_t animFlags;  // bit 0 still, bit 1 streaming
    char shapeFile[67];
    FETEXDESC *frames[FEOBJ_MAXFRAMES];
    uint16_t frameCount;
    FEANIM anim;
    uint16_t streamMark;
    int32_t request;
    void *data;
};
enum : uint8_t { FEOANIM_STILL = 0x01, FEOANIM_STREAMING = 0x02 };

struct FEOBJ_CHECK {
    FEOBJECT h;
    int32_t value;
    char shapeFile[FEOBJ_NAMEBYTES];
    uint32_t ids[6];
    FETEXDESC *textures[6];
};
enum { FEOBJ_SIZE_CHECK = static_cast<int>(sizeof(FEOBJ_CHECK)) };

struct FEOBJ_BAR {
    FEOBJECT h;
    char shapeFile[FEOBJ_NAMEBYTES];
    uint32_t shapeId;
    uint16_t shapeNumber;
    FETEXDESC *textures[16];
    uint8_t textureCount;
    int32_t maximum, value;
    uint8_t direction;
};

struct FEOBJ_SLIDE {
    FEOBJECT h;
    char shapeFile[FEOBJ_NAMEBYTES];
    uint32_t ids[7];
    FETEXDESC *textures[8];
    uint16_t sliderFlags;
    uint8_t orientation;  // 0 horizontal, 1 vertical
    float trackOffset[2], thumbOffset[2];
    float extra[4];
    float travelStart, travelEnd;
    int32_t minimum, maximum, value, previous;
    FEOBJID target;
};
enum : uint16_t { FEOSLIDE_LIMIT = 0x4 };

struct FEOBJ_SBAR {
    FEOBJECT h;
    char shapeFile[FEOBJ_NAMEBYTES];
    uint32_t ids[8];
    FETEXDESC *textures[8];
    uint8_t orientation;  // 1 vertical
    float trackStart[2];
    float trackImage[2], arrow1[2], arrow2[2];
    float thumb[2];
    float travel[2];
    float trackSize[2];
    float arrow1Size[2], arrow2Size[2];
    float thumbSize[2];
    FEOBJID targets[FEOSBAR_TARGETS];
    int8_t targetCount;
    uint16_t barFlags;
    uint16_t total, visible, position;
};
enum : uint16_t { FEOSBAR_ARROW1 = 0x1, FEOSBAR_ARROW2 = 0x2, FEOSBAR_PROPORTIONAL = 0x20 };

// Formation field: the formation's first 25 words (11 positions x, y in
// formation units, then three more), the nine images of the layout (the
// second is the player marker) and the four float pairs it gives.
enum { FEOFIELD_WORDS = 25, FEOFIELD_POSITIONS = 11, FEOFIELD_SHAPES = 9 };
struct FEOBJ_FIELD {
    FEOBJECT h;
    int32_t formation[FEOFIELD_WORDS];
    char shapeFile[FEOBJ_NAMEBYTES];
    uint32_t ids[FEOFIELD_SHAPES];
    FETEXDESC *textures[FEOFIELD_SHAPES];
    uint8_t displayMode;
    uint8_t lineupByte;  // byte 7 of the last line-up record
    float pairs[4][2];
};

// Tree (knock-out bracket).
enum { FEOTREE_NAMECHARS = 64 };
struct FEOTREESIDE {
    uint16_t name[FEOTREE_NAMECHARS];
    uint32_t scores[3];  // 255: not played
    int32_t extra;
    uint8_t legs;
    int8_t extraMode;  // 1 the "after extra time" text, 2 the extra number
    uint32_t sideFlags;  // 1, 2 a user side; 4 no box
    uint16_t teamId;
};
struct FEOTREEBRACKET {
    FEOTREESIDE home, away;
    FEOTREEBRACKET *next;
};
struct FEOTREEGROUP {
    uint32_t count;
    FEOTREEBRACKET *first;
    FEOTREEGROUP *next;
};
struct FEOTREEGROUPS {
    uint32_t count;
    FEOTREEGROUP *first;
};
struct FEOBJ_TREE {
    FEOBJECT h;
    FEOTREEGROUPS groups;
    int32_t font;
    uint16_t nameColour;
    char shapeFile[FEOBJ_NAMEBYTES];
    uint32_t ids[3];  // a second image, the trophy, the tie image
    FETEXDESC *textures[3];
    float scrollX, scrollY;
    float cellWidth, cellHeight;
    float gapX, gapY;
    float originX, originY;
    float homeName[2], awayName[2];
    float homeScore[2], awayScore[2];
    float nameWidth, scoreWidth;
    float offsetX, offsetY;
    float treeWidth, treeHeight;
    float finals[8];
    int32_t alignment;
    uint32_t treeFlags;  // bit 0 final knock-out stage
};
enum : uint32_t { FEOTREE_FINAL = 0x1 };

struct FEOBJ_VIDEO {
    FEOBJECT h;
    int32_t rect[4];
    int32_t movie;
    int32_t status;
};

// The 3D player: an attribute block and the callbacks another module
// installs (slot 4 is never set).
enum { FEOPLAYER_ATTRBYTES = 76, FEOPLAYER_SLOTS = 8 };
typedef int32_t (*FEOPLAYERCB)(void *argument, uint32_t value);
struct FEOBJ_PLAYER {
    FEOBJECT h;
    uint8_t attributes[FEOPLAYER_ATTRBYTES];
    FEOPLAYERCB callbacks[FEOPLAYER_SLOTS];
};

enum {
    FEOBJ_SIZE_FIELD = 496,
    FEOBJ_SIZE_TREE = 444,
    FEOBJ_SIZE_VIDEO = 212,
    FEOBJ_SIZE_PLAYER = 292,
    FEOBJ_SIZE_FIESTA = 184,
};
static_assert(sizeof(FEOBJ_FIELD) <= FEOBJ_SIZE_FIELD);
static_assert(sizeof(FEOBJ_TREE) <= FEOBJ_SIZE_TREE);
static_assert(sizeof(FEOBJ_VIDEO) <= FEOBJ_SIZE_VIDEO);
static_assert(sizeof(FEOBJ_PLAYER) <= FEOBJ_SIZE_PLAYER);
static_assert(sizeof(FEOBJECT) <= FEOBJ_SIZE_FIESTA);

static_assert(sizeof(FEOBJ_PICTURE) <= FEOBJ_SIZE_PICTURE);
static_assert(sizeof(FEOBJ_TEXT) <= FEOBJ_SIZE_TEXT);
static_assert(sizeof(FEOBJ_BUTTON) <= FEOBJ_SIZE_BUTTON);
static_assert(sizeof(FEOBJ_BAR) <= FEOBJ_SIZE_BAR);
static_assert(sizeof(FEOBJ_SBAR) <= FEOBJ_SIZE_SBAR);
static_assert(sizeof(FEOBJ_ANIMP) <= FEOBJ_SIZE_ANIMP);
static_assert(sizeof(FEOBJ_ANIMB) <= FEOBJ_SIZE_ANIMB);
static_assert(sizeof(FEOBJ_SLIDE) <= FEOBJ_SIZE_SLIDE);
static_assert(sizeof(FEOBJ_RECT) <= FEOBJ_SIZE_RECT);
static_assert(sizeof(FEOBJ_FADETEXT) <= FEOBJ_SIZE_FADETEXT);
static_assert(sizeof(FEOBJ_ARC) <= FEOBJ_SIZE_ARC);
static_assert(sizeof(FEOBJ_TITLE) <= FEOBJ_SIZE_TITLE);

// Handlers.
int32_t FEOBJ_RECT_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2);
int32_t FEOBJ_LINE_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2);
int32_t FEOBJ_ARC_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2);
int32_t FEOBJ_TEXT_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2);
int32_t FEOBJ_FADETEXT_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2);
int32_t FEOBJ_TITLE_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2);
int32_t FEOBJ_GROUP_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2);
int32_t FEOBJ_PICTURE_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2);
int32_t FEOBJ_BUTTON_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2);
int32_t FEOBJ_ANIMB_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2);
int32_t FEOBJ_ANIMP_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2);
int32_t FEOBJ_CHECK_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2);
int32_t FEOBJ_BAR_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2);
int32_t FEOBJ_SLIDE_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2);
int32_t FEOBJ_SBAR_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2);
int32_t FEOBJ_FIELD_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2);
int32_t FEOTREE_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2);
int32_t FEOBJ_VIDEO_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2);
int32_t FEOBJ_PLAYER_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2);
int32_t FEOBJ_FIESTA_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2);

// Module registrations, in the order FEOBJ_initObjects calls them.
void FEOBJ_BUTTON_initModule();
void FEOBJ_FIELD_initModule();
void FEOBJ_LIST_initModule();
void FEOBJ_RECT_initModule();
void FEOBJ_TEXT_initModule();
void FEOBJ_SOUND_initModule();
void FEOBJ_GROUP_initModule();
void FEOBJ_PICTURE_initModule();
void FEOBJ_BAR_initModule();
void FEOBJ_ANIMB_initModule();
void FEOBJ_ANIMP_initModule();
void FEOBJ_SLIDE_initModule();
void FEOBJ_SBAR_initModule();
void FEOBJ_PLAYER_initModule();
void FEOTREE_initModule();
void FEOBJ_VIDEO_initModule();
void FEOBJ_FADETEXT_initModule();
void FEOBJ_CHECK_initModule();
void FEOBJ_EDIT_initModule();
void FEOBJ_TITLE_initModule();
void FEOBJ_ARC_initModule();
void FEOBJ_LINE_initModule();
void FEOBJ_FIESTA_initModule();

// Text helpers.
void FEOTEXT_drawText(const uint16_t *text, float width, int32_t ignored, int32_t alignment, float x, float y);
void FEOFADE_setFadeFrames(FEOBJECT *object, int32_t frames);
// The title's language column, shared by all titles.
int32_t FEOTITLE_getLanguageColumn();
// Records object as its navigation group's member (the group object of
// that id on the default screen).
void FEOGROUP_updateHilite(FEOBJECT *object);

// Picture.
void FEOPICT_setTexture(FEOBJECT *object, FETEXDESC *texture, int32_t index);
void FEOPICT_setNumTextures(FEOBJECT *object, int32_t count);
void FEOPICT_setLocalTexture(FEOBJECT *object, const SHAPE *shape);
// The entry a language picture shows for a text language.
int32_t FEOPICT_languageEntry(int32_t language);

// Animated picture streaming.
void FEOANIMP_loadStreamingData(FEOBJECT *object, const char *name);
void FEOANIMP_cancelStreamingData(FEOBJECT *object);
void FEOANIMP_purgeStreamingData(FEOBJECT *object);
int32_t FEOBJ_ANIMP_loadFileDoneCB(void *data, int32_t request);
// The frame count of a loaded animation file: its little-endian u16 at
// byte 8, bounded by the frame tables and 0 for a file too short to hold it.
int32_t FEOANIMP_streamFrameCount(const void *data, int32_t size);

