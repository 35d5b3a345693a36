# Helpers shared by every area of the tree.

# The console's load address: every executable is linked non-PIE with its text
# here, and the address-map stand-in maps main memory behind the program.
set(QURO_LOAD_ADDRESS 0x00100000)

# quro_area_library(<name> <dir> [<dir>...] [EXCLUDE <regex>] [DEPS <libs...>])
# One static library per top-level area, made of every source below the
# <dir>s but those whose path matches <regex>.
function(quro_area_library name dir)
    cmake_parse_arguments(A "" "EXCLUDE" "DEPS" ${ARGN})
    set(globs)
    foreach(d ${dir} ${A_UNPARSED_ARGUMENTS})
        list(APPEND globs ${d}/*.cpp ${d}/*.c)
    endforeach()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${globs})
    if(A_EXCLUDE)
        list(FILTER srcs EXCLUDE REGEX "${A_EXCLUDE}")
    endif()
    if(NOT srcs)
        # An area with no sources yet still gives a target to link against.
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${A_DEPS})
        return()
    endif()
    add_library(${name} STATIC ${srcs})
    target_link_libraries(${name} PUBLIC ${A_DEPS})
endfunction()

# quro_console_executable(<target>)
# Links the target at the console's load address and pulls in the address map,
# whose pre-initialisation function maps main memory before anything runs.
function(quro_console_executable target)
    target_link_options(${target} PRIVATE -Wl,-Ttext-segment=${QURO_LOAD_ADDRESS})
    target_link_libraries(${target} PRIVATE platform_eemap)
endfunction()

# The options every test source is compiled with (see quro_add_tests).
set(QURO_TEST_COMPILE_OPTIONS -O0 -fno-lto -Winvalid-pch)
# Under the sanitizers the code under test (every library, the test support
# and the writers) is instrumented; a test's own source is not: instrumenting
# the test framework's inline code more than doubled the time a test source
# took to compile, for checks of the tests' own few lines.
if(QURO_SANITIZE)
    list(APPEND QURO_TEST_COMPILE_OPTIONS -fno-sanitize=all)
endif()
# And the options they link with.
set(QURO_TEST_LINK_OPTIONS -fuse-ld=gold)

# quro_test_program(<exe> <sources> <libs...>)
# One test executable of <sources>, linked with <libs>.
function(quro_test_program exe sources)
    add_executable(${exe} ${sources})
    # The code under test keeps the build's optimisation; the test's own
    # code is built without, which halves the build and debugs plainly.
    # It carries no intermediate code for the link-time optimiser either
    # (only the libraries' code is optimised across sources), and the test
    # framework's header comes precompiled: parsing it was most of the
    # time a test source took to compile.
    # A test of the sanitizers themselves (<name>_asan_test, a program of its
    # own) makes its faulty accesses in its own code, which stays instrumented.
    if(QURO_SANITIZE AND exe MATCHES "_asan_test$")
        target_compile_options(${exe} PRIVATE -O0 -fno-lto)
    else()
        target_compile_options(${exe} PRIVATE ${QURO_TEST_COMPILE_OPTIONS})
        if(TARGET quro_testpch)
            target_precompile_headers(${exe} REUSE_FROM quro_testpch)
        endif()
    endif()
    target_link_libraries(${exe} PRIVATE ${ARGN} quro_testmain)
    # Test programs each link the libraries whole: the gold linker does it in
    # about half the time.
    target_link_options(${exe} PRIVATE ${QURO_TEST_LINK_OPTIONS})
    quro_console_executable(${exe})
endfunction()

# quro_add_tests(<dir> <libs...>)
# Every <dir>/*_test.cpp is a test of its own under ctest (<prefix>/<stem>,
# <prefix> being <dir> with "_" for "/"), linked with <libs>; those named in
# QURO_SKIPPED_TESTS (whose outside library is missing) are left out.
# The folder's sources make one program, <prefix>_tests, which each test runs
# with --quro_source=<stem> for the cases of its own source, in a process of
# its own: each program links the libraries whole, and a program a source
# took tens of gigabytes in the sanitizer tree.  A source named in
# QURO_OWN_PROGRAM_TESTS (one with definitions, dependencies or libraries of
# its own, or split into a test a case) is the program <prefix>_<stem>, run
# without that option; so is a test of the sanitizers themselves.
function(quro_add_tests dir)
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*_test.cpp)
    string(REPLACE "/" "_" prefix ${dir})
    set(shared)
    set(shared_stems)
    foreach(t ${tests})
        get_filename_component(stem ${t} NAME_WE)
        set(exe ${prefix}_${stem})
        if(exe IN_LIST QURO_SKIPPED_TESTS)
            continue()
        endif()
        if(exe IN_LIST QURO_OWN_PROGRAM_TESTS OR stem MATCHES "_asan_test$")
            quro_test_program(${exe} ${t} ${ARGN})
            add_test(NAME ${prefix}/${stem} COMMAND ${exe})
            set_tests_properties(${prefix}/${stem} PROPERTIES TIMEOUT 300)
        else()
            list(APPEND shared ${t})
            list(APPEND shared_stems ${stem})
        endif()
    endforeach()
    if(shared)
        set(exe ${prefix}_tests)
        quro_test_program(${exe} "${shared}" ${ARGN})
        foreach(stem ${shared_stems})
            add_test(NAME ${prefix}/${stem} COMMAND ${exe} --quro_source=${stem})
            set_tests_properties(${prefix}/${stem} PROPERTIES TIMEOUT 300)
        endforeach()
    endif()
endfunction()

# quro_lto_executable(<target>)
# Links the target with link-time optimisation when the build has it.
function(quro_lto_executable target)
    set_target_properties(${target} PROPERTIES QURO_LTO ON)
endfunction()
