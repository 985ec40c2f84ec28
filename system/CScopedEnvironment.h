#pragma once

#include <optional>
#include <string>

// Sets an environment variable for the life of the object and then puts back what was there,
// so that only what happens meanwhile sees it and processes started later do not inherit it.
// Plain C++; for libraries that read their settings from the environment.
class CScopedEnvironment {
public:
    CScopedEnvironment(std::string name, const std::string& value);
    ~CScopedEnvironment();

    CScopedEnvironment(const CScopedEnvironment&) = delete;
    CScopedEnvironment& operator=(const CScopedEnvironment&) = delete;

    // The variable's value, or nothing when it is unset.
    static std::optional<std::string> Get(const std::string& name);

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};
