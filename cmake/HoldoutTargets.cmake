# Shared settings for every target built from our own sources.

# The game relies on C++ exceptions (data errors are thrown and reported); the web build uses
# WebAssembly's own exception handling.
if(EMSCRIPTEN)
    add_compile_options(-fwasm-exceptions)
    add_link_options(-fwasm-exceptions)
endif()

# The block pool hands memory back by size; clang, unlike g++, leaves the sized global delete out
# unless asked.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fsized-deallocation>)
endif()

if(HOLDOUT_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz harnesses link the sanitizer build's own libraries, so those carry libFuzzer's coverage
# hooks too; the tests and programs of that build link them without the fuzzer's main.
if(HOLDOUT_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang" OR NOT HOLDOUT_SANITIZE)
        message(FATAL_ERROR "HOLDOUT_FUZZ needs clang and HOLDOUT_SANITIZE")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Warnings are errors in our code only; system headers are included as SYSTEM.
function(holdout_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
endfunction()

# Every source under dir, except those in a subfolder with its own CMakeLists.txt: such a
# subfolder is a target of its own (engine/platform/openal inside engine/platform).
function(holdout_sources out dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
    foreach(list ${lists})
        get_filename_component(subdir ${list} DIRECTORY)
        list(FILTER sources EXCLUDE REGEX "^${subdir}/")
    endforeach()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# One library per engine or game folder, built from every source in it but those named after
# EXCLUDE (files of another platform's backend). The
# libraries register behaviour types from static initialisers, so consumers link
# them whole (see holdout_link_whole).
function(holdout_module name dir)
    cmake_parse_arguments(ARG "" "" "DEPS;SYSTEM_DEPS;EXCLUDE" ${ARGN})
    holdout_sources(sources ${dir})
    foreach(file ${ARG_EXCLUDE})
        list(REMOVE_ITEM sources ${dir}/${file})
    endforeach()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_SYSTEM_DEPS})
    holdout_warnings(${name})
    set_property(GLOBAL APPEND PROPERTY HOLDOUT_LIBRARIES ${name})
endfunction()

# (Plain linker flags rather than CMake's WHOLE_ARCHIVE feature, which refuses a library that
# also arrives as an ordinary dependency of another.)
function(holdout_link_whole target)
    target_link_libraries(${target} PRIVATE -Wl,--whole-archive ${ARGN} -Wl,--no-whole-archive)
endfunction()

# A GoogleTest executable per folder of tests; each case is its own CTest test.
function(holdout_test_suite name dir)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    holdout_sources(sources ${dir})
    add_executable(${name} ${sources})
    holdout_warnings(${name})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    holdout_link_whole(${name} ${ARG_LIBS})
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
    target_compile_definitions(${name} PRIVATE HOLDOUT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                               HOLDOUT_BINARY_DIR="${PROJECT_BINARY_DIR}")
    gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_BINARY_DIR} DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "HOLDOUT_DATA=${PROJECT_SOURCE_DIR}/assets")
endfunction()

# A benchmark program: plain main() printing `name: value` lines.
function(holdout_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    holdout_warnings(${name})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    holdout_link_whole(${name} ${ARG_LIBS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endfunction()

# The web download has a size budget; code that serves menus, windows and commands rather than the
# frame's heavy work (the crowd, physics, drawing) is built for size there. Built for size
# throughout, the game runs three times slower.
function(holdout_small_on_web target)
    if(EMSCRIPTEN)
        target_compile_options(${target} PRIVATE -Os)
    endif()
endfunction()
