# What Debian's dpkg-buildflags give a package, on every target of the project: a canary on
# stack frames that hold arrays, checked variants of the C library's string and memory calls,
# and relocations resolved at start and then made read-only. The compiler builds
# position-independent executables by default.
#
# Fortification needs optimisation (the C library warns without it) and stands in
# AddressSanitizer's way, so Debug and sanitizer builds leave it out.
include_guard(GLOBAL)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
if(NOT ZORVIK_SANITIZE)
    add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)
