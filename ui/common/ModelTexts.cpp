/*
 * Builds the comment caption from the model's commentLimit in traitsOf, without passing it through
 * tr().
 */
#include "ModelTexts.h"

QString ModelTexts::commentCaption(TargetModel model) {
    return QStringLiteral("Comment (%1):").arg(traitsOf(model).commentLimit);
}
