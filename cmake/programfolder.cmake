# Makes a program folder or completes it:
#   cmake -DFOLDER=... -DSOURCE=... -DINITDB=... -P programfolder.cmake
# The database file and the settings files are the user's: each is made
# only where it is missing and never replaced, whatever changed in the
# source. The program's own files (the sheet templates and the samples) are
# brought up to date.
cmake_minimum_required(VERSION 3.25)

foreach(variable FOLDER SOURCE INITDB)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "programfolder.cmake: ${variable} is not set")
    endif()
endforeach()

foreach(sub data grid picture Temp ocx)
    file(MAKE_DIRECTORY ${FOLDER}/${sub})
endforeach()

# The settings first: the database file is made with the local database
# password that Options.ini holds.
foreach(name Options.ini base_set.ini Basic_set.ini)
    if(NOT EXISTS ${FOLDER}/${name})
        message(STATUS "Creating ${FOLDER}/${name}")
        file(COPY_FILE ${SOURCE}/settings/${name} ${FOLDER}/${name})
    endif()
endforeach()

foreach(name Sample.cel Sample.xml)
    file(COPY_FILE ${SOURCE}/grid/${name} ${FOLDER}/${name} ONLY_IF_DIFFERENT)
endforeach()
foreach(name scd.cel scd_tx.cel ylhztj.cel)
    file(COPY_FILE ${SOURCE}/grid/${name} ${FOLDER}/grid/${name} ONLY_IF_DIFFERENT)
endforeach()

if(NOT EXISTS ${FOLDER}/data/Kerdu_2011.db)
    message(STATUS "Creating the database file ${FOLDER}/data/Kerdu_2011.db")
    execute_process(COMMAND ${INITDB} --local ${FOLDER} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "vorlune-initdb failed (${result})")
    endif()
endif()
