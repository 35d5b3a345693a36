// The property-text parser of the on-demand asset objects.
//
// Each property's value array holds as many values as there are ',' before
// the next ';' (plus one), so the arrays grow with the text, never with the
// product of its properties and its longest value list.
#include <cstring>

#include "vexo/include/cmn/vexo/runtimealloc.h"
#include "vexo/include/cmn/vexo/vexomem.h"

using namespace VEXOInternal;

namespace {
const char TEXT_TAG[] = "VEXOInternal::PropertyParser text";
const char PROPERTY_TAG[] = "VEXOInternal::Property new[]";
const char VALUE_TAG[] = "VEXOInternal::PropertyValue new[]";
const char SLOTS_TAG[] = "VEXOInternal::PropertyParser slots";

bool delimiter(char c) { return c == ';' || c == ',' || c == '='; }

// Values a property opening at p can hold: one more than the ',' before
// the next ';'.
int32_t slotsFrom(const char *p) {
    int32_t n = 1;
    for (; *p && *p != ';'; ++p) n += *p == ',';
    return n;
}
}  // namespace

char *PropertyParser::SkipDelims(char *p) {
    while (delimiter(*p)) ++p;
    return p;
}

char *PropertyParser::FindTokenEnd(char *p) {
    while (*p && !delimiter(*p)) ++p;
    return p;
}

PropertyParser::PropertyParser(const char *text) {
    if (!text) text = "";
    const size_t length = strlen(text);
    mCopyBytes = static_cast<uint32_t>(length + 1);
    // Allocate stops the program when the hook has no room; should the stop
    // return, nothing is parsed.
    mpCopy = static_cast<char *>(Allocate(mCopyBytes, TEXT_TAG));
    if (!mpCopy) return;
    memcpy(mpCopy, text, mCopyBytes);
    mAllocated = 1;
    for (const char *p = text; *p; ++p) mAllocated += *p == ';';
    const unsigned int recordBytes = static_cast<unsigned int>(mAllocated) * sizeof(Property);
    mpProperties = static_cast<Property *>(Allocate(recordBytes, PROPERTY_TAG));
    mpSlots = static_cast<int32_t *>(Allocate(static_cast<unsigned int>(mAllocated) * 4u, SLOTS_TAG));
    if (!mpProperties || !mpSlots) return;
    memset(mpProperties, 0, recordBytes);
    memset(mpSlots, 0, static_cast<size_t>(mAllocated) * 4u);

    Property *open = nullptr;
    char *p = SkipDelims(mpCopy);
    for (;;) {
        char *token = p;
        char *end = FindTokenEnd(p);
        const char d = *end;
        *end = '\0';
        if (d == '=') {
            // Every property closes at a ';' or the end, so there is a
            // record for each one that opens.
            if (!open && mUsed < mAllocated) {
                open = &mpProperties[mUsed];
                open->mpName = token;
                const int32_t slots = slotsFrom(end + 1);
                mpSlots[mUsed] = slots;
                open->mpValues = static_cast<PropertyValue *>(
                    Allocate(static_cast<unsigned int>(slots) * sizeof(PropertyValue), VALUE_TAG));
                if (!open->mpValues) {
                    mpSlots[mUsed] = 0;
                    open->mpName = nullptr;
                    return;
                }
                memset(open->mpValues, 0, static_cast<size_t>(slots) * sizeof(PropertyValue));
                ++mUsed;
            }
        } else if (open && open->mCount < mpSlots[open - mpProperties]) {
            open->mpValues[open->mCount++].mpText = token;
            if (d != ',') open = nullptr;
        } else if (d != ',') {
            open = nullptr;
        }
        if (d == '\0') break;
        p = end + 1;
    }
}

PropertyParser::~PropertyParser() {
    if (mpProperties && mpSlots)
        for (int32_t i = 0; i < mUsed; ++i)
        VEXOFree(mpProperties[i].mpValues, static_cast<unsigned int>(mpSlots[i]) * sizeof(PropertyValue));
    if (mpSlots) VEXOFree(mpSlots, static_cast<unsigned int>(mAllocated) * 4u);
    if (mpProperties) VEXOFree(mpProperties, static_cast<unsigned int>(mAllocated) * sizeof(Property));
    if (mpCopy) VEXOFree(mpCopy, mCopyBytes);
}
