// The computer's tuning archive; see aicpubig.h.
#include "cmn/src/ai/attrib/aicpubig.h"

#include "cmn/src/util/var.h"
#include "core/big.h"

// Checks that a loaded image is an archive and hands a named INI member to the configuration
// table, reading straight from the caller's bytes.
const char AICPUBIG_ARCHIVE[] = "data\\cmn\\be\\aicpu.big";

int32_t AICPUBIG_isArchive(const uint8_t *image, int32_t size) {
    // The first 16 bytes tell the form of the directory.
    if (!image || size < 16 || BIG_typeofheader(image) == 0) return 0;
    const int32_t header = BIG_sizeofheader(image);
    return header >= 0 && header <= size;
}

int32_t AICPUBIG_applyMember(const uint8_t *image, int32_t size, const char *name) {
    uint32_t offset = 0, bytes = 0;
    if (!BIG_locateentryz(image, name, 0, &offset, &bytes)) return AICPUBIG_ABSENT;
    const uint32_t total = static_cast<uint32_t>(size);
    // Testing offset first lets the room left be found by subtraction; offset + bytes could wrap
    // past 32 bits and seem to fit.
    if (offset > total || bytes > total - offset) return AICPUBIG_OUTSIDE;
    VAR_setFromINIFile(reinterpret_cast<const char *>(image + offset), static_cast<int32_t>(bytes), nullptr);
    return AICPUBIG_APPLIED;
}
