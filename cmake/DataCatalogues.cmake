# The catalogue of the desktop entry's and the metadata's texts (po/data): the template made
# from the English files, and each language's .po brought up to it (msgmerge), or checked:
#   cmake -D DESKTOP=<entry> -D METAINFO=<metadata> -D PO_DIR=<po/data> -D "LANGUAGES=de;es"
#         -D WORK_DIR=<scratch> [-D CHECK=ON] -P DataCatalogues.cmake
# CHECK: every text of the English files is translated, none fuzzy, in every language.
find_program(XGETTEXT xgettext REQUIRED)
find_program(MSGCAT msgcat REQUIRED)
find_program(MSGMERGE msgmerge REQUIRED)
find_program(MSGCMP msgcmp REQUIRED)
find_program(MSGFMT msgfmt REQUIRED)
file(MAKE_DIRECTORY ${WORK_DIR})
set(common --no-location --package-name=zorvik --msgid-bugs-address=maintainers@zorvik.org)
execute_process(
    COMMAND ${XGETTEXT} -L Desktop -k -kGenericName -kComment -kKeywords ${common}
        -o ${WORK_DIR}/desktop.pot ${DESKTOP}
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${XGETTEXT} ${common} -o ${WORK_DIR}/metainfo.pot ${METAINFO}
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${MSGCAT} --use-first ${WORK_DIR}/desktop.pot ${WORK_DIR}/metainfo.pot
    -o ${WORK_DIR}/zorvik-data.pot COMMAND_ERROR_IS_FATAL ANY)
set(failed)
foreach(language IN LISTS LANGUAGES)
    set(po ${PO_DIR}/${language}.po)
    if(CHECK)
        execute_process(COMMAND ${MSGFMT} --check -o /dev/null ${po} RESULT_VARIABLE bad)
        execute_process(COMMAND ${MSGCMP} ${po} ${WORK_DIR}/zorvik-data.pot RESULT_VARIABLE missing)
        if(bad OR missing)
            list(APPEND failed ${language})
        endif()
    elseif(EXISTS ${po})
        execute_process(COMMAND ${MSGMERGE} --quiet --update --backup=none --no-location ${po}
            ${WORK_DIR}/zorvik-data.pot COMMAND_ERROR_IS_FATAL ANY)
    else()
        find_program(MSGINIT msginit REQUIRED)
        execute_process(COMMAND ${MSGINIT} --no-translator --locale=${language}
            -i ${WORK_DIR}/zorvik-data.pot -o ${po} COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
if(failed)
    message(FATAL_ERROR "po/data: not complete for ${failed}; bring them up to date with "
        "`cmake --build <build dir> --target zorvik_update_data_catalogues` and translate")
endif()
if(NOT CHECK)
    file(COPY_FILE ${WORK_DIR}/zorvik-data.pot ${PO_DIR}/zorvik-data.pot)
endif()
