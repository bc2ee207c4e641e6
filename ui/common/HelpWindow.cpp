/*
 * Shows the bundled HTML help in a QTextBrowser, one window at a time. showTopic() keeps that
 * window in a static guarded pointer, builds it on first use or for a new parent, and scrolls it
 * to the topic's anchor. pageUrl() picks the translated page when the resources hold one, and the
 * About button shows aboutText() in a message box.
 */
#include "HelpWindow.h"

#include "DialogPlacement.h"
#include "Messages.h"
#include "Translations.h"
#include "Version.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent), browser_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Help: %1").arg(Messages::windowTitle()));
    browser_->setObjectName(QStringLiteral("helpText"));
    browser_->setAccessibleName(tr("Help"));
    browser_->setOpenExternalLinks(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* about = buttons->addButton(tr("&About %1").arg(Messages::productName()),
                                            QDialogButtonBox::ActionRole);
    about->setObjectName(QStringLiteral("aboutButton"));
    connect(about, &QPushButton::clicked, this, &HelpWindow::showAbout);
    // The box's Close button emits rejected, which closes the window. With WA_DeleteOnClose set by
    // showTopic(), the window is then deleted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_);
    layout->addWidget(buttons);
    // Room for a few paragraphs at the reader's font, and for the title the window manager
    // draws above them.
    const int titleWidth =
        fontMetrics().horizontalAdvance(windowTitle()) + fontMetrics().height() * 8;
    resize(std::max(fontMetrics().averageCharWidth() * 80, titleWidth),
           fontMetrics().height() * 30);
    browser_->setSource(QUrl(pageUrl()));
}

HelpWindow* HelpWindow::showTopic(const QString& topic, QWidget* parent) {
    // The QPointer turns null when the window is deleted on close, so the next call builds a new
    // window.
    static QPointer<HelpWindow> shown;
    if (shown.isNull() || shown->parentWidget() != parent) {
        // A window made for another parent is deleted and replaced, and deleting a null pointer
        // does nothing. Only a new window is placed, so a reused one stays where the user left it.
        delete shown.data();
        shown = new HelpWindow(parent);
        shown->setAttribute(Qt::WA_DeleteOnClose);
        dialogplacement::centreOn(*shown, parent);
    }
    shown->topic_ = topic;
    shown->browser_->scrollToAnchor(topic);
    shown->show();
    shown->raise();
    shown->activateWindow();
    return shown;
}

QString HelpWindow::pageUrl() {
    // The existence test uses the ":/" resource path; prefixing "qrc" turns the chosen path into a
    // qrc: URL that the browser can load.
    const QString translated = QStringLiteral(":/help/help_%1.html").arg(translations::language());
    return QStringLiteral("qrc") +
           (QFile::exists(translated) ? translated : QStringLiteral(":/help/help.html"));
}

QString HelpWindow::aboutText() {
    // The single arg() call fills %1 with the version, %2 with Qt's runtime version and %3 with
    // the product name in one pass. The heading therefore shows the name before the version, and a
    // "%" inside any of the values is not substituted again.
    return tr("<h3>%3 %1</h3>"
              "<p>Builds icon databases for Kestrane on the TI-89, TI-92 Plus and Voyage 200.</p>"
              "<p>Free software under the GNU General Public License, version 3 or later "
              "(GPL-3.0-or-later), without any warranty.</p>"
              "<p>Made with Qt %2 and TiLP's libraries libtifiles2, libticalcs2, libticables2 and "
              "libticonv.</p>")
        .arg(QStringLiteral(KSICONS_VERSION), QString::fromLatin1(qVersion()),
             Messages::productName());
}

void HelpWindow::showAbout() {
    QMessageBox::about(this, tr("About %1").arg(Messages::productName()), aboutText());
}
