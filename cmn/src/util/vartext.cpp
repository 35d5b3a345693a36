#include "cmn/src/util/vartext.h"

#include <cstdio>

#include "cmn/src/util/var.h"
#include "core/print.h"

const char *VARTEXT_get(const char *key, int32_t form, char *number) {
    const int32_t type = VAR_getType(key);
    if (type < 0) return nullptr;
    if (type == VARTYPE_STRING) return VAR_getString(key);
    if (type == VARTYPE_INT && form == VARTEXT_LIST && number) {
        std::snprintf(number, VARTEXT_NUMBERBYTES, "%d", static_cast<int>(VAR_getInt(key)));
        return number;
    }
    PRINT_string(PRINT_ALERT, "VAR: %s holds no text (type %d), ignored\n", key, static_cast<int>(type));
    return nullptr;
}
