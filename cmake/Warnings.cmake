# Compiler warnings for the project's own targets: each links
# quillmere_warnings (PRIVATE), so a project that includes this one, and
# googletest built from its sources, keep their own flags.
add_library(quillmere_warnings INTERFACE)
if(MSVC)
    target_compile_options(quillmere_warnings INTERFACE /W4)
else()
    target_compile_options(quillmere_warnings INTERFACE -Wall -Wextra)
endif()

# Warnings as errors is CMake's own switch, CMAKE_COMPILE_WARNING_AS_ERROR
# (the presets turn it on; `cmake --compile-no-warning-as-error` overrides it
# for one build). QUILLMERE_WERROR=ON is the same switch by its older name.
option(QUILLMERE_WERROR "Treat compiler warnings as errors (same as CMAKE_COMPILE_WARNING_AS_ERROR)" OFF)
if(QUILLMERE_WERROR)
    set(CMAKE_COMPILE_WARNING_AS_ERROR ON)
endif()
