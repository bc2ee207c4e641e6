/*
 * Any character without a byte in the calculator's set makes the whole text Invalid.
 */
#include "CalcTextValidator.h"

#include "CalcCharset.h"

QValidator::State CalcTextValidator::validate(QString& input, int&) const {
    return CalcCharset::toBytes(input) ? Acceptable : Invalid;
}
