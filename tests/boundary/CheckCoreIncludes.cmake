# Fails, naming file, line and header, when a file of a core folder includes
# a header of a toolkit (Qt), a window system (X11, xcb), a sound library
# (FluidSynth, ALSA), an operating system (POSIX, Windows) or a platform
# implementation folder. The ports at the top of platform/ are allowed.
# Usage: cmake -DSOURCE_DIR=<src> -P CheckCoreIncludes.cmake
if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/CoreFolders.cmake)
set(forbidden
    "^Q[A-Z][A-Za-z]*$" "^Qt[A-Za-z]*/" "^Q[A-Z][A-Za-z]*/"   # Qt
    "^X11/" "^xcb/" "^GL/"                                    # window systems
    "^fluidsynth" "^alsa/" "^pulse/"                          # sound
    "^(unistd|fcntl|dlfcn|pthread|dirent|pwd|grp|poll|termios|syslog|spawn|sched|semaphore|libgen|glob|strings|netdb|utime)\\.h$"
    "^(sys|arpa|netinet|linux)/"                              # POSIX and Linux
    "^(windows|windef|winbase|winuser|wingdi|winreg|shlobj|shellapi|tchar|io|direct|process|conio|mmsystem|objbase|combaseapi|knownfolders)\\.h$"
    "^(libheif|jxl)/" "^lcms2" "^(wincodec|icm)\\.h$"        # picture decoders and colour management
    "^platform/[^/]+/")                                        # a platform implementation

set(offences "")
foreach(folder ${QUILLMERE_CORE_FOLDERS})
    file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.hpp ${SOURCE_DIR}/${folder}/*.cpp)
    foreach(f ${files})
        file(STRINGS ${f} lines)
        set(n 0)
        foreach(line IN LISTS lines)
            math(EXPR n "${n} + 1")
            if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
                set(header "${CMAKE_MATCH_1}")
                string(TOLOWER "${header}" lower)
                foreach(pattern ${forbidden})
                    if(header MATCHES "${pattern}" OR lower MATCHES "${pattern}")
                        file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
                        string(APPEND offences "  ${rel}:${n}: ${header}\n")
                        break()
                    endif()
                endforeach()
            endif()
        endforeach()
    endforeach()
endforeach()

if(offences)
    message(FATAL_ERROR "Core files include platform headers:\n${offences}")
endif()
