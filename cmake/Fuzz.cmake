# The fuzzing configuration: checks that the compiler links 32-bit libFuzzer
# programs, then turns on the sanitizers and the coverage instrumentation for
# the whole tree.  Without such a compiler the option is switched off with a
# message and the tree builds as usual.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS "-m32 -fsanitize=fuzzer,address")
set(CMAKE_REQUIRED_LINK_OPTIONS -m32 -fsanitize=fuzzer,address)
check_cxx_source_compiles([=[
#include <cstddef>
#include <cstdint>
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *, size_t) { return 0; }
]=] QURO_HAVE_LIBFUZZER)
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
if(NOT QURO_HAVE_LIBFUZZER)
    message(WARNING "QURO_FUZZ: ${CMAKE_CXX_COMPILER} cannot link 32-bit libFuzzer programs "
                    "(use clang with its i386 runtime): the fuzz targets are not built")
    set(QURO_FUZZ OFF)
    return()
endif()
set(QURO_SANITIZE ON)
add_compile_options(-fsanitize=fuzzer-no-link)
