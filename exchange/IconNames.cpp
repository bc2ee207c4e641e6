#include "IconNames.h"

#include "CalcFile.h"

IconNames::IconNames(const std::vector<PayloadRecord>& records) {
    for (const PayloadRecord& r : records) {
        folded_.insert(CalcFile::foldedName(r.name));
    }
}

bool IconNames::contains(std::string_view calculatorName) const {
    return folded_.contains(CalcFile::foldedName(calculatorName));
}
