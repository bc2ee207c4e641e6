#pragma once

#include "Payload.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

// The names of a database's icons, looked up as the calculator looks up a variable's name:
// without regard to case (A to Z, and its accented capitals). An icon usually stands for the
// program of the same name.
class IconNames {
public:
    explicit IconNames(const std::vector<PayloadRecord>& records);

    // Whether an icon has this name, in the calculator's own character set.
    bool contains(std::string_view calculatorName) const;

private:
    std::set<std::string, std::less<>> folded_;
};
