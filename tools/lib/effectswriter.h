// Writer of effect placement files ("data\effcts<nn>.dnt"): the count line,
// the array line and one line per record.
#pragma once
#include <string>
#include <vector>

struct EFFECTLINE {
    std::string kind, name;  // single words
    float A[3], B[3], C[3], D[4];
};

// declared: the count the file states (-1: the number of records).
std::string EFFECTSWRITER_text(const std::vector<EFFECTLINE> &records, int declared = -1);
