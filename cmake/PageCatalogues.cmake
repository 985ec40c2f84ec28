# Checks the catalogues of the manual page and the help page (po/man, po/help): po4a brings
# copies of them up to date with the pages, and every language must translate every text of
# the pages, none fuzzy:
#   cmake -D SOURCE_DIR=<source tree> -D CONFIG=<po4a.cfg.in> -D "LANGUAGES=de;es"
#         -D PO4A=<po4a> -D WORK_DIR=<scratch> -P PageCatalogues.cmake
find_program(MSGFMT msgfmt REQUIRED)
find_program(MSGCMP msgcmp REQUIRED)
file(REMOVE_RECURSE ${WORK_DIR})
foreach(part packaging/zorvik.6.in res/help.htm po/man po/help)
    get_filename_component(parent ${WORK_DIR}/${part} DIRECTORY)
    file(COPY ${SOURCE_DIR}/${part} DESTINATION ${parent})
endforeach()
string(REPLACE ";" " " ZORVIK_PO4A_LANGUAGES "${LANGUAGES}")
set(ZORVIK_PO4A_OUT ${WORK_DIR}/out)
set(PROJECT_VERSION 0)
configure_file(${CONFIG} ${WORK_DIR}/po4a.cfg @ONLY)
execute_process(COMMAND ${PO4A} --keep 0 --quiet --no-translations ${WORK_DIR}/po4a.cfg
    WORKING_DIRECTORY ${WORK_DIR} COMMAND_ERROR_IS_FATAL ANY)
set(failed)
foreach(page man help)
    foreach(language IN LISTS LANGUAGES)
        set(po ${SOURCE_DIR}/po/${page}/${language}.po)
        execute_process(COMMAND ${MSGFMT} --check -o /dev/null ${po} RESULT_VARIABLE bad)
        execute_process(COMMAND ${MSGCMP} ${po} ${WORK_DIR}/po/${page}/${page}.pot
            RESULT_VARIABLE missing)
        if(bad OR missing)
            list(APPEND failed po/${page}/${language}.po)
        endif()
    endforeach()
endforeach()
if(failed)
    message(FATAL_ERROR "not complete: ${failed}; bring them up to date with "
        "`cmake --build <build dir> --target zorvik_update_page_catalogues` and translate")
endif()
