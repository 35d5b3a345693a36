// The computer's tuning archive "data\cmn\be\aicpu.big": its INI members
// are fed to the configuration table by the difficulty table and by the
// ball-carrier tactics.
#pragma once
#include <cstdint>

extern const char AICPUBIG_ARCHIVE[];

enum { AICPUBIG_ABSENT = 0, AICPUBIG_APPLIED = 1, AICPUBIG_OUTSIDE = -1 };

// 1 when the image is an archive whose directory lies inside its size bytes.
int32_t AICPUBIG_isArchive(const uint8_t *image, int32_t size);
// Feeds the member to the configuration table when it is there and lies
// wholly inside the image: AICPUBIG_APPLIED; AICPUBIG_ABSENT when the
// archive holds no such member, AICPUBIG_OUTSIDE (nothing applied) when its
// offset and size reach past the image.
int32_t AICPUBIG_applyMember(const uint8_t *image, int32_t size, const char *name);
