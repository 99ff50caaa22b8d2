cmake_policy(SET CMP0057 NEW)
# Refuses an #include that reaches upwards: a layer's files may include only
# the folders named in ALLOWED (its own folder and the layers below it).
# Run as: cmake -DDIR=<folder> -DALLOWED=<a;b;c> -P checklayers.cmake
file(GLOB_RECURSE files "${DIR}/*.h" "${DIR}/*.cpp")
set(failed "")
foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z]+)/.*" "\\1" folder "${line}")
        if(NOT folder IN_LIST ALLOWED)
            string(APPEND failed "\n  ${file}: ${line}")
        endif()
    endforeach()
endforeach()
if(failed)
    message(FATAL_ERROR "Includes from a higher layer:${failed}")
endif()
