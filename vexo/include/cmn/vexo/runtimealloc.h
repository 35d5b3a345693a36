// Objects a loaded asset asks for by property text: an imported symbol
// "RUNTIME_ALLOC::<properties>" of type "VEXO::TAR" or "VEXO::GeoPrimState"
// is built by the constructor registered for its type, which parses the
// text and returns the object's address for the loader to link.
//
// A property text is properties separated by ';', each a name, '=' and one
// or more values separated by ','; nothing is trimmed and names and values
// compare with case: "SHAPENAME=wall,1;SetClampMode=VEXO::CM_CLAMP;UID=1".
#pragma once
#include <cstdint>

namespace VEXO {
class DynamicLoader;
}

namespace VEXOInternal {
struct PropertyValue {
    char *mpText;  // into the parser's copy of the text
};
static_assert(sizeof(PropertyValue) == 4);

struct Property {
    const char *mpName;
    int32_t mCount;  // values
    PropertyValue *mpValues;
};
static_assert(sizeof(Property) == 12);

// The parsed form of one property text.  Its copy of the text and its arrays
// come from the library's allocation hooks and go back with their sizes.
class PropertyParser {
public:
    explicit PropertyParser(const char *text);
    ~PropertyParser();
    PropertyParser(const PropertyParser &) = delete;
    PropertyParser &operator=(const PropertyParser &) = delete;

    // Properties in the order they appear.
    int32_t Count() const { return mUsed; }
    const Property &operator[](int32_t i) const { return mpProperties[i]; }

    // Past the leading ';', ',' and '=' characters.
    static char *SkipDelims(char *p);
    // The next ';', ',' or '=', or the end of the text.
    static char *FindTokenEnd(char *p);

private:
    char *mpCopy = nullptr;
    uint32_t mCopyBytes = 0;
    Property *mpProperties = nullptr;
    int32_t mAllocated = 0;  // property records
    int32_t mUsed = 0;
    int32_t *mpSlots = nullptr;  // value slots of each record
};

// The loader's constructors and destructors of "VEXO::TAR" (a block of
// count textures, 96 bytes each) and "VEXO::GeoPrimState" (one state).
void *RuntimeAllocTARConstructor(const char *properties, VEXO::DynamicLoader &loader, int &count,
                                 bool &destroyWithLoader);
void RuntimeAllocTARDestructor(void *object, int count);
void *RuntimeAllocGeoPrimStateConstructor(const char *properties, VEXO::DynamicLoader &loader, int &count,
                                          bool &destroyWithLoader);
void RuntimeAllocGeoPrimStateDestructor(void *object, int count);

// Textures one "SHAPENAME" may ask for; larger counts are cut to it.
constexpr int32_t RUNTIME_TAR_MAX = 256;
}  // namespace VEXOInternal
