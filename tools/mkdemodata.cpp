// Builds the demo data set: the folder of files the game runs on, made with
// the writers of this directory (no original game data exists or is used).
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    if (mkdir(argv[1], 0777) != 0 && errno != EEXIST) {
        fprintf(stderr, "mkdemodata: cannot make %s: %s\n", argv[1], strerror(errno));
        return 1;
    }
    return 0;
}
