# A translated page's placeholders filled in at build time, as configure_file does for the
# English one: cmake -D IN=<page.in> -D OUT=<page> -D PROJECT_VERSION=... -D ... -P ConfigurePage.cmake
configure_file(${IN} ${OUT} @ONLY)
