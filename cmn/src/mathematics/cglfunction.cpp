// Stands in for the function curves until the match simulation is built:
// recognition is real; parsing and printing a curve are not there yet, so a
// curve text is not stored and no block prints as a curve.
#include "cmn/src/mathematics/cglfunction.h"

#include <cstring>

int32_t CGLFUNCTION_stringIsFunction(const char *text) {
    if (!text) return 0;
    return strstr(text, "interpolation=") && strstr(text, "numpoints=") && strstr(text, "scalars=[") &&
                   strstr(text, "data=[")
               ? 1
               : 0;
}

int32_t CGLFUNCTION_dataIsFunction(const void *block) {
    if (!block) return 0;
    uint32_t tag = 0;
    int32_t size = 0;
    memcpy(&size, static_cast<const uint8_t *>(block) - 4, 4);
    if (size != CGLFUNCTION_BLOCKBYTES) return 0;
    memcpy(&tag, block, 4);
    return tag == CGLFUNCTION_TAG ? 1 : 0;
}

int32_t CGLFUNCTION_newFunction(const char *, const char *) { return 0; }

int32_t CGLFUNCTION_getFunction(const char *, char *out) {
    if (out) out[0] = 0;
    return 0;
}
