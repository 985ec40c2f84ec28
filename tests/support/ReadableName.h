#pragma once

#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <type_traits>

// Names a parameterised case after what its PrintTo says of it (a table's `name`, "radius 10",
// "level 1 at ratio 1.5"), made an identifier: words capitalised and joined, a decimal point
// "_", a minus sign "Minus" ("Radius10", "Level1AtRatio1_5", "Minus24"). The name is the same in
// every run and every build, and CTest lists the case under it:
//   INSTANTIATE_TEST_SUITE_P(Cases, SomeTest, testing::ValuesIn(kCases), ReadableName());
struct ReadableName {
    template <class Param> std::string operator()(const testing::TestParamInfo<Param>& info) const {
        if constexpr (std::is_convertible_v<Param, std::string_view>) {
            return Identifier(std::string_view(info.param));
        } else {
            return Identifier(testing::PrintToString(info.param));
        }
    }

    static std::string Identifier(std::string_view text) {
        std::string name;
        bool wordStart = true;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            const bool digitNext = i + 1 < text.size() && std::isdigit((unsigned char)text[i + 1]);
            if (std::isalnum(c)) {
                name += wordStart ? char(std::toupper(c)) : char(c);
                wordStart = false;
            } else if (c == '-' && digitNext && wordStart) {
                name += "Minus";
            } else if (c == '.' && digitNext && !name.empty() &&
                       std::isdigit((unsigned char)name.back())) {
                name += '_';
            } else {
                wordStart = true;
            }
        }
        return name;
    }
};
