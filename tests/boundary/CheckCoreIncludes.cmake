# Fails, naming file, line and header, when a file of a core folder includes
# - a header of a toolkit (Qt), a window system (X11, xcb), a sound library
#   (FluidSynth, ALSA) or an operating system (POSIX, Windows);
# - anything of src/platform/ (faces and backends: the core's ports live in
#   the core folders that own them);
# - a header of a core folder listed after its own (cmake/CoreFolders.cmake
#   lists them from the ground up);
# - any other header by a quoted name (a face's, found through its include
#   path), but the version header the build writes.
# Usage: cmake -DSOURCE_DIR=<src> -P CheckCoreIncludes.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/CoreFolders.cmake)
set(forbidden
    "^Q[A-Z][A-Za-z]*$" "^Qt[A-Za-z]*/" "^Q[A-Z][A-Za-z]*/"   # Qt
    "^X11/" "^xcb/" "^GL/" "^wayland"                         # window systems
    "^fluidsynth" "^alsa/" "^pulse/"                          # sound
    "^(unistd|fcntl|dlfcn|pthread|dirent|pwd|grp|poll|termios|syslog|spawn|sched|semaphore|libgen|glob|strings|netdb|utime)\\.h$"
    "^(sys|arpa|netinet|linux)/"                              # POSIX and Linux
    "^(windows|windef|winbase|winuser|wingdi|winreg|shlobj|shellapi|tchar|io|direct|process|conio|mmsystem|objbase|combaseapi|knownfolders|wincodec|icm)\\.h$"
    "^(libheif|jxl)/" "^lcms2"                                # picture decoders and colour management
    "^platform/")                                             # a face or backend
# Headers the build writes into the core's include path.
set(generated "Version.h")

set(offences "")
set(below "")
foreach(folder ${QUILLMERE_CORE_FOLDERS})
    set(allowed ${below} ${folder})
    file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.hpp ${SOURCE_DIR}/${folder}/*.cpp)
    foreach(f ${files})
        file(STRINGS ${f} lines)
        file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
        set(n 0)
        foreach(line IN LISTS lines)
            math(EXPR n "${n} + 1")
            if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
                continue()
            endif()
            set(quoted "${CMAKE_MATCH_1}")
            set(header "${CMAKE_MATCH_2}")
            string(TOLOWER "${header}" lower)
            set(why "")
            foreach(pattern ${forbidden})
                if(header MATCHES "${pattern}" OR lower MATCHES "${pattern}")
                    set(why "a platform header")
                    break()
                endif()
            endforeach()
            if(NOT why AND quoted STREQUAL "\"" AND NOT header IN_LIST generated)
                string(REGEX MATCH "^[^/]+/" top "${header}")
                string(REGEX REPLACE "/$" "" top "${top}")
                if(NOT top)
                    set(why "not a core header")
                elseif(top IN_LIST QUILLMERE_CORE_FOLDERS AND NOT top IN_LIST allowed)
                    set(why "${top}/ is above ${folder}/")
                elseif(NOT top IN_LIST QUILLMERE_CORE_FOLDERS)
                    set(why "not a core header")
                endif()
            endif()
            if(why)
                string(APPEND offences "  ${rel}:${n}: ${header} (${why})\n")
            endif()
        endforeach()
    endforeach()
    list(APPEND below ${folder})
endforeach()

if(offences)
    message(FATAL_ERROR "Core files include what they must not:\n${offences}")
endif()
