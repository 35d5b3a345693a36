# Helpers shared by every area of the tree.

# The console's load address: every executable is linked non-PIE with its text
# here, and the address-map stand-in maps main memory behind the program.
set(QURO_LOAD_ADDRESS 0x00100000)

# quro_area_library(<name> <dir> [DEPS <libs...>])
# One static library per top-level area, made of every source below <dir>.
function(quro_area_library name dir)
    cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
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

# quro_add_tests(<dir> <libs...>)
# Every <dir>/*_test.cpp becomes one test executable linked with <libs>, so a
# module's tests build and fail on their own; those named in
# QURO_SKIPPED_TESTS (whose outside library is missing) are left out.
function(quro_add_tests dir)
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*_test.cpp)
    foreach(t ${tests})
        get_filename_component(stem ${t} NAME_WE)
        string(REPLACE "/" "_" prefix ${dir})
        set(exe ${prefix}_${stem})
        if(exe IN_LIST QURO_SKIPPED_TESTS)
            continue()
        endif()
        add_executable(${exe} ${t})
        # The code under test keeps the build's optimisation; the test's own
        # code is built without, which halves the build and debugs plainly.
        target_compile_options(${exe} PRIVATE -O0)
        target_link_libraries(${exe} PRIVATE ${ARGN} quro_testmain)
        quro_console_executable(${exe})
        add_test(NAME ${prefix}/${stem} COMMAND ${exe})
        set_tests_properties(${prefix}/${stem} PROPERTIES TIMEOUT 300)
    endforeach()
endfunction()

# quro_lto_executable(<target>)
# Links the target with link-time optimisation when the build has it.
function(quro_lto_executable target)
    set_target_properties(${target} PROPERTIES QURO_LTO ON)
endfunction()
