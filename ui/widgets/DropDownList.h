#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QComboBox;

// A choose-only drop-down list with the selection semantics the pages rely on, over a
// QComboBox (which selects item 0 by itself on the first append and signals on clear):
// appending never changes the selection, clearing leaves none and raises nothing, and
// selectionChanged is raised at once, inside the call, whenever the selected index changes by
// code or by the user, and never when code selects the index already selected.
// Every change of the items goes through here.
class DropDownList : public QObject {
    Q_OBJECT
public:
    explicit DropDownList(QComboBox* box);

    void clear();
    void append(const QString& text);
    void setItemText(int index, const QString& text);
    // Runs change, which changes the rows of the box's model, then selects selectAfter (-1 for
    // none); raises nothing, whatever the box does meanwhile.
    void changeRows(const std::function<void()>& change, int selectAfter);
    // The same in two steps, for rows that change elsewhere: between hold() and release() the
    // box's own moves raise nothing; release() selects selectAfter (-1 for none) and raises
    // nothing either.
    void hold();
    void release(int selectAfter);

    int selectedIndex() const { return selected_; }
    QString selectedText() const;
    // Selects index (-1 for none).
    void select(int index);

signals:
    void selectionChanged(int index);

private:
    void onBoxIndexChanged(int index);

    QComboBox* box_;
    int selected_ = -1;
    bool quiet_ = false; // set while code changes the box itself
};
