# korva_add_library(<name> [SOURCES...] [LINK...])
#   A static, position-independent library of the module, linked into
#   libkorvareport.so and into the tests. The alias is Korva::<name without prefix>.
function(korva_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    string(REPLACE "korva_" "" short ${name})
    add_library(Korva::${short} ALIAS ${name})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LINK})
    target_compile_options(${name} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()

# korva_add_test(<name> SOURCES ... LINK ... [POSTGRES])
#   One test executable per topic, run offscreen by ctest. Tests marked
#   POSTGRES receive KORVA_TEST_PGCONN from the environment (./test starts a
#   throwaway cluster), skip their PostgreSQL half when it is unset, and carry
#   the label "postgres" (ctest -L postgres).
function(korva_add_test name)
    cmake_parse_arguments(ARG "POSTGRES" "" "SOURCES;LINK" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LINK})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    target_compile_options(${name} PRIVATE -Wall -Wextra)
    add_test(NAME ${name} COMMAND ${name})
    set(env "QT_QPA_PLATFORM=offscreen" "KORVA_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
            "QT_LOGGING_RULES=qt.qpa.*=false")
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
    if(ARG_POSTGRES)
        set_tests_properties(${name} PROPERTIES LABELS postgres)
    endif()
endfunction()

# korva_add_translations(<target> <catalogue>)
#   Compiles translations/<catalogue>_es.ts and _en.ts (when present) and
#   embeds them as :/i18n/<catalogue>_<code>.qm, where the language
#   dispatcher finds them. Each subsystem keeps its own catalogue; which
#   folders feed it is listed in translations/catalogues.txt. Refresh the
#   catalogues from the sources with scripts/update-translations.sh; the test
#   translation_catalogues (scripts/check-translations.sh) checks them.
function(korva_add_translations target catalogue)
    set(ts_files)
    foreach(code es en)
        set(ts ${PROJECT_SOURCE_DIR}/translations/${catalogue}_${code}.ts)
        if(EXISTS ${ts})
            list(APPEND ts_files ${ts})
        endif()
    endforeach()
    if(NOT ts_files)
        return()
    endif()
    set(qm_dir ${CMAKE_CURRENT_BINARY_DIR}/i18n_${catalogue})
    set_source_files_properties(${ts_files} PROPERTIES OUTPUT_LOCATION ${qm_dir})
    qt_add_lrelease(${target} TS_FILES ${ts_files} QM_FILES_OUTPUT_VARIABLE qm_files
        NO_GLOBAL_TARGET)
    qt_add_resources(${target} "i18n_${catalogue}" PREFIX "/i18n" BASE ${qm_dir}
        FILES ${qm_files})
endfunction()
