// Function curves stored as block variables of the configuration table.
#pragma once
#include <cstdint>

constexpr uint32_t CGLFUNCTION_TAG = 0x1D1D;
constexpr int32_t CGLFUNCTION_BLOCKBYTES = 348;

// 1 when the text holds every part of a curve text.
int32_t CGLFUNCTION_stringIsFunction(const char *text);
// 1 when the block bytes hold a curve record (its byte count sits just before).
int32_t CGLFUNCTION_dataIsFunction(const void *block);
int32_t CGLFUNCTION_newFunction(const char *key, const char *text);
int32_t CGLFUNCTION_getFunction(const char *key, char *out);
