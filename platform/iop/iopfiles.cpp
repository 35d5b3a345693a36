// The I/O processor stand-in's module files: a module path names a file on
// the development host or on the disc in the drive.
#include <strings.h>

#include <cctype>
#include <cstring>

#include "platform/disc/disc.h"
#include "platform/host/host.h"
#include "platform/iop/iop.h"

namespace {

enum { PVD_SECTOR = 16, MAXDIRBYTES = 64 * DISC_SECTOR, COMPONENTMAX = 64 };

uint32_t le32(const uint8_t *p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// Reads sectors [lsn, lsn + count) through the disc library and waits.
bool readSectors(uint32_t lsn, uint32_t count, uint8_t *buffer) {
    CDREADMODE mode = {};
    if (!sceCdRead(lsn, count, buffer, &mode)) return false;
    sceCdSync(0);
    return sceCdGetError() == DISC_ERR_NONE;
}

// Looks component up in the directory extent; fills its extent and size.
bool findInDirectory(uint32_t extent, uint32_t size, const char *component, size_t len, uint32_t *outExtent,
                     uint32_t *outSize) {
    static uint8_t dir[MAXDIRBYTES];
    if (size > MAXDIRBYTES) size = MAXDIRBYTES;
    uint32_t sectors = (size + DISC_SECTOR - 1) / DISC_SECTOR;
    if (sectors == 0 || !readSectors(extent, sectors, dir)) return false;
    uint32_t pos = 0;
    while (pos < size) {
        uint32_t reclen = dir[pos];
        if (reclen == 0) {  // records do not cross sectors: go on at the next one
            pos = (pos / DISC_SECTOR + 1) * DISC_SECTOR;
            continue;
        }
        if (reclen < 34 || pos + reclen > size) return false;
        const uint8_t *rec = dir + pos;
        uint32_t namelen = rec[32];
        if (33 + namelen > reclen) return false;
        const char *name = reinterpret_cast<const char *>(rec + 33);
        size_t n = 0;
        while (n < namelen && name[n] != ';') n++;
        if (n > 0 && name[n - 1] == '.') n--;  // a name without extension ends in '.'
        if (n == len && strncasecmp(name, component, len) == 0) {
            *outExtent = le32(rec + 2);
            *outSize = le32(rec + 10);
            return true;
        }
        pos += reclen;
    }
    return false;
}

int32_t discFileExists(const char *path) {
    uint8_t pvd[DISC_SECTOR];
    if (!readSectors(PVD_SECTOR, 1, pvd) || pvd[0] != 1 || std::memcmp(pvd + 1, "CD001", 5) != 0) return 0;
    uint32_t extent = le32(pvd + 156 + 2);
    uint32_t size = le32(pvd + 156 + 10);
    const char *p = path;
    while (*p) {
        while (*p == '\\' || *p == '/') p++;
        size_t len = std::strcspn(p, "\\/;");
        if (len == 0) break;
        if (len >= COMPONENTMAX || !findInDirectory(extent, size, p, len, &extent, &size)) return 0;
        p += len;
        if (*p == ';') break;
    }
    return p != path ? 1 : 0;
}

// "host" + digits + ':'.
bool isHostPath(const char *path) {
    if (strncasecmp(path, "host", 4) != 0) return false;
    const char *p = path + 4;
    while (std::isdigit(static_cast<unsigned char>(*p))) p++;
    return *p == ':';
}

}  // namespace

int32_t IOP_modulefileexists(const char *path) {
    if (!path) return 0;
    if (isHostPath(path)) {
        int32_t fd = sceOpen(path, HOST_RDONLY);
        if (fd < 0) return 0;
        sceClose(fd);
        return 1;
    }
    if (strncasecmp(path, "cdrom0:", 7) == 0) return discFileExists(path + 7);
    return 0;
}
