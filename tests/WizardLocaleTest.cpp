// The window in the user's language, for screen readers, with its help and its recent
// databases.
#include "HelpWindow.h"
#include "IconConversion.h"
#include "IconMakerDialog.h"
#include "IconPictureFile.h"
#include "IconPictures.h"
#include "Messages.h"
#include "PageWidgets.h"
#include "PictureReader.h"
#include "QtStrings.h"
#include "StartPage.h"
#include "Translations.h"
#include "Twips.h"
#include "UserSettings.h"
#include "Version.h"
#include "WizardDriver.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <functional>

#include <sys/stat.h>

namespace {

// The language of a run, as LANG gives it to the program.
struct Language {
    // POSIX locale name handed to QLocale and, in the program test, to LANG; "C" and "en_US" both
    // stand for the untranslated English texts.
    const char* locale;
    const char* loaded; // the catalogue install() reports, empty for English
    const char* title;
    const char* newDatabase; // the first button of the start page, as read
    const char* create;      // the summary's main button, as read
    const char* sizeTip;     // the count field's tooltip for no icon
};

// The index of each row matters further down: rows 2 and 3, French and German, are the only ones
// the picture-failure suite runs with. The sizeTip column also pins each language's number
// grouping, so a change in number formatting shows up here too.
const Language kLanguages[] = {
    {"C", "", "Database Wizard for Kestrane", "New Database", "Create!",
     "0 icons, 6 of 65,511 bytes"},
    {"en_US", "", "Database Wizard for Kestrane", "New Database", "Create!",
     "0 icons, 6 of 65,511 bytes"},
    {"fr_FR", "fr", "Assistant de base de données Kestrane", "Nouvelle base de données", "Créer !",
     "0 icône, 6 octets sur 65\u202f511"},
    {"de_DE", "de", "Datenbank-Assistent für Kestrane", "Neue Datenbank", "Erstellen!",
     "0 Icons, 6 von 65.511 Bytes"},
};

// The captions and field texts of a page wider or taller than their controls.
QStringList clipped(QWidget* frame) {
    // Collects one readable line per offending widget, so a single failure names every clipped
    // control of the page at once.
    QStringList problems;
    for (QWidget* w : frame->findChildren<QWidget*>()) {
        // Hidden widgets are not measured. Tool buttons are skipped whatever their text.
        if (w->isHidden() || qobject_cast<QToolButton*>(w) != nullptr) {
            continue;
        }
        QString caption;
        int needed = 0;
        // Room defaults to the whole widget width. Line edits and combo boxes below lower it for
        // the space their frame or arrow takes.
        int room = w->width();
        // Labels that show a pixmap carry no caption to measure, so only text labels enter this
        // branch.
        if (auto* label = qobject_cast<QLabel*>(w); label != nullptr && label->pixmap().isNull()) {
            caption = WizardDriver::readable(label->text());
            needed = label->fontMetrics().horizontalAdvance(caption);
        } else if (auto* push = qobject_cast<QPushButton*>(w)) {
            caption = WizardDriver::readable(push->text());
            // A push button needs four pixels more than its text. With a 60-pixel caption it needs
            // 64 and fails in a 63-pixel button.
            needed = push->fontMetrics().horizontalAdvance(caption) + 4; // its frame
        } else if (auto* other = qobject_cast<QAbstractButton*>(w)) {
            caption = WizardDriver::readable(other->text());
            // Check boxes and radio buttons are measured by their size hint, which already counts
            // the indicator beside the text.
            needed = other->sizeHint().width(); // with its indicator
        } else if (auto* edit = qobject_cast<QLineEdit*>(w);
                   edit != nullptr && edit->objectName() != "Text3_0") { // a path scrolls
            caption = edit->text();
            needed = edit->fontMetrics().horizontalAdvance(caption);
            // A 150-wide edit holding text that is 145 pixels wide leaves 144 pixels of room, so
            // it is reported.
            room = edit->width() - 6; // frame and margins
        } else if (auto* box = qobject_cast<QComboBox*>(w)) {
            caption = box->currentText();
            needed = box->fontMetrics().horizontalAdvance(caption);
            // The arrow is taken as a square as tall as the box. A box 120 x 20 therefore leaves
            // 100 pixels for the current entry.
            room = box->width() - box->height(); // the arrow takes about a square
        }
        // Widgets of other types, and empty captions, leave caption empty and are not checked.
        if (caption.isEmpty()) {
            continue;
        }
        // Clipping is flagged both across, when the text is wider than its room, and down, when
        // one font line is taller than the widget.
        if (needed > room || w->fontMetrics().height() > w->height()) {
            // Message shape: name "caption" needs width x line height, has room x widget height.
            problems << QStringLiteral("%1 \"%2\" needs %3 x %4, has %5 x %6")
                            .arg(w->objectName(), caption)
                            .arg(needed)
                            .arg(w->fontMetrics().height())
                            .arg(room)
                            .arg(w->height());
        }
    }
    // An empty list means every caption on the page fits.
    return problems;
}

// The pages, at the program's font, in a language.
class WizardPages : public WizardDriver {
public:
    // The application font from before SetUp, kept so TearDown can put it back for the next test.
    QFont appFont;

    // The base SetUp runs first. Only then is the program's font set, so every page built
    // afterwards is measured at that font.
    void SetUp() override {
        WizardDriver::SetUp();
        // The font the program sets: the captions are measured at it.
        appFont = QApplication::font();
        // The program's own font, applied here to the whole application.
        QApplication::setFont(QFont(QStringLiteral("Nimbus Sans"), 8));
    }
    // TearDown undoes everything SetUp and the tests changed: the installed catalogue, the
    // application font, and the twips scale that the font tests raise.
    void TearDown() override {
        WizardDriver::TearDown();
        translations::uninstall();
        QApplication::setFont(appFont);
        setTwipsScale(1.0);
    }

    // Calls check on each of the five pages, shown as the user reaches it.
    void visitEveryPage(const std::function<void(int page, QWidget* frame)>& check) {
        // The same route is used by every test, so each check sees the pages in the order 0 to 4.
        start();
        // Checks that the page index shown is the one expected, then passes that page's Frame1_N
        // widget to check.
        auto page = [&](int i) {
            EXPECT_EQ(visiblePage(), i);
            check(i, widget(QStringLiteral("Frame1_%1").arg(i).toLatin1().constData()));
        };
        page(0);
        // New Database, then a database name and Next, leads to the summary page.
        click("Command1_0");
        page(1);
        type("Text1", "games");
        click("Command2");
        page(2);
        // One icon is added so that the later pages have an entry to show.
        addIcon(picture("a.bmp", {{1, 1}}), "alpha", "first");
        click("Command3_2");
        page(3);
        // Leaves the editor for the explorer. Page 4 is reached only after this second click.
        click("Command4_2");
        click("Command3_3");
        page(4);
    }
};

// Each test of this suite runs with one row of kLanguages installed before the window is built.
class WizardLanguage : public WizardPages, public testing::WithParamInterface<Language> {
public:
    // Checks that install reports the expected catalogue. The English rows expect an empty result,
    // so a catalogue loaded by mistake fails the test here.
    void SetUp() override {
        WizardPages::SetUp();
        // Returns the catalogue's language, or an empty string when none was loaded.
        EXPECT_EQ(translations::install(QLocale(QString::fromLatin1(GetParam().locale))),
                  QString::fromUtf8(GetParam().loaded));
    }
};

} // namespace

// The check runs once for every page. On top of that, the start and summary pages have captions
// pinned in the row's language.
TEST_P(WizardLanguage, TheWindowSpeaksTheLanguageOfTheLocale) {
    const Language& l = GetParam();
    // The title is checked on all five pages, because the file name appended after it changes as
    // the database is set.
    visitEveryPage([&](int page, QWidget*) {
        // Scripts find the window by the title's start; the file's name follows it.
        EXPECT_TRUE(form->windowTitle().startsWith(QString::fromUtf8(l.title)))
            << form->windowTitle().toStdString();
        // Only pages 0 and 2 carry the captions held in the row.
        if (page == 0) {
            EXPECT_EQ(text("Command1_0"), QString::fromUtf8(l.newDatabase));
        }
        if (page == 2) {
            EXPECT_EQ(text("Command3_0"), QString::fromUtf8(l.create));
            // The tooltip shown when there are no icons, with its numbers grouped as the locale
            // groups them.
            EXPECT_EQ(widget("Text2_2")->toolTip(), QString::fromUtf8(l.sizeTip));
        }
    });
    // An empty loaded field marks an English row. Only then are these exact strings, double space
    // included, required.
    if (*l.loaded == '\0') {
        // Today's English exactly, spacing included.
        EXPECT_EQ(widget<QLabel>("Label11")->text(), "Icon  Explorer:");
        EXPECT_EQ(widget<QLabel>("Label13")->text(), "Comment (32):");
    }
}

// Runs the clipped measurement on each page at 8 point Nimbus Sans in the row's language.
TEST_P(WizardLanguage, EveryCaptionFitsItsControl) {
    visitEveryPage([&](int page, QWidget* frame) {
        const QStringList problems = clipped(frame);
        EXPECT_TRUE(problems.isEmpty())
            << "page " << page << ": " << problems.join("; ").toStdString();
    });
}

// The topics run in the same order as the pages, so topics[page] is the anchor that F1 must open
// on that page.
TEST_P(WizardLanguage, F1OpensTheHelpAtThePageInItsLanguage) {
    const char* topics[] = {"start", "setup", "summary", "editor", "explorer"};
    visitEveryPage([&](int page, QWidget* frame) {
        // F1 goes to the focused widget when there is one, otherwise to the frame itself.
        QWidget* from = frame->focusWidget() != nullptr ? frame->focusWidget() : frame;
        QTest::keyClick(from, Qt::Key_F1);
        // The help window is a child of the wizard. The same one is found again after the loop,
        // where it is closed.
        auto* help = form->findChild<HelpWindow*>();
        ASSERT_NE(help, nullptr) << page;
        EXPECT_TRUE(help->isVisible()) << page;
        // The help must show the page's own topic, and the loaded HTML must contain an anchor of
        // that name.
        EXPECT_EQ(help->topic(), QString::fromLatin1(topics[page]));
        EXPECT_TRUE(help->browser()->toHtml().contains(
            QStringLiteral("name=\"%1\"").arg(QString::fromLatin1(topics[page]))))
            << page;
        // Closing the help here lets the next page prove that F1 shows it again.
        help->close();
    });
    // The source must be the English help page, or the one whose suffix is the loaded catalogue,
    // for example qrc:/help/help_fr.html.
    auto* help = form->findChild<HelpWindow*>();
    ASSERT_NE(help, nullptr);
    const QString loaded = QString::fromUtf8(GetParam().loaded);
    EXPECT_EQ(help->browser()->source().toString(),
              loaded.isEmpty() ? QStringLiteral("qrc:/help/help.html")
                               : QStringLiteral("qrc:/help/help_%1.html").arg(loaded));
    // What the help tells, in every language.
    const QString page = help->browser()->toPlainText();
    // These literals must appear in the help text whatever the language. The German help may write
    // Strg in place of Ctrl, so either spelling passes.
    for (const char* told : {"22 x 22", "--folder", "ksicons", "F1", "Ctrl+Z"}) {
        EXPECT_TRUE(page.contains(QString::fromLatin1(told)) ||
                    page.contains(QString::fromLatin1(told).replace("Ctrl", "Strg")))
            << told;
    }
    // The help window offers an About button. The about text names the program's version, its
    // licence, the libticalcs2 library and the Qt version the program runs on.
    EXPECT_NE(help->findChild<QPushButton*>("aboutButton"), nullptr);
    const QString about = HelpWindow::aboutText();
    EXPECT_TRUE(about.contains(QStringLiteral(KSICONS_VERSION)));
    EXPECT_TRUE(about.contains("GPL-3.0-or-later"));
    EXPECT_TRUE(about.contains("libticalcs2"));
    EXPECT_TRUE(about.contains(QString::fromLatin1(qVersion())));
}

// Each test is named after its locale, for example
// WizardLanguage.EveryCaptionFitsItsControl/fr_FR.
INSTANTIATE_TEST_SUITE_P(Locales, WizardLanguage, testing::ValuesIn(kLanguages),
                         [](const testing::TestParamInfo<Language>& row) {
                             return std::string(row.param.locale);
                         });

// Both catalogues and both translated help pages must be compiled into the resources.
TEST(WizardCatalogues, AreBuiltIntoTheProgram) {
    // The French and German catalogues and help pages are looked up in the resources.
    for (const char* language : {"fr", "de"}) {
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/i18n/ksicons_%1.qm").arg(language)))
            << language;
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/help/help_%1.html").arg(language))) << language;
    }
    // Japanese has no catalogue, so install loads nothing and the program stays in English.
    EXPECT_EQ(translations::install(QLocale(QLocale::Japanese)), QString());
    EXPECT_EQ(translations::language(), QString());
    // With no catalogue loaded, numbers are grouped the English way, with a comma.
    EXPECT_EQ(translations::numberLocale().toString(65511), "65,511");
}

namespace {

// Takes WizardLanguage's SetUp, so every accessibility test runs with one row of kLanguages
// installed.
class WizardAccessibility : public WizardLanguage {};

// The controls under iface that a screen reader would read out without a name: anything the
// focus reaches, and every leaf. The lists of the combo boxes are their popups, not read here.
void collectUnnamed(QAccessibleInterface* iface, QStringList& unnamed) {
    // A depth-first walk of the accessibility tree under iface, adding to the list it is given.
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (child == nullptr) {
            continue;
        }
        // A child counts as a control if the focus can reach it or if it has no children of its
        // own. Containers with children are not required to have a name.
        const bool control = child->state().focusable || child->childCount() == 0;
        if (control && child->text(QAccessible::Name).trimmed().isEmpty()) {
            // Each entry is the object name, or ? when no object is behind the interface, followed
            // by the numeric role.
            unnamed << (child->object() != nullptr ? child->object()->objectName()
                                                   : QStringLiteral("?")) +
                           QStringLiteral(" (role %1)").arg(child->role());
        }
        // The walk does not go into combo boxes, so their item lists are not checked.
        if (child->role() != QAccessible::ComboBox) {
            collectUnnamed(child, unnamed);
        }
    }
}

} // namespace

// The page frame must have a name of its own. Every control found under it must have one too.
TEST_P(WizardAccessibility, EveryControlOfEveryPageHasAName) {
    visitEveryPage([&](int page, QWidget* frame) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(frame);
        ASSERT_NE(iface, nullptr);
        EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty()) << "page " << page;
        QStringList unnamed;
        collectUnnamed(iface, unnamed);
        EXPECT_TRUE(unnamed.isEmpty())
            << "page " << page << ": " << unnamed.join(", ").toStdString();
    });
}

// Text fields and lists must take their accessible name from the label beside them. Icon pictures
// must be named after the icon they show.
TEST_P(WizardAccessibility, FieldsAndBoxesAreNamedByTheirLabelsPicturesByTheirIcon) {
    visitEveryPage([&](int page, QWidget*) {
        // Asks the accessibility interface of the named widget for the name a screen reader would
        // read.
        auto name = [&](const char* control) {
            return QAccessible::queryAccessibleInterface(widget(control))->text(QAccessible::Name);
        };
        // Turns a label such as "Comment (32):" into "Comment (32)", which is the name its field
        // must carry.
        auto label = [&](const char* l) {
            QString caption = readable(widget<QLabel>(l)->text()).trimmed();
            caption.chop(1); // the colon
            return caption.trimmed();
        };
        if (page == 1) {
            EXPECT_EQ(name("Text1"), label("Label1"));
        }
        if (page == 2) {
            EXPECT_EQ(name("Text2_2"), label("Label6"));
        }
        if (page == 3) {
            EXPECT_EQ(name("Text3_2"), label("Label7"));
            // Typing a name into Text3_1 must change Picture2's accessible name to end with that
            // name.
            type("Text3_1", "beta");
            EXPECT_TRUE(name("Picture2").endsWith("beta"));
            EXPECT_TRUE(name("Picture2").contains("22 x 22"));
        }
        // On the explorer page the entry added on the way, alpha, is shown, and the lists keep
        // their labels as names.
        if (page == 4) {
            // The boxes show an entry, and keep their labels as names.
            EXPECT_EQ(name("list0"), label("Label14"));
            EXPECT_EQ(name("Combo1"), label("Label12"));
            EXPECT_EQ(name("iconGrid"), label("iconGridLabel"));
            EXPECT_TRUE(name("Picture4_0").endsWith("alpha"));
        }
    });
    // For the English rows, the exact names of the explorer's picture and index list are pinned as
    // well.
    if (*GetParam().loaded == '\0') {
        EXPECT_EQ(
            QAccessible::queryAccessibleInterface(widget("Picture4_0"))->text(QAccessible::Name),
            "Icon picture, 22 x 22: alpha");
        EXPECT_EQ(QAccessible::queryAccessibleInterface(widget("list0"))->text(QAccessible::Name),
                  "Index");
    }
}

// Named by locale, the same way as WizardLanguage.
INSTANTIATE_TEST_SUITE_P(Locales, WizardAccessibility, testing::ValuesIn(kLanguages),
                         [](const testing::TestParamInfo<Language>& row) {
                             return std::string(row.param.locale);
                         });

namespace {

// Every way a picture can fail to be read or written, and a file that fails that way.
struct PictureFailure {
    // Used in assertion messages to say which row failed.
    const char* label;
    // The kind the reader must report for the file made below, and the kind whose sentences the
    // messages must translate.
    FailureKind kind;
    // Makes the file in folder and returns its path; empty for a kind no file is needed for.
    std::function<QString(const QTemporaryDir& folder)> file;
};

// Writes the result of iconpictures::gzipBomb(20) into an svgz file. The row using it expects
// TooLarge, the same kind as an oversized file.
QString bomb(const QTemporaryDir& folder) {
    const QString path = folder.filePath("bomb.svgz");
    testfiles::write(path, iconpictures::gzipBomb(20));
    return path;
}

// Rows with a null file only check that the messages for that kind are translated. The reader and
// window checks skip them.
const PictureFailure kPictureFailures[] = {
    {"missing", FailureKind::Unreadable, [](auto& f) { return f.filePath("missing.png"); }},
    {"fifo", FailureKind::NotARegularFile,
     [](auto& f) {
         // The maker is called twice per test, once for the reader and once for the window. The
         // existence check stops the second mkfifo from failing because the pipe is already there.
         const QString path = f.filePath("pipe.png");
         if (!QFileInfo(path).exists()) {
             EXPECT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
         }
         return path;
     }},
    {"largeFile", FailureKind::TooLarge,
     [](auto& f) {
         // An empty file is grown to one byte above PictureReader::kMaxFileSize, so only its size
         // marks it as too large.
         const QString path = f.filePath("large.png");
         testfiles::write(path, "");
         EXPECT_TRUE(QFile::resize(path, PictureReader::kMaxFileSize + 1));
         return path;
     }},
    {"bomb", FailureKind::TooLarge, bomb},
    {"text", FailureKind::NotAPicture,
     [](auto& f) {
         // The name ends in .png but the content is plain text, so the reader must fail with
         // NotAPicture.
         const QString path = f.filePath("notes.png");
         testfiles::write(path, "no pixels here");
         return path;
     }},
    {"tooManyPixels", FailureKind::TooManyPixels,
     [](auto& f) {
         // A PNG header claiming 49152 x 49152 pixels.
         QByteArray png = testfiles::read(testfiles::picture(f.filePath("small.png"), {}));
         // In a PNG the IHDR width and height sit at bytes 16 to 23. They are overwritten here
         // while the rest of the small picture stays.
         png.replace(16, 8, QByteArray::fromHex("0000c0000000c000"));
         // The PNG chunk CRC covers the 4-byte type plus the 13 data bytes of IHDR, 17 bytes
         // starting at byte 12. It is recomputed with zlib so the header stays valid.
         const auto crc = static_cast<quint32>(
             crc32(0, reinterpret_cast<const Bytef*>(png.constData() + 12), 17));
         for (int i = 0; i < 4; ++i) {
             // The new CRC is written at bytes 29 to 32, most significant byte first.
             png[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
         }
         const QString path = f.filePath("huge.png");
         testfiles::write(path, png);
         return path;
     }},
    {"other", FailureKind::Other, nullptr},
    {"notADatabase", FailureKind::NotADatabase, nullptr},
    {"unwritable", FailureKind::Unwritable, nullptr},
    {"noFreeName", FailureKind::NoFreeName, nullptr},
};

// Runs only with the French and German rows. Its own TearDown removes the catalogue that the test
// installs.
class WizardPictureFailures : public WizardDriver, public testing::WithParamInterface<Language> {
public:
    // The catalogue is removed after the base TearDown.
    void TearDown() override {
        WizardDriver::TearDown();
        translations::uninstall();
    }
};

} // namespace

// No English reaches a French or German window when a picture cannot be used: each failure kind
// becomes a sentence in the window's language, in the boxes, the icon dialog's status line and
// the note that the icon could not be written. English is the source of every sentence.
TEST_P(WizardPictureFailures, EveryFailureKindIsToldInTheWindowsLanguage) {
    // The file name that every message must begin with.
    const QString name = QStringLiteral("photo.png");
    // One message for each place a failure is shown: the box, the icon dialog's status line, and
    // the note that an icon was not written.
    struct English {
        QString box, line, notWritten;
    };
    // Built before any catalogue is installed, so these are the English source sentences of every
    // kind.
    std::vector<English> english;
    for (const PictureFailure& f : kPictureFailures) {
        english.push_back({Messages::pictureFailure(f.kind, name),
                           Messages::pictureFailureLine(f.kind, name),
                           Messages::iconNotWritten(f.kind, "/pictures")});
    }
    // The reader's own words, as the companion prints them.
    QStringList readerTexts;
    // Only rows that make a file are read. Each read must fail with that row's kind, and the error
    // text is kept so the translations can be checked against it.
    for (const PictureFailure& f : kPictureFailures) {
        if (f.file) {
            const Result<QImage> read =
                iconconversion::convertPictureFile(f.file(pictures).toStdString(), {});
            ASSERT_FALSE(read) << f.label;
            EXPECT_EQ(read.kind(), f.kind) << f.label << ": " << read.error();
            readerTexts << toQString(read.error());
        }
    }
    // Writing into a folder that does not exist must fail as Unwritable. Its error text joins the
    // reader's texts.
    const Result<std::string> notWritten =
        iconconversion::writeScratchIconPicture(pictures.filePath("missing-folder").toStdString(),
                                                QImage(22, 22, QImage::Format_RGB32), {});
    ASSERT_EQ(notWritten.kind(), FailureKind::Unwritable);
    readerTexts << toQString(notWritten.error());

    // Fails when no catalogue could be loaded, because every comparison below would then pass with
    // English text.
    ASSERT_FALSE(translations::install(QLocale(QString::fromLatin1(GetParam().locale))).isEmpty());
    // The same three messages are built again, now in the installed language, for each kind.
    for (std::size_t i = 0; i < std::size(kPictureFailures); ++i) {
        const PictureFailure& f = kPictureFailures[i];
        const English said{Messages::pictureFailure(f.kind, name),
                           Messages::pictureFailureLine(f.kind, name),
                           Messages::iconNotWritten(f.kind, "/pictures")};
        // The name must start the box text followed by a new line, and start the status line
        // followed by a space.
        EXPECT_TRUE(said.box.startsWith(name + "\n")) << f.label;
        EXPECT_TRUE(said.line.startsWith(name + " ")) << f.label;
        // The note about the icon not being written must contain the folder it could not be
        // written to.
        EXPECT_TRUE(said.notWritten.contains("/pictures")) << f.label;
        // Each translated text is compared with the English sentences of the same kind, with name
        // and folder taken out.
        for (const QString& text : {said.box, said.line, said.notWritten}) {
            for (const QString& sentence :
                 {english[i].box, english[i].line, english[i].notWritten}) {
                // Removing the name and the folder means the file name itself is not counted as
                // leftover English.
                EXPECT_FALSE(
                    text.contains(QString(sentence).remove(name).remove("/pictures").trimmed()))
                    << f.label << ": " << text.toStdString();
            }
            // None of the reader's own English errors may be passed through into a translated
            // message.
            for (const QString& reader : readerTexts) {
                EXPECT_FALSE(text.contains(reader)) << f.label << ": " << text.toStdString();
            }
        }
    }

    // Through the window: the editor's Browse and the icon dialog.
    start();
    // Opens the editor of a new database so that its Browse button can be clicked.
    newDatabase("db", false);
    click("Command3_2");
    // The same files are now loaded through the window, and only the rows that make a file are
    // used.
    for (const PictureFailure& f : kPictureFailures) {
        if (!f.file) {
            continue;
        }
        const QString path = f.file(pictures);
        // The fake file dialog will answer the next Browse click with this path.
        dialogs.files.push_back(path);
        click("Command4_1");
        // The box quotes the full path chosen in Browse.
        EXPECT_EQ(dialogs.texts().last(), Messages::pictureFailure(f.kind, path)) << f.label;

        // The icon dialog loads the file asynchronously and reports through the loaded signal,
        // which is waited on here.
        IconMakerDialog dialog(nullptr);
        QSignalSpy loaded(&dialog, &IconMakerDialog::loaded);
        dialog.openFile(path);
        ASSERT_TRUE(loaded.wait(20000)) << f.label;
        // The status line names only the file, not the whole path.
        EXPECT_EQ(dialog.findChild<QLabel*>("statusLine")->text(),
                  Messages::pictureFailureLine(f.kind, QFileInfo(path).fileName()))
            << f.label;
    }
}

// kLanguages[2] and [3] are the French and German rows.
INSTANTIATE_TEST_SUITE_P(Locales, WizardPictureFailures,
                         testing::Values(kLanguages[2], kLanguages[3]),
                         [](const testing::TestParamInfo<Language>& row) {
                             return std::string(row.param.locale);
                         });

namespace {

// Every test of this suite starts with an empty list of recent databases.
class WizardRecent : public WizardDriver {
public:
    void SetUp() override {
        WizardDriver::SetUp();
        // Each remembered path is forgotten before the test adds its own.
        for (const QString& path : usersettings::recentDatabases()) {
            usersettings::forgetDatabase(path);
        }
    }
    // The start page is Frame1_0.
    StartPage* startPage() const { return widget<StartPage>("Frame1_0"); }
    // The menu's entries, in menu order, which is the order shown on the start page.
    QStringList menuTexts() const {
        QStringList texts;
        for (QAction* a : widget<QMenu>("recentMenu")->actions()) {
            texts << a->text();
        }
        return texts;
    }
};

} // namespace

// Nine databases, one more than the list keeps. Prepending makes paths run db9, db8 and so on down
// to db1, newest first.
TEST_F(WizardRecent, TheStartPageListsTheLastEightDatabasesLatestFirst) {
    QStringList paths;
    for (int i = 1; i <= 9; ++i) {
        paths.prepend(calcFileOf(QStringLiteral("db%1.89y").arg(i), i, TargetModel::Ti89));
        usersettings::rememberDatabase(paths.front());
    }
    // Remembering db6 again moves it to the front instead of adding it a second time.
    usersettings::rememberDatabase(paths.at(3)); // again: moves to the front, once
    start();
    // The list becomes db6, db9, db8, db7, db5, db4, db3, db2. db1, the oldest, falls off.
    const QStringList expected = QStringList{paths.at(3)} + paths.mid(0, 3) + paths.mid(4, 4);
    EXPECT_EQ(startPage()->recentDatabases(), expected);
    ASSERT_EQ(menuTexts().size(), 8);
    // Each entry shows a mnemonic number, the file name and its folder in the platform's
    // separators.
    EXPECT_EQ(menuTexts().front(),
              QStringLiteral("&1  db6.89y  (%1)").arg(QDir::toNativeSeparators(pictures.path())));
    EXPECT_TRUE(widget<QToolButton>("recentButton")->isVisibleTo(form.get()));
    // Inside "Open Database", which keeps its place.
    EXPECT_TRUE(widget("Command1_1")->geometry().contains(widget("recentButton")->geometry()));
    // Open Database keeps its place and size even though the recent button sits inside it.
    EXPECT_EQ(widget("Command1_1")->geometry(), twipsRect(120, 960, 5175, 615));
}

// After remembering three and then two, the list is two, three. Key 2 opens three, the file with
// three entries.
TEST_F(WizardRecent, ANumberKeyOrOneClickOpensADatabase) {
    const QString three = calcFileOf("three.89y", 3, TargetModel::Ti89);
    const QString two = calcFileOf("two.9xy", 2, TargetModel::Ti92PlusV200);
    usersettings::rememberDatabase(three);
    usersettings::rememberDatabase(two);
    start();
    // Key 2 opens the second entry directly from the start page, with no dialog shown.
    QTest::keyClick(widget("Frame1_0"), Qt::Key_2);
    EXPECT_EQ(visiblePage(), 2);
    EXPECT_EQ(form->database().entryCount(), 3);
    EXPECT_TRUE(dialogs.shown.empty());
    // Opening three moves it to the front, so two is now second.
    EXPECT_EQ(usersettings::recentDatabases().front(), three);

    form.reset();
    start();
    // In a fresh window, the second menu action opens two, the file with two entries.
    widget<QMenu>("recentMenu")->actions().at(1)->trigger(); // "two", now second
    EXPECT_EQ(visiblePage(), 2);
    EXPECT_EQ(form->database().entryCount(), 2);
}

// Both opening with Command1_1 and merging with Command3_4 record the file, the latest first.
TEST_F(WizardRecent, OpeningOrMergingPutsTheFileFirst) {
    const QString first = calcFileOf("first.89y", 1, TargetModel::Ti89);
    const QString second = calcFileOf("second.89y", 2, TargetModel::Ti89);
    start();
    // With nothing remembered, the recent button is hidden.
    EXPECT_FALSE(widget<QToolButton>("recentButton")->isVisibleTo(form.get()));
    dialogs.files.push_back(first);
    click("Command1_1");
    dialogs.files.push_back(second);
    click("Command3_4");
    // The merge adds second's two entries to first's one.
    EXPECT_EQ(form->database().entryCount(), 3);
    EXPECT_EQ(usersettings::recentDatabases(), (QStringList{second, first}));
}

// A name that is not UTF-8 was kept as U+FFFD, and key 1 then opened the file of that other
// name, whose icons Create! wrote.
TEST_F(WizardRecent, ANameThatIsNotUtf8OpensThatVeryFileAfterARestart) {
    // The decoy's name is U+FFFD itself. It is the file a name read back as text would wrongly
    // point to.
    const QString decoy =
        calcFileOf(QString(QChar::ReplacementCharacter) + ".89y", 1, TargetModel::Ti89);
    // A name holding a single byte that is not valid UTF-8. The file with three entries is renamed
    // to it.
    const std::string bytes = toStdString(pictures.path()) + "/\xe9.89y";
    ASSERT_EQ(
        ::rename(toStdString(calcFileOf("plain.89y", 3, TargetModel::Ti89)).c_str(), bytes.c_str()),
        0);
    // The wizard opens the file by the name converted from those bytes.
    const QString name = toQString(bytes);
    start();
    ASSERT_TRUE(form->openDatabaseFile(name));
    EXPECT_EQ(usersettings::recentDatabases(), QStringList{name});

    form.reset();
    start();
    QTest::keyClick(widget("Frame1_0"), Qt::Key_1);
    EXPECT_EQ(visiblePage(), 2);
    // Key 1 after a restart must reach the three-entry file, not the decoy with one entry.
    EXPECT_EQ(form->database().entryCount(), 3) << "another file was opened";
    EXPECT_TRUE(dialogs.shown.empty());

    // A list an earlier run kept as text, the name already turned into U+FFFD: that entry names
    // another file and is dropped, the others stay.
    form.reset();
    const QString kept = calcFileOf("kept.89y", 2, TargetModel::Ti89);
    {
        // Writes the older text-only key directly, dropping the newer byte-preserving key, to
        // stand for a list saved by an earlier run.
        QSettings settings(usersettings::filePath(), QSettings::IniFormat);
        settings.remove(QStringLiteral("recent/databaseFiles"));
        settings.setValue(QStringLiteral("recent/databases"), QStringList{decoy, kept});
    }
    // The entry that already reads as U+FFFD is dropped, and kept stays.
    EXPECT_EQ(usersettings::recentDatabases(), QStringList{kept});
}

// The list is gone, kept. Key 1 tries gone, which does not exist.
TEST_F(WizardRecent, AMissingFileLeavesTheListWithAMessage) {
    const QString kept = calcFileOf("kept.89y", 1, TargetModel::Ti89);
    const QString gone = pictures.filePath("gone.89y");
    usersettings::rememberDatabase(kept);
    usersettings::rememberDatabase(gone);
    start();
    QTest::keyClick(widget("Frame1_0"), Qt::Key_1);
    ASSERT_EQ(dialogs.texts().size(), 1);
    // The message names the missing file on its first line and ends by saying it was removed from
    // the list.
    EXPECT_TRUE(dialogs.texts().front().startsWith(gone + "\n"));
    EXPECT_TRUE(dialogs.texts().front().endsWith("It was taken off the list of recent databases."));
    // The missing file is dropped from the settings, from the start page and from the menu.
    EXPECT_EQ(usersettings::recentDatabases(), QStringList{kept});
    EXPECT_EQ(startPage()->recentDatabases(), QStringList{kept});
    EXPECT_EQ(menuTexts().size(), 1);
    // A key beyond the list does nothing.
    QTest::keyClick(widget("Frame1_0"), Qt::Key_5);
    EXPECT_EQ(dialogs.texts().size(), 1);
}

// The editor's picture tooltip spells out the icon rule, and saving with no picture gives the
// message it refers to.
TEST_F(WizardRecent, TheEditorsPictureExplainsTheRuleBehindPleaseChooseAnIcon) {
    start();
    newDatabase("games", false);
    click("Command3_2");
    const QString tip = widget("Picture2")->toolTip();
    EXPECT_TRUE(tip.contains("22 x 22"));
    EXPECT_TRUE(tip.contains("Browse"));
    EXPECT_TRUE(tip.contains("Draw"));
    EXPECT_TRUE(tip.contains("pure black"));
    // Saving before any picture is chosen must give exactly this message.
    click("Command4_0");
    EXPECT_EQ(dialogs.texts().last(), "Please choose an icon");
}

namespace {

// A font the desktop may set, in a language.
struct DesktopFont {
    // The family the desktop may set; every family is tried at every size.
    const char* family;
    int points;
    const char* locale;
};

// Every family at every size in every language: 2 x 7 x 3, 42 cases.
std::vector<DesktopFont> desktopFonts() {
    std::vector<DesktopFont> fonts;
    for (const char* family : {"Nimbus Sans", "DejaVu Sans"}) {
        for (int points : {6, 8, 10, 12, 16, 20, 24}) {
            for (const char* locale : {"C", "fr_FR", "de_DE"}) {
                fonts.push_back({family, points, locale});
            }
        }
    }
    return fonts;
}

// The locale is installed after WizardPages sets 8 point Nimbus Sans. The test then swaps in the
// desktop font.
class WizardFonts : public WizardPages, public testing::WithParamInterface<DesktopFont> {
public:
    void SetUp() override {
        WizardPages::SetUp();
        // The result is not checked here; for C it is empty.
        translations::install(QLocale(QString::fromLatin1(GetParam().locale)));
    }
};

} // namespace

// The same pages grow with the font; run once more with QT_SCALE_FACTOR=2 by ctest.
TEST_P(WizardFonts, NothingIsClippedAtTheDesktopsFont) {
    // The desktop font replaces the program's, and the twips scale grows with it before any page
    // is built.
    const DesktopFont& f = GetParam();
    // Built from the row's family and point size.
    const QFont font(QString::fromLatin1(f.family), f.points);
    QApplication::setFont(font);
    // The scale is taken from the font, so larger fonts also give larger control geometry.
    setTwipsScale(pagewidgets::scaleForFont(font));
    // Every page must fit at this font, as in EveryCaptionFitsItsControl.
    visitEveryPage([&](int page, QWidget* frame) {
        const QStringList problems = clipped(frame);
        EXPECT_TRUE(problems.isEmpty())
            << f.family << " " << f.points << " pt, " << f.locale << ", page " << page << ": "
            << problems.join("; ").toStdString();
    });
    // In proportion: a larger font, a larger window.
    const QSize own(363, 163);
    // Only a scale above 1 is required to grow the window past its unscaled size.
    if (twipsScale() > 1.0) {
        EXPECT_GT(form->width(), own.width());
        EXPECT_GT(form->height(), own.height());
    }
    // Divided by the scale, the window's width must stay within 3 pixels of its own width.
    EXPECT_NEAR(form->width() / twipsScale(), own.width(), 3.0);
    // The menu bar and the working folder's line follow the font by their own measure.
    const int around = widget("menuBar")->height() + widget("workingFolderLine")->height();
    EXPECT_NEAR((form->height() - around) / twipsScale(), 367, 3.0) << "the explorer's, grid below";
}

// Names such as DejaVu_Sans_12pt_fr_FR.
INSTANTIATE_TEST_SUITE_P(Table, WizardFonts, testing::ValuesIn(desktopFonts()),
                         [](const testing::TestParamInfo<DesktopFont>& row) {
                             std::string name = std::string(row.param.family) + "_" +
                                                std::to_string(row.param.points) + "pt_" +
                                                row.param.locale;
                             // Spaces become underscores, since test names may only hold letters,
                             // digits and underscores.
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// The program itself chooses its catalogue from LANG, as its --help shows without a display.
TEST(WizardProgram, TakesItsLanguageFromTheSystemLocale) {
    // The LANG value and a phrase that --help prints in that language.
    struct Case {
        const char* lang;
        const char* description;
    };
    for (const Case& c : {Case{"C", "Builds and edits icon databases for Kestrane"},
                          Case{"fr_FR.UTF-8", "Construit et modifie des bases de données"},
                          Case{"de_DE.UTF-8", "Erstellt und bearbeitet Icon-Datenbanken"}}) {
        // The built wizard program runs with --help, which needs no display.
        QProcess wizard;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // LC_ALL, LC_MESSAGES and LANGUAGE would override LANG, so they are cleared and LANG alone
        // decides.
        for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE"}) {
            env.remove(QString::fromLatin1(name));
        }
        env.insert("LANG", QString::fromLatin1(c.lang));
        wizard.setProcessEnvironment(env);
        wizard.start(QStringLiteral(KSICONS_WIZARD), {"--help"});
        // Each run gets up to 30 seconds to exit.
        ASSERT_TRUE(wizard.waitForFinished(30000)) << c.lang;
        EXPECT_EQ(wizard.exitCode(), 0) << c.lang;
        // The description must appear in the language LANG selects.
        EXPECT_TRUE(QString::fromUtf8(wizard.readAllStandardOutput())
                        .contains(QString::fromUtf8(c.description)))
            << c.lang;
    }
}
