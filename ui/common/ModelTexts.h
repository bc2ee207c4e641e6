#pragma once

#include "TargetModel.h"

#include <QString>

// What the window says about a calculator family; the model itself knows nothing of captions.
class ModelTexts {
public:
    // The caption of the comment labels, which tells how many characters fit.
    static QString commentCaption(TargetModel model);
};
