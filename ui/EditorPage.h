#pragma once

#include <QFrame>

#include <string>

class Form3;
class IconCanvasWidget;
class QLabel;
class QLineEdit;
class QPushButton;

// Frame1(3): adds one icon or changes one. The caption of Command4(0), "Add" or "Modify", is
// the page's mode.
class EditorPage : public QFrame {
public:
    static constexpr int kNameLimit = 8;
    static constexpr const char* kPictureFilter =
        "Tous les fichiers (*.*)|*.*|Bitmap (*.bmp)|*.bmp|";

    explicit EditorPage(Form3& form);

    IconCanvasWidget* canvasWidget() const { return picture2; }

    // Empty path, "new", "(none)", a clear canvas, mode "Add".
    void openForNewIcon();
    // The fields and the canvas of entry k, mode "Modify".
    void openForEntry(int k);

    QLabel* label10;
    QLabel* label9;
    QLabel* label8;
    QLabel* label7;
    QLineEdit* text3[3];
    QPushButton* command4[3];
    QFrame* picture1;
    IconCanvasWidget* picture2;

private:
    // Writes a field from code; its change always runs, as a changed text's would.
    void setFieldText(int index, const QString& text);
    void onText3Changed(int index);
    void onCommand4(int index);
    void browse();
    void confirm();
    void cancel();
    bool isAddMode() const;

    Form3& form_;
};
