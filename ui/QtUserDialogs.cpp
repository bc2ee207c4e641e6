/*
 * Implements UserDialogs with a QMessageBox built for each box and run modally, and with Qt's own
 * file dialog. prepare gives each box the display name as title, plain text and the mapped icon.
 * nameFilters rewrites the pipe-separated filter so that a filter can be preselected by its
 * position.
 */
#include "QtUserDialogs.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>

namespace {

QMessageBox::Icon toQt(UserDialogs::Icon icon) {
    switch (icon) {
    case UserDialogs::Icon::Information:
        return QMessageBox::Information;
    case UserDialogs::Icon::Question:
        return QMessageBox::Question;
    case UserDialogs::Icon::Critical:
        return QMessageBox::Critical;
    // None, and any value not listed, shows no icon.
    case UserDialogs::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

void prepare(QMessageBox& box, const QString& text, UserDialogs::Icon icon) {
    // The application's name, as every box of the program shows it.
    box.setWindowTitle(QGuiApplication::applicationDisplayName());
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(toQt(icon));
}

} // namespace

void QtUserDialogs::message(const QString& text, Icon icon) {
    QMessageBox box(parent_);
    prepare(box, text, icon);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

bool QtUserDialogs::askYesNo(const QString& text, Icon icon) {
    QMessageBox box(parent_);
    prepare(box, text, icon);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // Enter and Escape both answer No, so only an explicit Yes returns true.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QStringList QtUserDialogs::nameFilters(const QString& pipeFilter) {
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Steps over description and pattern pairs, and a trailing description without patterns is
    // dropped. "Icons|*.89y;*.9xy|All|*.*" gives "Icons (*.89y *.9xy)" and "All (*.*)"; empty
    // patterns between semicolons are skipped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return filters;
}

QString QtUserDialogs::openFile(const QString& filter, int preselected) {
    QFileDialog dialog(parent_);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const QStringList filters = nameFilters(filter);
    dialog.setNameFilters(filters);
    // When preselected is out of range, 0 included, Qt's first filter stays selected.
    if (preselected >= 1 && preselected <= filters.size()) {
        dialog.selectNameFilter(filters[preselected - 1]);
    }
    // A cancelled dialog, or one with nothing chosen, gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}
