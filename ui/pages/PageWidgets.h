#pragma once

#include <QString>

class QFont;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Makers for the controls of the pages: each gets its object name, its place in twips and the
// look every control of its kind has. Captions may carry a mnemonic ("&Add"); read-only fields
// are no Tab stops.
namespace pagewidgets {

// How much larger than the wizard's own font (Nimbus Sans, 8 pt) font shows the pages' longest
// captions, in the language loaded, across and down: the factor for setTwipsScale().
double scaleForFont(const QFont& font);

QPushButton* button(QWidget* page, const QString& objectName, const QString& caption, int left,
                    int top, int width, int height);
QLabel* label(QWidget* page, const QString& objectName, const QString& caption, int left, int top,
              int width, int height);
QLabel* heading(QWidget* page, const QString& objectName, const QString& caption, int left, int top,
                int width, int height);
QLineEdit* field(QWidget* page, const QString& objectName, bool readOnly, int left, int top,
                 int width, int height);
// The caption of the comment labels the calculator model gives ("Comment (20):"), translated.
QString translatedCommentCaption(const QString& caption);
// Names control for screen readers after its label's caption, without mnemonic or colon.
void nameAfter(QWidget* control, const QLabel* label);
// The sunken box that holds a 22 x 22 picture.
QFrame* pictureFrame(QWidget* page, const QString& objectName, int left, int top);

} // namespace pagewidgets
