# Our own code is built with the common warnings, as errors where
# KELVRA_WARNINGS_AS_ERRORS says so; third-party headers come in as system
# headers through their imported targets and stay out of it.
# SPDX-License-Identifier: MIT
function(kelvra_compile_options target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(KELVRA_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(KELVRA_FUZZ)
        # Coverage feedback for libFuzzer in everything the fuzz targets reach.
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
endfunction()

# A GoogleTest executable. Natively every test case becomes its own CTest
# test; under an emulator (the Windows build runs under Wine) one CTest test
# per executable keeps the number of emulator start-ups small. TIMEOUT, in
# seconds, is CTest's time limit for each of its tests natively.
function(kelvra_add_gtest target)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    kelvra_compile_options(${target})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
    if(CMAKE_CROSSCOMPILING)
        add_test(NAME ${target} COMMAND ${target})
    else()
        include(GoogleTest)
        set(properties)
        if(ARG_TIMEOUT)
            set(properties PROPERTIES TIMEOUT ${ARG_TIMEOUT})
        endif()
        gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST ${properties})
    endif()
endfunction()
