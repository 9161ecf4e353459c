# The Qt frontend: Qt 6 widgets on X11 and on Wayland, music through FluidSynth, the files
# and the instance lock through POSIX. Included by the top-level CMakeLists.txt
# when QUILLMERE_FRONTEND is qt.
find_package(PkgConfig REQUIRED)
set(qt_components Core Gui Widgets DBus)
if(QUILLMERE_BUILD_TESTS)
    list(APPEND qt_components Test)
endif()
find_package(Qt6 REQUIRED COMPONENTS ${qt_components})
pkg_check_modules(FLUIDSYNTH REQUIRED IMPORTED_TARGET fluidsynth)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
find_package(X11 REQUIRED)

set(QUILLMERE_FRONTEND_SOURCE_DIRS platform/fluidsynth platform/x11 platform/wayland platform/heif platform/jxl platform/lcms platform/qt)

# The backends' tests (Qt widgets offscreen, FluidSynth offline, ...), each
# folder of tests/platform/ but the OS port's (built for any POSIX system),
# and the end-to-end tests of the real binary under a private Xvfb and under
# headless Wayland compositors.
file(GLOB qt_test_dirs LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}/tests
     ${PROJECT_SOURCE_DIR}/tests/platform/*)
list(REMOVE_ITEM qt_test_dirs platform/posix)
foreach(d ${qt_test_dirs})
    if(EXISTS ${PROJECT_SOURCE_DIR}/tests/${d}/CMakeLists.txt)
        list(APPEND QUILLMERE_FRONTEND_TEST_DIRS ${d})
    endif()
endforeach()
list(APPEND QUILLMERE_FRONTEND_TEST_DIRS e2e wayland)

# Desktop entry, manual pages and the Debian package.
set(QUILLMERE_FRONTEND_PACKAGING_DIRS packaging)
