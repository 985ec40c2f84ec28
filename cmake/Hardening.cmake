# What Debian's dpkg-buildflags give a package, on every target of ours that may ship (through
# zorvik_build_flags): a canary on stack frames that hold arrays, checked variants of the C
# library's string and memory calls, and relocations resolved at start and then made
# read-only. The compiler builds position-independent executables by default.
#
# Fortification needs optimisation (the C library warns without it) and stands in the
# sanitizers' way, so Debug, sanitizer and fuzz builds leave it out.
include_guard(GLOBAL)

target_compile_options(zorvik_build_flags INTERFACE
    $<${gnu_like}:-fstack-protector-strong -Wformat -Werror=format-security>)
if(NOT ZORVIK_SANITIZE AND NOT ZORVIK_FUZZ)
    target_compile_definitions(zorvik_build_flags INTERFACE
        $<$<AND:${gnu_like},$<NOT:$<CONFIG:Debug>>>:_FORTIFY_SOURCE=2>)
endif()
target_link_options(zorvik_build_flags INTERFACE $<${gnu_like}:LINKER:-z,relro LINKER:-z,now>)
