// The demo database bound for the length of one benchmark: reserved, given
// the demo formations and bound at construction, let go of (formations and
// database memory) at destruction.  Benchmarks share the console memory, and
// some restart it (TESTRAM_init), so a database left bound after its
// benchmark would point into memory that no longer holds it: each benchmark
// binds its own and lets it go before the next one starts.
#pragma once
#include <vector>

#include "bench/benchrunner.h"
#include "cmn/src/db/vzdb.h"
#include "core/mem.h"
#include "tests/cmn/db/dbfixture.h"
#include "tools/lib/demodb.h"

class BENCHDB {
public:
    BENCHDB() {
        BENCH_endMatch();  // the database is one per process
        if (!memclass[0]) TESTRAM_init();
        if (VZDB_initDatabaseMemory() <= 0) return;
        reserved_ = true;
        DBTEST_loadFormations(FORMWRITER_demo());
        ready_ = DBTEST_bind(DEMODB_database(), mainImage_, stringImage_);
    }
    ~BENCHDB() {
        if (!reserved_) return;
        DBTEST_unloadFormations();
        VZDB_purgeDatabaseMemory();
    }
    BENCHDB(const BENCHDB &) = delete;
    BENCHDB &operator=(const BENCHDB &) = delete;
    bool ready() const { return ready_; }

private:
    std::vector<uint8_t> mainImage_, stringImage_;
    bool reserved_ = false, ready_ = false;
};
