// PLACEHOLDER of the flag loader; see aflag.h.
#include "cmn/src/fescrn/aflag.h"

#include "cmn/src/arch/calllog.h"

void AFLAG_loadFile(FEOBJID id, FESCREENREC *, const char *directory, const char *file, int32_t flag) {
    char text[5];
    for (int32_t i = 0; i < 4; ++i) text[i] = static_cast<char>(id >> (24 - 8 * i));
    text[4] = 0;
    CALLLOG_add("AFLAG_loadFile(%s,%s,%s,%d)", text, directory ? directory : "", file ? file : "",
                static_cast<int>(flag));
}

void AFLAG_changeShape(FESCREENREC *, FEOBJID id, FEOBJID shape) {
    char a[5], b[5];
    for (int32_t i = 0; i < 4; ++i) a[i] = static_cast<char>(id >> (24 - 8 * i)), b[i] = static_cast<char>(shape >> (24 - 8 * i));
    a[4] = b[4] = 0;
    CALLLOG_add("AFLAG_changeShape(%s,%s)", a, b);
}

FEOBJID AFLAG_makeShapeID(int32_t number) {
    CALLLOG_add("AFLAG_makeShapeID(%d)", static_cast<int>(number));
    return static_cast<FEOBJID>(CALLLOG_result("AFLAG_makeShapeID", static_cast<int32_t>(FEOBJ_intToID(number))));
}
