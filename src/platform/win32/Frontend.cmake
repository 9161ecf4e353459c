# The native Windows frontend, cross-built with mingw-w64 (the "windows"
# preset, or -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake): the core,
# quillmere.scr, the NSIS installer, and tests that run under Wine (the
# core's and the frontend's, and end-to-end runs). Included by the top-level
# CMakeLists.txt when QUILLMERE_FRONTEND is win32.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Windows")
    message(FATAL_ERROR "QUILLMERE_FRONTEND=win32 needs the mingw-w64 toolchain file "
                        "(the \"windows\" preset, or -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake)")
endif()

# One self-contained executable: the C and C++ runtimes and winpthreads are
# linked in, so quillmere.scr runs on a bare Windows with nothing beside it.
add_link_options(-static -static-libgcc -static-libstdc++ $<$<CONFIG:Release,MinSizeRel>:-s>)
# Windows headers: no min/max macros, the wide-character API, Windows 10 on.
add_compile_definitions(NOMINMAX UNICODE _UNICODE _WIN32_WINNT=0x0A00)

set(QUILLMERE_FRONTEND_SOURCE_DIRS platform/win32)
set(QUILLMERE_FRONTEND_TEST_DIRS win32)
set(QUILLMERE_FRONTEND_PACKAGING_DIRS packaging/windows)
