#!/bin/sh
# sharedprograms.sh <build dir> <nm>: the test sources that share a program
# (see quro_add_tests), and the fuzz targets that share their replay program,
# define no inline function or variable of the same name at two places (two
# fixtures or helpers of one name, which the linker would merge into one
# without a word, each source then running the other's code).
# The standard library's and the test framework's own are left aside: their
# line tables in optimised code name the caller's file at times.
# Fails, naming each, when they do.
build=$1 nm=$2
faults=0
for dir in "$build"/tests/CMakeFiles/*_tests.dir "$build"/fuzz/CMakeFiles/fuzz_replay*.dir; do
    [ -d "$dir" ] || continue
    clashes=$(find "$dir" -name '*.o' | sort | while read -r object; do
        "$nm" -l -C --defined-only "$object" 2>/dev/null |
            awk -F'\t' 'NF == 2 { split($1, f, " "); if (f[2] == "W" || f[2] == "V") {
                 sub(/^[^ ]+ [^ ]+ /, "", $1); print $1 "\t" $2 } }' |
            grep -v "^\(std\|__gnu_cxx\|testing\)::"
    done | sort -u | awk -F'\t' '{ n[$1]++; at[$1] = at[$1] "  " $2 }
        END { for (s in n) if (n[s] > 1) print s ":" at[s] }')
    if [ -n "$clashes" ]; then
        echo "$(basename "$dir" .dir):"
        echo "$clashes" | sed 's/^/  /'
        faults=$((faults + $(echo "$clashes" | wc -l)))
    fi
done
[ "$faults" -eq 0 ] || { echo "$faults symbols defined at two places in one program"; exit 1; }
