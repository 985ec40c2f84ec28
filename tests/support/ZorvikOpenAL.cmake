# Sound in tests: OpenAL Soft reads the file that ALSOFT_CONF names before it opens its first
# device, so a test's environment decides where a sound player's output goes.
#
#   include(${PROJECT_SOURCE_DIR}/tests/support/ZorvikOpenAL.cmake)
#   zorvik_openal_env(<out-var> <name> [NULL] [FILE <path>] [CHANNELS stereo|quad|...])
#
# Writes <name>.alsoft.conf into the current binary dir and sets <out-var> to the environment
# entries for zorvik_add_test(... ENV ${<out-var>}).
#   default  the wave writer: everything played goes, in real time, into a 32-bit float WAV
#            file at 44.1 kHz; FILE names it (a relative name is taken from the test's current
#            directory when the player is set up), <name>.wav in the binary dir by default.
#            The test cases of one GoogleTest program run as processes of their own, in
#            parallel, so cases that measure the file give each run its own directory.
#   NULL     the null device: sound on and a working player, nothing written. For tests that
#            only need a player that is Ready (game window, whole program).
# Either way no sound card is needed and none is touched.
include_guard(GLOBAL)

function(zorvik_openal_env out name)
    cmake_parse_arguments(A "NULL" "FILE;CHANNELS" "" ${ARGN})
    if(NOT A_FILE)
        set(A_FILE ${CMAKE_CURRENT_BINARY_DIR}/${name}.wav)
    endif()
    if(NOT A_CHANNELS)
        set(A_CHANNELS stereo)
    endif()
    if(A_NULL)
        set(driver null)
    else()
        set(driver wave)
    endif()
    set(conf ${CMAKE_CURRENT_BINARY_DIR}/${name}.alsoft.conf)
    # Fixed output format and no processing that changes levels, so measurements are stable.
    file(WRITE ${conf}
        "[general]\n"
        "drivers=${driver}\n"
        "channels=${A_CHANNELS}\n"
        "frequency=44100\n"
        "sample-type=float32\n"
        "hrtf=false\n"
        "stereo-mode=speakers\n"
        "output-limiter=false\n"
        "dither=false\n"
        "resampler=linear\n"
        "[wave]\n"
        "file=${A_FILE}\n")
    set(${out} ALSOFT_CONF=${conf} ALSOFT_DRIVERS=${driver} PARENT_SCOPE)
endfunction()
