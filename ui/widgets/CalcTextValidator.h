#pragma once

#include <QValidator>

// Accepts only text whose every character has a byte in the calculator's character set, so
// that names and comments typed or pasted can be stored as they show.
class CalcTextValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};
