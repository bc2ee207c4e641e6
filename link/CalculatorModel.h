#pragma once

#include "TargetModel.h"

#include <optional>
#include <string_view>

// The calculators the link talks to. The link protocol tells the TI-92 Plus and the Voyage 200
// apart, a database does not.
enum class CalculatorModel { Ti89, Ti92Plus, V200 };

// "ti89", "ti92p", "v200", as the command line spells them.
std::optional<CalculatorModel> calculatorModelFromName(std::string_view name);
std::string_view calculatorModelName(CalculatorModel model);

// The family of database files the calculator takes.
TargetModel targetModelOf(CalculatorModel model);
