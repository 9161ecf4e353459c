# Fails, naming file and line, when a face's source writes the product's
# name itself ("Quillmere" as a whole string literal, narrow or wide) instead
# of reading settings/Product.h, where it is written once. Comments may name it.
# Usage: cmake -DSOURCE_DIR=<src> -P CheckProductName.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

set(offences "")
file(GLOB_RECURSE files ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/platform/*.cpp)
foreach(f ${files})
    file(STRINGS ${f} lines)
    file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
    set(n 0)
    foreach(line IN LISTS lines)
        math(EXPR n "${n} + 1")
        if(line MATCHES "^[ \t]*//")
            continue()
        endif()
        if(line MATCHES "(^|[^A-Za-z0-9_])L?\"Quillmere\"")
            string(APPEND offences "  ${rel}:${n}\n")
        endif()
    endforeach()
endforeach()

if(offences)
    message(FATAL_ERROR "Faces write the product's name themselves (use kProductName):\n${offences}")
endif()
