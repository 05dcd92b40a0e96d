cmake_minimum_required(VERSION 3.25)
# Run after a Qt Test program is built: writes one ctest entry per data row
# of FUNCTION, and one for each of the program's other functions, so that a
# long table spreads over every core. ctest includes the file it writes.
#   cmake -DPROGRAM=… -DNAME=… -DFUNCTION=… -DENVIRONMENT=… -DOUTPUT=… -P QtTestRows.cmake
execute_process(COMMAND ${PROGRAM} -datatags
    OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} -datatags failed: ${result}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(entries)
set(others)
foreach(line IN LISTS lines)
    # "Class function" or "Class function tag words"
    if(line MATCHES "^[^ ]+ ([^ ]+)( (.*))?$")
        set(function ${CMAKE_MATCH_1})
        set(tag ${CMAKE_MATCH_3})
        if(function STREQUAL FUNCTION AND NOT tag STREQUAL "")
            list(APPEND entries "${function}:${tag}")
        elseif(NOT function STREQUAL FUNCTION AND NOT function IN_LIST others)
            list(APPEND others ${function})
        endif()
    endif()
endforeach()
if(NOT entries)
    message(FATAL_ERROR "${PROGRAM} lists no data rows of ${FUNCTION}")
endif()
set(text "")
foreach(entry IN LISTS entries others)
    # COST: the rows are long, so ctest starts them before the short entries.
    string(APPEND text "add_test([==[${NAME} ${entry}]==] [==[${PROGRAM}]==] [==[${entry}]==])\n"
        "set_tests_properties([==[${NAME} ${entry}]==] PROPERTIES ENVIRONMENT [==[${ENVIRONMENT}]==]"
        " COST 100)\n")
endforeach()
file(WRITE ${OUTPUT} "${text}")
