/*
 * Overrides a variable and, on destruction, restores its saved value or unsets it; objects for one
 * name must therefore end in reverse order.
 */
#include "system/CScopedEnvironment.h"

#include <cstdlib>
#include <utility>

// m_previous reads m_name, which is declared and so initialised first.
CScopedEnvironment::CScopedEnvironment(std::string name, const std::string& value)
    : m_name(std::move(name)), m_previous(Get(m_name)) {
    ::setenv(m_name.c_str(), value.c_str(), 1);
}

CScopedEnvironment::~CScopedEnvironment() {
    if (m_previous) {
        ::setenv(m_name.c_str(), m_previous->c_str(), 1);
    } else {
        ::unsetenv(m_name.c_str());
    }
}

std::optional<std::string> CScopedEnvironment::Get(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value) {
        return std::nullopt;
    }
    return std::string(value);
}
