# The Windows build: core, Win32 frontend, the tests run under Wine (the
# core's and the frontend's, and end-to-end runs) and the NSIS installer.
# Included by the top-level CMakeLists.txt when QUILLMERE_FRONTEND is win32.
if(NOT WIN32)
    message(FATAL_ERROR "QUILLMERE_FRONTEND=win32 needs the mingw-w64 toolchain file "
                        "(-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake)")
endif()

# One self-contained executable: the C and C++ runtimes and winpthreads are
# linked in, so quillmere.scr runs on a bare Windows with nothing beside it.
add_link_options(-static -static-libgcc -static-libstdc++ $<$<CONFIG:Release,MinSizeRel>:-s>)
# Windows headers: no min/max macros, the wide-character API, Windows 10 on.
add_compile_definitions(NOMINMAX UNICODE _UNICODE _WIN32_WINNT=0x0A00)

add_subdirectory(src)
add_subdirectory(packaging/windows)
quillmere_warnings_below(${PROJECT_SOURCE_DIR}/src)
quillmere_warnings_below(${PROJECT_SOURCE_DIR}/packaging/windows)

if(QUILLMERE_BUILD_TESTS)
    enable_testing()
    add_subdirectory(tests/win32)
    # Our test programs only: googletest's own sources keep their flags.
    quillmere_warnings_in(${PROJECT_SOURCE_DIR}/tests/win32)
endif()
