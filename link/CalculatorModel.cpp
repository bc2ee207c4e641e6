/*
 * Converts calculator models to and from their command-line spellings, and gives the database
 * family each one takes.
 */
#include "CalculatorModel.h"

std::optional<CalculatorModel> calculatorModelFromName(std::string_view name) {
    if (name == "ti89") {
        return CalculatorModel::Ti89;
    }
    if (name == "ti92p") {
        return CalculatorModel::Ti92Plus;
    }
    if (name == "v200") {
        return CalculatorModel::V200;
    }
    // Names are compared exactly, so "TI89" or an empty name gives no model.
    return std::nullopt;
}

std::string_view calculatorModelName(CalculatorModel model) {
    switch (model) {
    case CalculatorModel::Ti89:
        return "ti89";
    case CalculatorModel::Ti92Plus:
        return "ti92p";
    case CalculatorModel::V200:
        return "v200";
    }
    // Reached only for a value outside the three enumerators.
    return "ti89";
}

TargetModel targetModelOf(CalculatorModel model) {
    // The TI-92 Plus and the Voyage 200 share one family.
    return model == CalculatorModel::Ti89 ? TargetModel::Ti89 : TargetModel::Ti92PlusV200;
}
