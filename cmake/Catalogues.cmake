# Brings the program's catalogues (po/qt/*.ts: the template and each language's) up to date with
# the texts of the sources, or checks that they are:
#   cmake -D LUPDATE=<lupdate> -D SOURCE_DIR=<source tree> -D "DIRS=app;res;platform"
#         -D "OPTIONS=<lupdate options>" [-D CHECK_IN=<scratch directory>] -P Catalogues.cmake
# With CHECK_IN (and -D LCONVERT=<lconvert>) the catalogues are updated in copies there and
# compared with the committed ones.
#   (with -D "LANGUAGES=de;es" when updating: a language without a catalogue gets one)
if(NOT CHECK_IN)
    foreach(language IN LISTS LANGUAGES)
        set(new ${SOURCE_DIR}/po/qt/zorvik_${language}.ts)
        if(NOT EXISTS ${new})
            execute_process(COMMAND ${LUPDATE} ${OPTIONS} -silent -extensions cpp,h ${DIRS}
                -target-language ${language} -ts ${new}
                WORKING_DIRECTORY ${SOURCE_DIR} COMMAND_ERROR_IS_FATAL ANY)
        endif()
    endforeach()
endif()
file(GLOB catalogues RELATIVE ${SOURCE_DIR}/po/qt ${SOURCE_DIR}/po/qt/*.ts)
if(NOT catalogues)
    message(FATAL_ERROR "no catalogues in ${SOURCE_DIR}/po/qt")
endif()
set(stale)
foreach(catalogue IN LISTS catalogues)
    set(target ${SOURCE_DIR}/po/qt/${catalogue})
    if(CHECK_IN)
        file(MAKE_DIRECTORY ${CHECK_IN})
        file(COPY_FILE ${target} ${CHECK_IN}/${catalogue})
        set(target ${CHECK_IN}/${catalogue})
    endif()
    execute_process(
        COMMAND ${LUPDATE} ${OPTIONS} -silent -extensions cpp,h ${DIRS} -ts ${target}
        WORKING_DIRECTORY ${SOURCE_DIR}
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "lupdate failed on ${catalogue}")
    endif()
    if(CHECK_IN)
        # Both as this Qt's lconvert writes them, so that another Qt's lupdate, which may lay
        # the file out otherwise, compares what they hold.
        execute_process(COMMAND ${LCONVERT} -i ${target} -o ${target}.updated.ts
            COMMAND_ERROR_IS_FATAL ANY)
        execute_process(COMMAND ${LCONVERT} -i ${SOURCE_DIR}/po/qt/${catalogue}
            -o ${target}.committed.ts COMMAND_ERROR_IS_FATAL ANY)
        execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${target}.updated.ts
            ${target}.committed.ts RESULT_VARIABLE differs)
        if(differs)
            list(APPEND stale ${catalogue})
        endif()
    endif()
endforeach()
if(stale)
    message(FATAL_ERROR "not current with the sources: ${stale}; update them with "
        "`cmake --build <build dir> --target zorvik_update_catalogues`")
endif()
