# Compiler warnings, set on each of the project's own targets rather than for
# the whole directory tree, so a project that includes this one keeps its own
# flags. QUILLMERE_WERROR (the test command turns it on) makes them errors.
function(quillmere_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 $<$<BOOL:${QUILLMERE_WERROR}>:/WX>)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${QUILLMERE_WERROR}>:-Werror>)
    endif()
endfunction()

# Applies quillmere_warnings to every compiled target defined in `dir` itself
# (not in the folders below it, which may hold other projects' sources).
function(quillmere_warnings_in dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t ${targets})
        get_target_property(type ${t} TYPE)
        if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
            quillmere_warnings(${t})
        endif()
    endforeach()
endfunction()

# Applies quillmere_warnings to every compiled target defined in `dir` and the
# folders below it, so a target added later cannot be forgotten.
function(quillmere_warnings_below dir)
    quillmere_warnings_in(${dir})
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(d ${subdirs})
        quillmere_warnings_below(${d})
    endforeach()
endfunction()
