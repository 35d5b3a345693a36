// Line reader of the scene manager's and directory's stand-in listings:
// lines of words separated by blanks, '#' to the end of a line a comment.
#pragma once
#include <cstdint>

#include "core/print.h"

enum { LISTING_WORDS = 6, LISTING_WORDBYTES = 128 };

class LISTINGREADER {
public:
    LISTINGREADER(const char *text, int32_t length) : text_(text), length_(text && length > 0 ? length : 0) {}
    // The words of the next line (a line with too many or too long words
    // gives 0 words, with a message); -1 at the end of the text.
    int32_t next(char (&words)[LISTING_WORDS][LISTING_WORDBYTES]) {
        if (pos_ >= length_) return -1;
        ++line_;
        int32_t n = 0;
        bool bad = false, comment = false;
        while (pos_ < length_ && text_[pos_] != '\n') {
            const char c = text_[pos_];
            if (c == '#') comment = true;
            if (comment || c == ' ' || c == '\t' || c == '\r' || c == 0) {
                ++pos_;
                continue;
            }
            int32_t k = 0;
            while (pos_ < length_ && text_[pos_] != '\n' && text_[pos_] != ' ' && text_[pos_] != '\t' &&
                   text_[pos_] != '\r' && text_[pos_] != '#' && text_[pos_] != 0) {
                if (n < LISTING_WORDS && k < LISTING_WORDBYTES - 1) words[n][k] = text_[pos_];
                else bad = true;
                ++k;
                ++pos_;
            }
            if (n < LISTING_WORDS && k < LISTING_WORDBYTES) words[n][k] = 0;
            ++n;
        }
        ++pos_;
        if (bad || n > LISTING_WORDS) {
            PRINT_string(PRINT_ALERT, "listing: line %d too long, skipped\n", static_cast<int>(line_));
            return 0;
        }
        return n;
    }
    int32_t line() const { return line_; }

private:
    const char *text_;
    int32_t length_;
    int32_t pos_ = 0;
    int32_t line_ = 0;
};
