// The demo's English commentary lines: the text of every phrase the
// match's commentary rules pick, with as many variants as are spoken in
// turn.  A comment before each group names what the rules use its phrases
// for; where one phrase serves several uses its text fits them all.  An
// empty text is a short pause.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct DEMOSPEECHLINE {
    uint32_t id;
    std::vector<std::string> texts;
    int32_t type = 0;  // the bank's phrase type: 5 is followed by the two team names
};

// The lines of the less common turns of a match (demospeechcases.cpp),
// appended to out.
void DEMOSPEECH_addCaseLines(std::vector<DEMOSPEECHLINE> &out);

// Every line, the score tables' lines included; each id once.
const std::vector<DEMOSPEECHLINE> &DEMOSPEECH_lines();
