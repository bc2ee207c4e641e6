/*
 * Builds the start page's three wide buttons and a small arrow laid over the right end of "Open
 * Database" that drops down the recent databases. The menu is rebuilt from the user settings at
 * construction, at each show and after each pick. A pick, or the number keys 1 to 8, emits
 * filesDropped with that path, the same way a file dropped on the page reaches the window;
 * isCalculatorFile decides which dropped files are taken.
 */
#include "StartPage.h"

#include "CalcFile.h"
#include "PageWidgets.h"
#include "PlainText.h"
#include "QtStrings.h"

#include "UserSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

bool StartPage::isCalculatorFile(const QString& path) {
    // A path counts when CalcFile::modelOfName yields a model for it.
    return CalcFile::modelOfName(toStdString(path)).has_value();
}

StartPage::StartPage(QWidget* parent) : WizardPage(parent) {
    using pagewidgets::button;
    newButton_ = button(this, "Command1_0", tr("&New Database"), 120, 240, 5175, 615);
    openButton_ = button(this, "Command1_1", tr("&Open Database"), 120, 960, 5175, 615);
    exitButton_ = button(this, "Command1_2", tr("E&xit"), 120, 1680, 5175, 615);
    // The recent databases drop down from an arrow inside "Open Database", whose place and
    // size stay as they are.
    recentMenu_ = new QMenu(this);
    recentMenu_->setObjectName(QStringLiteral("recentMenu"));
    recentButton_ = new QToolButton(this);
    recentButton_->setObjectName(QStringLiteral("recentButton"));
    recentButton_->setArrowType(Qt::DownArrow);
    // Shown as the arrow alone; the text gives the menu its Alt key.
    recentButton_->setText(tr("&Recent"));
    recentButton_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    recentButton_->setPopupMode(QToolButton::InstantPopup);
    recentButton_->setMenu(recentMenu_);
    recentButton_->setAutoRaise(true);
    // The arrow is the indicator: no second, smaller one in the corner.
    recentButton_->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    recentButton_->setAccessibleName(tr("Recent databases"));
    recentButton_->setToolTip(tr("Recent databases (1 to 8)"));
    const QRect open = openButton_->geometry();
    const int inset = open.height() / 8;
    const int side = open.height() - 2 * inset;
    // With a 40-pixel button, inset is 5 and side 30; since QRect::right() is left + width - 1,
    // the + 1 leaves the arrow's right edge 5 pixels inside the button's.
    recentButton_->setGeometry(open.right() - inset - side + 1, open.top() + inset, side, side);
    // Kept above "Open Database", which it overlaps.
    recentButton_->raise();
    refreshRecent();
    setAccessibleName(tr("Start"));
    setHelpTopic(QStringLiteral("start"));
    setFirstControls({newButton_});
    acceptDroppedFiles(&isCalculatorFile);
    connect(newButton_, &QPushButton::clicked, this, &StartPage::newDatabaseRequested);
    connect(openButton_, &QPushButton::clicked, this, &StartPage::openRequested);
    connect(exitButton_, &QPushButton::clicked, this, &StartPage::exitRequested);
}

void StartPage::refreshRecent() {
    recent_ = usersettings::recentDatabases();
    recentMenu_->clear();
    for (int i = 0; i < recent_.size(); ++i) {
        const QFileInfo file(recent_[i]);
        // The number is the item's mnemonic, followed by the file name and its folder.
        QAction* action = recentMenu_->addAction(
            QStringLiteral("&%1  %2  (%3)")
                .arg(i + 1)
                .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath())));
        action->setObjectName(QStringLiteral("recent%1").arg(i + 1));
        action->setToolTip(plaintext::toolTip(QDir::toNativeSeparators(recent_[i])));
        // The action captures the index, not the path, so openRecent checks it against recent_ as
        // it stands when triggered.
        connect(action, &QAction::triggered, this, [this, i] { openRecent(i); });
    }
    // The arrow is hidden when there are no recent databases.
    recentButton_->setVisible(!recent_.isEmpty());
}

void StartPage::openRecent(int index) {
    // An index past the list, such as key 8 with three databases, does nothing.
    if (index >= 0 && index < recent_.size()) {
        // The window opens it as a dropped file, and says so when it is gone.
        const QString path = recent_[index];
        emit filesDropped({path});
        refreshRecent();
    }
}

void StartPage::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is ignored so the number pad counts too; with Ctrl, Alt or Shift the key
    // goes to the base class.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && event->key() >= Qt::Key_1 && event->key() <= Qt::Key_8) {
        // Key_1 to Key_8 give indexes 0 to 7.
        openRecent(event->key() - Qt::Key_1);
        event->accept();
        return;
    }
    WizardPage::keyPressEvent(event);
}

void StartPage::showEvent(QShowEvent* event) {
    // Rebuilt on each show so the list matches the settings as they stand.
    refreshRecent();
    WizardPage::showEvent(event);
}
