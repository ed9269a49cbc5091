# The header-only libraries, each a target of its own: nlohmann_json::nlohmann_json, CLI11::CLI11
# and holdout::stb. Natively they come from the system packages as installed. The web toolchain
# searches only its own system root, so there each library's headers are copied on their own into
# the build tree and the target points there: adding all of /usr/include would bring the host's C
# library headers in front of the web ones.

set(HOLDOUT_SYSTEM_INCLUDE /usr/include)

function(holdout_staged_header_library target folder)
    set(source ${HOLDOUT_SYSTEM_INCLUDE}/${folder})
    if(NOT IS_DIRECTORY ${source})
        message(FATAL_ERROR "${source} is missing: install the package that provides ${target}")
    endif()
    set(staged ${PROJECT_BINARY_DIR}/staged-include/${folder})
    file(COPY ${source} DESTINATION ${staged})
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    # Imported include directories count as system headers: our warnings stay off them.
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${staged})
endfunction()

if(EMSCRIPTEN)
    holdout_staged_header_library(nlohmann_json::nlohmann_json nlohmann)
    holdout_staged_header_library(CLI11::CLI11 CLI)
    holdout_staged_header_library(holdout::stb stb)
else()
    find_package(nlohmann_json 3.10 REQUIRED)
    find_package(CLI11 REQUIRED)
    # stb is found where the compiler looks anyway; the target names the dependency.
    if(NOT EXISTS ${HOLDOUT_SYSTEM_INCLUDE}/stb/stb_truetype.h)
        message(FATAL_ERROR "stb is missing: install libstb-dev")
    endif()
    add_library(holdout::stb INTERFACE IMPORTED GLOBAL)
endif()
