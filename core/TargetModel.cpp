#include "TargetModel.h"

namespace {
constexpr TargetModelTraits kTi89{20, "Comment (20):", "TI-89", 1, "-89", ".89y", {}};
constexpr TargetModelTraits kTi92PlusV200{32,    "Comment (32):", "TI-92+/V200", 0,
                                          "-92", ".9xy",          ".v2y"};
} // namespace

const TargetModelTraits& traitsOf(TargetModel model) {
    return model == TargetModel::Ti89 ? kTi89 : kTi92PlusV200;
}
