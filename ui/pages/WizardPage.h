#pragma once

#include <QFrame>
#include <QStringList>

#include <functional>
#include <vector>

class QAction;
class QMimeData;
class QPushButton;

// What every page of the wizard does with the keyboard and with files dropped on it: Enter
// presses the focused button, or the page's main button from anywhere else; Escape presses its
// back button, if it has one; on showing, the focus goes to the first control that takes it.
class WizardPage : public QFrame {
    Q_OBJECT
public:
    explicit WizardPage(QWidget* parent);

    // Gives the focus to the first of the page's first controls that can take it.
    void focusFirstControl();

    // The section of the help that F1 opens on this page.
    QString helpTopic() const { return helpTopic_; }

    // Makes the page take dropped files for which accepts is true; the window gives pages that
    // take none of their own the calculator files it opens.
    void acceptDroppedFiles(std::function<bool(const QString& path)> accepts);

    // Whether the window shows this page: the window says so on every change of page, and the
    // page's button actions work only while it does.
    void setCurrent(bool current);
    bool isCurrent() const { return current_; }

signals:
    // Local files dropped on the page, each one the page accepts.
    void filesDropped(const QStringList& paths);

protected:
    void setMainButton(QPushButton* button) { mainButton_ = button; }
    void setHelpTopic(const QString& topic) { helpTopic_ = topic; }
    void setBackButton(QPushButton* button) { backButton_ = button; }
    // In order of preference: the first enabled one takes the focus.
    void setFirstControls(std::vector<QWidget*> controls) { firstControls_ = std::move(controls); }
    // An action of the page that presses button, for a menu to show: enabled exactly while the
    // page is current and the button enabled, so the menu never offers what the page would
    // refuse. The menu gives it its text and keys.
    QAction* buttonAction(QPushButton* button, const char* objectName);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QStringList acceptedFiles(const QMimeData* mime) const;
    void updateButtonActions();

    struct ButtonAction {
        QPushButton* button;
        QAction* action;
    };
    std::vector<ButtonAction> buttonActions_;
    bool current_ = false;

    QPushButton* mainButton_ = nullptr;
    QPushButton* backButton_ = nullptr;
    std::vector<QWidget*> firstControls_;
    std::function<bool(const QString&)> accepts_;
    QString helpTopic_;
};
