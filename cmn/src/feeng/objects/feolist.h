// The list widget (type 4): a grid of 16-bit item texts in fixed cells, a
// scrolled window of visible cells, a cursor on the current item, item
// formats of up to 12 columns, and in-place editing of one cell.  The edit
// widget (type 14) and the edit descriptor both widgets share for text entry
// with a game pad.
#pragma once
#include <cstdint>

#include "cmn/src/feeng/objects/feobjects.h"

enum {
    FEOBJTYPE_LISTWIDGET = 4,
    FEOBJTYPE_EDITWIDGET = 14,
    FEOBJ_SIZE_LIST = 3328,
    FEOBJ_SIZE_EDIT = 412,
    FEOLIST_COLUMNS = 12,
    FEOLIST_FORMATCHARS = 360,   // the format string, without its terminator
    FEOLIST_TEMPLATECHARS = 63,  // a column template, without its terminator
    FEOEDIT_BUFFERCHARS = 256,   // the edit widget's text buffer
    FEOEDIT_MAXLINES = 16,
    FEOLIST_ITEMCHARS = 1024,    // the longest item text a list composes
};

// List flags.
enum : uint16_t {
    FEOLIST_VERTICAL = 0x0001,
    FEOLIST_HORIZONTAL = 0x0002,
    FEOLIST_WRAP = 0x0004,
    FEOLIST_EDITING = 0x0008,
    FEOLIST_SHOWHILITE = 0x0010,
    FEOLIST_RING = 0x0020,
    FEOLIST_SCROLLED = 0x0040,
    FEOLIST_FLAG80 = 0x0080,
    FEOLIST_WHOLECELLS = 0x0200,
};

// Item status bits.
enum : uint8_t {
    FEOITEM_CURRENT = 0x01,
    FEOITEM_MARKED = 0x02,
    FEOITEM_UNAVAILABLE = 0x04,
    FEOITEM_COMPOSED = 0x10,
};

// Highlight mode bits.
enum : uint32_t {
    FEOHILITE_RECT = 1,
    FEOHILITE_IMAGE = 2,
    FEOHILITE_RECTMODE = 4,
    FEOHILITE_CURRENTCOLOUR = 8,
    FEOHILITE_ALWAYS = 16,
};

struct FEOEDITDESC;
// May refuse a typed character (answer 0).
typedef int32_t (*FEOEDITCALLBACK)(uint32_t character, FEOEDITDESC *descriptor);

struct FEOEDITDESC {
    uint8_t mode;  // 0 or 1 accept printable characters
    uint32_t cursorVisible;
    uint16_t blinkPeriod;
    int8_t font;
    uint8_t colour;
    uint16_t *text;
    int16_t maxLength;
    uint8_t alignment;  // 0 left, 1 centred, 2 right, 3 left
    float width;
    float lineHeight;
    int16_t lines;
    uint16_t cursor;
    uint16_t blinkCounter;
    uint32_t selected;
    FETEXDESC *cursorTexture;
};
static_assert(sizeof(FEOEDITDESC) == 44);

struct FEOLISTCOLFMT {
    uint32_t widthGiven, xGiven, yGiven, alignGiven, colourGiven, fontGiven, templateGiven;
    uint8_t kind;  // 0 none, 1 text, 2 object column
    float width, x, y;
    uint8_t alignment, colour, font;
    uint16_t text[FEOLIST_TEMPLATECHARS + 1];
};
enum : uint8_t { FEOCOL_NONE = 0, FEOCOL_TEXT = 1, FEOCOL_OBJECT = 2 };

struct FEOLISTCELL {
    uint16_t *text;
    float width;
    uint8_t flags;  // bit 0 own colour
    uint8_t colour;
};

struct FEOBJ_LIST;
typedef void (*FEOLISTITEMCALLBACK)(FEOBJ_LIST *list, int32_t item);

struct FEOBJ_LIST {
    FEOBJECT h;
    uint16_t listFlags;
    int16_t columnCount;  // of the format
    FEOLISTCOLFMT columns[FEOLIST_COLUMNS];
    int8_t font;
    uint8_t normalColour, currentColour, markedColour, unavailableColour;
    uint16_t format[FEOLIST_FORMATCHARS + 1];
    uint16_t *items;
    uint8_t *status;
    FEOLISTCELL *cells;
    int16_t itemCount, maxItems, itemLength;
    int16_t gridColumns, gridRows;
    int16_t cellHeight, cellWidth;
    int16_t visibleColumns, visibleRows;
    int16_t current, ringIndex;
    float scrollX, scrollY;
    // Highlight.
    uint32_t hiliteMode;
    float hiliteOffset[2], hiliteSize[2];
    char hiliteFile[FEOBJ_NAMEBYTES];
    uint32_t hiliteShape;
    FETEXDESC *hiliteTexture;
    uint32_t hiliteColours[4];
    // In-place edit.
    char cursorFile[FEOBJ_NAMEBYTES];
    uint32_t cursorShape;
    FETEXDESC *cursorTexture;
    int16_t editRow, editColumn, editLength;
    int16_t copyRow, copyColumn;
    FEOEDITDESC edit;
    FEOEDITCALLBACK editCallback;
    int32_t repeatRate;  // -1 leaves the engine's rate
    FEOLISTITEMCALLBACK itemCallback;
    FEOBJ_LIST *linked;
    int16_t textOffsetY;
    // Slots the buffers were reserved for (kept across inits).
    int16_t reservedSlots, reservedItems, reservedColumns;
};
static_assert(sizeof(FEOBJ_LIST) <= FEOBJ_SIZE_LIST);

struct FEOBJ_EDIT {
    FEOBJECT h;
    char shapeFile[FEOBJ_NAMEBYTES];
    char cursorFile[67];
    uint32_t shapes[4];  // normal, hilited, editing, disabled
    FETEXDESC *textures[4];
    uint32_t cursorShape;
    uint8_t colours[4];
    float textOffset[2];
    FEOEDITCALLBACK callback;
    FEOEDITDESC edit;
};
static_assert(sizeof(FEOBJ_EDIT) <= FEOBJ_SIZE_EDIT);

int32_t FEOBJ_LIST_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2);
int32_t FEOBJ_EDIT_message(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2);

// Items.
void FEOBJ_LIST_addItem(FEOBJ_LIST *list, const uint16_t *text);
void FEOBJ_LIST_setItem(FEOBJ_LIST *list, const uint16_t *text, int32_t index);
void FEOBJ_LIST_removeItem(FEOBJ_LIST *list, int32_t index);
void FEOBJ_LIST_resetItems(FEOBJ_LIST *list);

// Formats and cells.
int32_t FEOLIST_getColumnFormat(const uint16_t *format, int32_t column, FEOLISTCOLFMT *record);
void FEOLIST_parseFormat(FEOBJ_LIST *list);
void FEOBJ_LIST_setFormat(FEOBJ_LIST *list, const uint16_t *format);
int32_t FEOLIST_getColumnFontID(const FEOBJ_LIST *list, int32_t column);
// buffer receives at most size - 1 characters.
void FEOLIST_getItemCell(const FEOLISTCELL *cells, int32_t row, int32_t column, int32_t columnCount,
                         uint16_t *buffer, int32_t size);
void FEOLIST_removeItemCell(FEOLISTCELL *cells, int32_t row, int32_t column, int32_t columnCount);
// The item's slot ends at slotEnd: moved texts never pass it.
void FEOLIST_insertItemCell(FEOLISTCELL *cells, int32_t row, int32_t column, int32_t columnCount,
                            const uint16_t *text, const uint16_t *slotEnd);
void FEOLIST_initEditItem(FEOBJ_LIST *list, int32_t row, int32_t column);
void FEOLIST_purgeEditItem(FEOBJ_LIST *list);
int32_t FEOLIST_setAttachObjPos(FEOBJ_LIST *list, FEOBJECT *object);
void FEOBJ_LIST_draw(FEOBJ_LIST *list, uint32_t argument);
void FEOBJ_LIST_drawComposedString(FEOBJ_LIST *list, int32_t colour, int32_t colourFixed, int32_t item, float x,
                                   float y);

// Edit descriptor.
void FEOEDIT_initDesc(FEOEDITDESC *desc, int32_t mode);
void FEOEDIT_update(FEOEDITDESC *desc, uint32_t elapsed);
void FEOEDIT_setText(FEOEDITDESC *desc, const uint16_t *text, int32_t bufferChars);
void FEOEDIT_clearText(FEOEDITDESC *desc);
void FEOEDIT_cutExtraSpace(uint16_t *text);
int32_t FEOEDIT_makeValidLength(FEOEDITDESC *desc);
int32_t FEOEDIT_addCharacter(FEOBJECT *obj, FEOEDITDESC *desc, uint32_t key, FEOEDITCALLBACK callback);
void FEOEDIT_prevCharacter(FEOBJECT *obj, FEOEDITDESC *desc);
void FEOEDIT_nextCharacter(FEOBJECT *obj, FEOEDITDESC *desc);
void FEOEDIT_curRight(FEOBJECT *obj, FEOEDITDESC *desc);
void FEOEDIT_curLeft(FEOBJECT *obj, FEOEDITDESC *desc);
void FEOEDIT_draw(FEOEDITDESC *desc, int32_t editing, float x, float y);
// The character set steps alone (no sound, no length rule).
uint32_t FEOEDIT_stepForward(uint32_t c);
uint32_t FEOEDIT_stepBack(uint32_t c);
int32_t FEOEDIT_length(const uint16_t *text);
