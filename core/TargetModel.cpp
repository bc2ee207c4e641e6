/*
 * Holds each family's traits in a constant table; any model other than Ti89 gets the TI-92+/V200
 * table.
 */
#include "TargetModel.h"

namespace {
constexpr TargetModelTraits kTi89{20, "TI-89", "-89", ".89y", {}};
constexpr TargetModelTraits kTi92PlusV200{32, "TI-92+/V200", "-92", ".9xy", ".v2y"};
} // namespace

const TargetModelTraits& traitsOf(TargetModel model) {
    return model == TargetModel::Ti89 ? kTi89 : kTi92PlusV200;
}
