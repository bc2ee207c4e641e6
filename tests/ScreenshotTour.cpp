// Walks the real window through its five pages on a real display and saves a screenshot of
// each with ImageMagick's import: tools/screenshots runs it under Xvfb.
#include "EditorPage.h"
#include "ExplorerPage.h"
#include "FakeDialogs.h"
#include "HelpWindow.h"
#include "IconCanvasWidget.h"
#include "IconMagnifier.h"
#include "IconMakerDialog.h"
#include "IconSheet.h"
#include "Messages.h"
#include "PageWidgets.h"
#include "PixelEditor.h"
#include "ProgramFiles.h"
#include "ProgramsDialog.h"
#include "QtUserDialogs.h"
#include "SheetGrid.h"
#include "SheetImportDialog.h"
#include "StarterIcon.h"
#include "TestFiles.h"
#include "Translations.h"
#include "Twips.h"
#include "WizardWindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <cstdio>

namespace {

void settle() {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 300) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ksicons"));
    QApplication::setFont(QFont(QStringLiteral("Nimbus Sans"), 8));
    // In the language LANG asks for, as the wizard starts.
    translations::install();
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: screenshot_tour CONVERTER OUTPUT-DIR [FAMILY POINTS]\n");
        return 2;
    }
    if (argc == 5) {
        // As a desktop that sets this font shows the window.
        const QFont font(QString::fromLocal8Bit(argv[3]), QByteArray(argv[4]).toInt());
        QApplication::setFont(font);
        setTwipsScale(pagewidgets::scaleForFont(font));
    }
    const QString output = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    QDir().mkpath(output);
    QTemporaryDir programDir;
    QFile::copy(QString::fromLocal8Bit(argv[1]), programDir.filePath("ttbin2oth"));

    auto picture = [&](const QString& name, int shape) {
        QImage image(22, 22, QImage::Format_RGB32);
        image.fill(Qt::white);
        for (int i = 0; i < 22; ++i) {
            image.setPixel(i, shape == 0 ? i : 21 - i, qRgb(0, 0, 0));
            image.setPixel(shape == 0 ? 3 : 18, i, qRgb(0, 0, 0));
            image.setPixel(i, 10 + shape, qRgb(0, 0, 0));
        }
        const QString path = programDir.filePath(name);
        image.save(path);
        return path;
    };

    FakeDialogs dialogs;
    WizardWindow form(programDir.path(), &dialogs);
    form.show();
    auto find = [&](const char* name) { return form.findChild<QWidget*>(QLatin1String(name)); };
    auto click = [&](const char* name) { static_cast<QPushButton*>(find(name))->click(); };
    auto type = [&](const char* name, const QString& text) {
        static_cast<QLineEdit*>(find(name))->setText(text);
    };
    int failures = 0;
    // Saves what the screen shows of window, with a margin, as NAME.png.
    auto capture = [&](QWidget* window, const char* name) {
        settle();
        const QRect frame = window->frameGeometry().adjusted(-10, -10, 10, 10);
        const QString crop = QStringLiteral("%1x%2+%3+%4")
                                 .arg(frame.width())
                                 .arg(frame.height())
                                 .arg(frame.x())
                                 .arg(frame.y());
        const QString file = output + QLatin1Char('/') + QLatin1String(name) + ".png";
        if (QProcess::execute("import", {"-window", "root", "-crop", crop, file}) != 0) {
            ++failures;
        }
        std::printf("%s\n", qPrintable(file));
    };
    auto shoot = [&](const char* name) { capture(&form, name); };

    shoot("1-start");
    // The help, as F1 opens it on the start page.
    if (HelpWindow* help = HelpWindow::showTopic(QStringLiteral("start"), &form)) {
        capture(help, "13-help");
        help->close();
    }
    click("Command1_0");
    type("Text1", "games");
    shoot("2-setup");
    click("Command2");
    for (int i = 0; i < 2; ++i) {
        click("Command3_2");
        dialogs.files.push_back(picture(QStringLiteral("icon%1.bmp").arg(i), i));
        click("Command4_1");
        type("Text3_1", i == 0 ? "tetris" : "snake");
        type("Text3_2", i == 0 ? "Falling blocks" : "Eat and grow");
        if (i == 1) {
            shoot("4-editor");
        }
        click("Command4_0");
    }
    shoot("3-summary");
    click("Command3_3");
    static_cast<QComboBox*>(find("list0"))->setCurrentIndex(1);
    shoot("5-explorer");
    // Eight icons, four of them picked in the grid as Ctrl clicks pick them; then back to two.
    auto* explorer = static_cast<ExplorerPage*>(find("Frame1_4"));
    auto action = [&](const char* name) { return form.findChild<QAction*>(QLatin1String(name)); };
    for (int icons = 2; icons < 8; icons *= 2) {
        action("selectAllAction")->trigger();
        action("duplicateAction")->trigger();
    }
    explorer->pickEntries({2, 3, 5, 8});
    shoot("18-explorer-picked");
    action("undoAction")->trigger();
    action("undoAction")->trigger();
    static_cast<QComboBox*>(find("list0"))->setCurrentIndex(1);
    // The index list open, as a drop-down below its box.
    auto* index = static_cast<QComboBox*>(find("list0"));
    index->showPopup();
    settle();
    const QRect popup = index->view()->window()->frameGeometry();
    const QRect both = form.frameGeometry().united(popup);
    QProcess::execute("import", {"-window", "root", "-crop",
                                 QStringLiteral("%1x%2+%3+%4")
                                     .arg(both.width() + 20)
                                     .arg(both.height() + 20)
                                     .arg(both.x() - 10)
                                     .arg(both.y() - 10),
                                 output + "/9-index-list.png"});
    index->hidePopup();
    // The magnified picture, opened as a click on the preview opens it.
    static_cast<IconCanvasWidget*>(find("Picture4_0"))->magnifyRequested();
    if (auto* magnifier = find("Frame1_4")->findChild<IconMagnifier*>()) {
        capture(magnifier, "8-magnified");
        magnifier->close();
    } else {
        ++failures;
    }

    // The picture box's note after a colour picture was taken as it is (the fake dialogs decline).
    click("Command5_0");
    click("Command3_2");
    QImage colour(64, 48, QImage::Format_RGB32);
    colour.fill(QColor(70, 130, 180));
    QPainter(&colour).fillRect(8, 8, 30, 20, QColor(20, 20, 20));
    colour.save(programDir.filePath("sky.png"));
    dialogs.files.push_back(programDir.filePath("sky.png"));
    click("Command4_1");
    type("Text3_1", "sky");
    shoot("10-editor-note");
    // The line under the name, for a name another icon has.
    type("Text3_1", "Tetris");
    shoot("18-editor-name-warning");
    click("Command4_2");

    // The icon dialog on a photo-like picture, and the pixel editor on a drawn icon.
    QImage photo(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x) {
            const int level = 60 + 180 * x / photo.width();
            photo.setPixel(x, y, qRgb(level, level - 20 + y / 8, 230 - level / 2));
        }
    }
    {
        QPainter painter(&photo);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(30, 30, 40));
        painter.drawEllipse(QPoint(320, 250), 150, 150);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPoint(270, 210), 30, 30);
        painter.drawEllipse(QPoint(370, 210), 30, 30);
    }
    photo.save(programDir.filePath("face.jpg"), "JPEG", 90);
    {
        IconMakerDialog maker(&form);
        maker.openFile(programDir.filePath("face.jpg"));
        maker.show();
        QElapsedTimer waited;
        waited.start();
        while (!maker.isReady() && waited.elapsed() < 5000) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        capture(&maker, "11-icon-maker");
        // Fill, its frame zoomed in and moved onto the right eye, the gallery redrawn for it.
        maker.findChild<QComboBox*>(QStringLiteral("framingBox"))->setCurrentIndex(1);
        QWidget* view = maker.findChild<QWidget*>(QStringLiteral("originalView"));
        const QPointF at = QRectF(view->rect()).center();
        QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, 4 * 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
        view->setFocus();
        for (int i = 0; i < 6; ++i) {
            QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
            QApplication::sendEvent(view, &right);
        }
        for (int i = 0; i < 3; ++i) {
            QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
            QApplication::sendEvent(view, &up);
        }
        capture(&maker, "11-icon-maker-fill");
        // The dithered reading picked from the gallery: the slider is a tone now.
        for (std::size_t i = 0; i < maker.candidates().size(); ++i) {
            if (maker.candidates()[i].name == "dithered") {
                maker.pickCandidate(static_cast<int>(i));
            }
        }
        maker.findChild<QSlider*>(QStringLiteral("thresholdSlider"))->setValue(150);
        capture(&maker, "11-icon-maker-tone");
        // Turned a quarter and flipped: the picture beside the icon turns with it.
        maker.findChild<QToolButton*>(QStringLiteral("rotateRightButton"))->click();
        maker.findChild<QToolButton*>(QStringLiteral("flipHorizontalButton"))->click();
        capture(&maker, "11-icon-maker-turned");
    }
    {
        PixelEditor editor(&form, &dialogs);
        QImage start(22, 22, QImage::Format_RGB32);
        start.fill(Qt::white);
        for (int i = 0; i < 22; ++i) {
            start.setPixel(i, i, qRgb(0, 0, 0));
            start.setPixel(3, i, qRgb(0, 0, 0));
            start.setPixel(i, 10, qRgb(0, 0, 0));
        }
        editor.setDrawing(start);
        editor.show();
        settle();
        QWidget* canvas = editor.findChild<QWidget*>(QStringLiteral("pixelGrid"));
        auto centre = [&](QPoint cell) {
            const int side = editor.zoom();
            return cell * side + QPoint(side / 2, side / 2);
        };
        auto mouse = [&](QEvent::Type kind, QPoint cell, Qt::MouseButtons held) {
            QMouseEvent event(kind, centre(cell), canvas->mapToGlobal(centre(cell)),
                              kind == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                              Qt::NoModifier);
            QApplication::sendEvent(canvas, &event);
        };
        auto drag = [&](QPoint from, QPoint to) {
            mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
            mouse(QEvent::MouseMove, to, Qt::LeftButton);
            mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
        };
        // An ellipse drawn, the pointer over a cell.
        editor.setTool(PixelEditor::Tool::Ellipse);
        drag({12, 12}, {20, 19});
        mouse(QEvent::MouseMove, {16, 4}, Qt::NoButton);
        capture(&editor, "12-pixel-editor");

        // Wider, zoomed in, a selection lifted and moved, floating until it is dropped (the
        // height stays within tools/screenshots' 800 x 600 screen).
        editor.resize(editor.width() * 5 / 4, editor.height());
        editor.setZoom(editor.zoom() * 3 / 2);
        editor.setTool(PixelEditor::Tool::Selection);
        drag({11, 11}, {21, 20});
        drag({15, 15}, {12, 14});
        mouse(QEvent::MouseMove, {13, 17}, Qt::NoButton);
        capture(&editor, "14-pixel-editor-selection");

        // Text in the pixel font while it is typed, the grid hidden, fitting the window again.
        editor.setDrawing(start);
        editor.fitToWindow();
        editor.findChild<QCheckBox*>(QStringLiteral("gridBox"))->setChecked(false);
        editor.setTool(PixelEditor::Tool::Text);
        drag({6, 13}, {6, 13});
        auto typeKey = [&](int key, const QString& text) {
            QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
            QApplication::sendEvent(canvas, &event);
        };
        canvas->setFocus();
        typeKey(Qt::Key_K, QStringLiteral("K"));
        typeKey(Qt::Key_S, QStringLiteral("s"));
        typeKey(Qt::Key_1, QStringLiteral("1"));
        capture(&editor, "15-pixel-editor-text");
        typeKey(Qt::Key_Return, QString());

        // The question before a drawing with changes is closed, over the editor.
        QtUserDialogs asking(&form);
        editor.setWindowModality(Qt::ApplicationModal);
        editor.hide();
        editor.show();
        settle();
        QTimer::singleShot(500, [&] {
            if (QWidget* box = QApplication::activeModalWidget(); box != &editor) {
                capture(&editor, "16-pixel-editor-question");
                box->close();
            } else {
                ++failures;
            }
        });
        asking.askClosingDrawing();
    }

    // A message box and a file dialog as the user sees them, shot and closed while they wait.
    QtUserDialogs real(&form);
    auto shootModalSoon = [&](const char* name) {
        QTimer::singleShot(500, [&, name] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr) {
                ++failures;
                return;
            }
            capture(modal, name);
            modal->close();
        });
    };
    shootModalSoon("6-message");
    real.messageOffering(Messages::done(QDir::home().filePath("Kestrane icons/games.9xy")),
                         UserDialogs::Icon::Information, Messages::sendToCalculator());
    shootModalSoon("7-browse");
    QDir::setCurrent(programDir.path());
    // As "Browse" asks: every picture format offered, the folder remembered (never written here:
    // the dialog is closed, not accepted).
    real.chooseFile({QCoreApplication::translate("EditorPage", EditorPage::kPictureFilter), 2,
                     QStringLiteral("pictures"), true});

    // "Icons for the calculator's programs…", listed from a group and two files, one of the
    // other family.
    {
        using namespace programfiles;
        const QString group = programDir.filePath("games.89g");
        const QString other = programDir.filePath("plot.9xp");
        write(group.toStdString(), CALC_TI89,
              {variable("main", "tetris", kAssembly, 9000),
               variable("main", "hello", kBasicProgram, 40),
               variable("math", "area", kFunction, 120),
               variable("games", "snake", kAssembly, 2100),
               variable("games", "my_game", kAssembly, 800)});
        write(other.toStdString(), CALC_TI92P, {variable("main", "plot", kBasicProgram, 60)});
        FakeDialogs picking;
        picking.fileLists.push_back({group, other});
        ProgramsDialog dialog(TargetModel::Ti89, {"Tetris"}, picking, &form);
        dialog.show();
        static_cast<QPushButton*>(dialog.findChild<QWidget*>("listFiles"))->click();
        capture(&dialog, "17-programs");
        dialog.close();
    }

    // "Add from sheet…" on a sheet of 40 starter icons, two of them renamed and one left out.
    {
        std::vector<PayloadRecord> icons;
        for (int i = 0; i < 40; ++i) {
            const std::string name = std::string(1, static_cast<char>('A' + i % 26)) +
                                     static_cast<char>('A' + (i * 7) % 26) + std::to_string(i);
            icons.push_back({name, "", 0, StarterIcon::forName(name)});
        }
        // The same icons as a database, for `ksicons sheet` to draw.
        IconDatabase db;
        std::vector<IconBitmap> bitmaps;
        for (const PayloadRecord& icon : icons) {
            (void)db.addEntry(icon.name, "", "");
            bitmaps.push_back(icon.bitmap);
        }
        testfiles::calcFile(output + QStringLiteral("/games40.9xy"), TargetModel::Ti92PlusV200,
                            writePayload(db, bitmaps));
        const QString sheetPath = programDir.filePath("games.png");
        IconSheet::draw(icons, {})->save(sheetPath);
        const Result<SheetGrid::Found> found = SheetGrid::read(sheetPath.toStdString());
        if (!found) {
            ++failures;
        } else {
            SheetImportDialog dialog(QStringLiteral("games.png"), *found, "games", {"Tetris"},
                                     &form);
            dialog.show();
            auto* list = dialog.findChild<QListWidget*>("sheetIcons");
            list->item(2)->setCheckState(Qt::Unchecked);
            list->item(0)->setText(QStringLiteral("Tetris"));
            list->setCurrentRow(0);
            capture(&dialog, "18-add-from-sheet");
            dialog.close();
        }
    }
    return failures == 0 ? 0 : 1;
}
