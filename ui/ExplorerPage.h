#pragma once

#include <QFrame>

#include <string>

class DropDownList;
class Form3;
class IconCanvasWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Frame1(4): walks through the entries by number (list0) or by name (Combo1), shows the
// current one's comment and picture, and deletes, modifies and sorts.
class ExplorerPage : public QFrame {
public:
    explicit ExplorerPage(Form3& form);

    // Appends entry number and name to the two lists; their selections stay.
    void appendEntry(int number, const std::string& name);
    // Rewrites the name of entry k in Combo1.
    void renameEntry(int k, const std::string& name);
    // The entry whose number list0 has selected; 0 when none is.
    int currentEntry() const;
    // Selects entry 1 in both lists, as "Explore" opens the page.
    void selectFirstEntry();
    // The list0 rule for the entry selected there.
    void showEntryByNumber();

    QLabel* label11;
    QLabel* label14;
    QLabel* label12;
    QLabel* label13;
    QComboBox* list0;
    QComboBox* combo1;
    QLineEdit* text4[1];
    QPushButton* command5[4];
    QFrame* picture3;
    IconCanvasWidget* picture4[1];

private:
    void onCombo1Selected();
    void onCommand5(int index);
    void showEntry(int k);
    void done();
    void deleteCurrent();
    void modifyCurrent();
    void sort();

    Form3& form_;
    DropDownList* list0_;
    DropDownList* combo1_;
    int shownEntry_ = 0; // the entry the last rule showed
};
