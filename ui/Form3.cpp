#include "Form3.h"

#include "DatabaseReader.h"
#include "DatabaseWriter.h"
#include "EditorPage.h"
#include "ExplorerPage.h"
#include "IconCanvasWidget.h"
#include "QtStrings.h"
#include "QtUserDialogs.h"
#include "ScratchFiles.h"
#include "SetupPage.h"
#include "StartPage.h"
#include "SummaryPage.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace {

constexpr int kPageWidthTwips = 5415;
constexpr int kPageHeightTwips = 2415;
constexpr int kPageOffset = 1; // pixels from the client area's corner

// A calculator screen with a small icon on it.
QIcon drawWindowIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(40, 40, 40));
    p.setBrush(QColor(70, 80, 95));
    p.drawRoundedRect(2, 0, 27, 31, 4, 4);
    p.setBrush(QColor(200, 214, 180));
    p.drawRect(5, 3, 21, 13);
    p.fillRect(8, 6, 6, 6, Qt::black);
    p.fillRect(16, 7, 7, 2, Qt::black);
    p.fillRect(16, 10, 5, 2, Qt::black);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 220, 220));
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            p.drawRect(6 + col * 6, 19 + row * 4, 4, 2);
        }
    }
    return QIcon(pixmap);
}

} // namespace

Form3::Form3(QString programDir, UserDialogs* dialogs)
    : programDir_(std::move(programDir)), dialogs_(dialogs) {
    if (dialogs_ == nullptr) {
        ownDialogs_ = std::make_unique<QtUserDialogs>(this);
        dialogs_ = ownDialogs_.get();
    }
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Database Wizard for Kestrane"));
    setWindowIcon(drawWindowIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    startPage_ = new StartPage(*this);
    setupPage_ = new SetupPage(*this);
    summaryPage_ = new SummaryPage(*this);
    editorPage_ = new EditorPage(*this);
    explorerPage_ = new ExplorerPage(*this);
    for (int i = 0; i <= 4; ++i) {
        QWidget* p = page(static_cast<Page>(i));
        p->setObjectName(QStringLiteral("Frame1_%1").arg(i));
        p->resize(twips(kPageWidthTwips), twips(kPageHeightTwips));
        p->setVisible(i == 0);
    }
    startUp();
    connect(qApp, &QCoreApplication::aboutToQuit, this, &Form3::shutDown);
}

Form3::~Form3() = default;

QWidget* Form3::page(Page p) const {
    switch (p) {
    case Page::Start:
        return startPage_;
    case Page::Setup:
        return setupPage_;
    case Page::Summary:
        return summaryPage_;
    case Page::Editor:
        return editorPage_;
    case Page::Explorer:
        break;
    }
    return explorerPage_;
}

QImageIconCanvas& Form3::canvas() {
    return editorPage_->canvasWidget()->canvas();
}

void Form3::startUp() {
    // The window's size follows from the pages, which lie one pixel in from its corner.
    setFixedSize(twips(kPageWidthTwips) + 2 * kPageOffset,
                 twips(kPageHeightTwips) + 2 * kPageOffset);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    enterProgramDirectory();
    ScratchFiles::restoreParked(programDir_);
    ScratchFiles::cleanup(programDir_);
    db_.reset();
    for (int i = 0; i <= 4; ++i) {
        page(static_cast<Page>(i))->move(kPageOffset, kPageOffset);
    }
}

void Form3::shutDown() {
    enterProgramDirectory();
    ScratchFiles::cleanup(programDir_);
}

void Form3::closeEvent(QCloseEvent* event) {
    shutDown();
    event->accept();
}

void Form3::showPage(Page target, Page current) {
    page(target)->show();
    page(current)->hide();
}

void Form3::enterProgramDirectory() {
    QDir::setCurrent(programDir_);
}

QString Form3::picturePath(const std::string& iconFile) const {
    if (iconFile.empty()) {
        return {};
    }
    return QDir(programDir_).absoluteFilePath(toQString(iconFile));
}

bool Form3::drawPicture(IconCanvasWidget* box, const std::string& iconFile) {
    const bool drawn = box->canvas().drawPictureFile(toStdString(picturePath(iconFile)));
    box->refresh();
    if (!drawn && !iconFile.empty()) {
        dialogs_->message(toQString(iconFile) + QLatin1Char('\n') +
                              QStringLiteral("is not a picture that can be read."),
                          UserDialogs::Icon::Critical);
    }
    return drawn;
}

void Form3::createDatabaseFile() {
    DatabaseWriter writer(db_, canvas(), *dialogs_, runner_, programDir_);
    writer.createDatabaseFile();
    editorPage_->canvasWidget()->refresh();
}

void Form3::readDatabaseFile() {
    DatabaseReader reader(db_, canvas(), *dialogs_, *this, programDir_);
    reader.readDatabaseFile();
    editorPage_->canvasWidget()->refresh();
}

void Form3::showDatabaseName(const std::string& dbName) {
    setupPage_->setName(dbName);
}

void Form3::appendToLists(int number, const std::string& name) {
    explorerPage_->appendEntry(number, name);
}

void Form3::showSummaryPage() {
    showPage(Page::Summary, Page::Start);
}

void Form3::showSummary(const IconDatabase& db) {
    summaryPage_->showDatabase(db);
}
