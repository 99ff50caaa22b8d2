cmake_policy(SET CMP0057 NEW)
# Refuses an #include that reaches upwards: a layer's files may include only
# the folders named in ALLOWED (its own folder and the layers below it).
# Run as: cmake -DDIR=<folder> -DALLOWED=<a;b;c> -P checklayers.cmake
#
# Every form counts, quoted or angled, from the source root or relative to
# the including file ("../review/x.h"): each is resolved both ways, as the
# compiler may, and a result inside another folder of the source root that
# ALLOWED does not name is refused. Other headers (Qt's, the system's) lie
# outside the source root and pass.
get_filename_component(root "${DIR}" DIRECTORY)
file(GLOB layers LIST_DIRECTORIES true RELATIVE "${root}" "${root}/*")
file(GLOB_RECURSE files "${DIR}/*.h" "${DIR}/*.cpp")
set(include_line "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
set(failed "")
foreach(file IN LISTS files)
    get_filename_component(here "${file}" DIRECTORY)
    file(STRINGS "${file}" includes REGEX "${include_line}")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "${include_line}.*" "\\1" target "${line}")
        set(reached "")
        foreach(base IN ITEMS "${root}" "${here}")
            get_filename_component(resolved "${target}" ABSOLUTE BASE_DIR "${base}")
            file(RELATIVE_PATH inside "${root}" "${resolved}")
            string(REGEX REPLACE "/.*" "" folder "${inside}")
            if(NOT inside MATCHES "^\\.\\./" AND folder IN_LIST layers AND IS_DIRECTORY "${root}/${folder}"
               AND NOT folder IN_LIST ALLOWED)
                set(reached "${folder}")
            endif()
        endforeach()
        if(reached)
            string(APPEND failed "\n  ${file}: ${line}")
        endif()
    endforeach()
endforeach()
if(failed)
    message(FATAL_ERROR "Includes from a higher layer:${failed}")
endif()
