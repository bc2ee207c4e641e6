// The icon dialog and the pixel editor, driven directly and through the wizard: a picture that
// is no icon yet is made one, a drawing becomes the icon's picture, and the boxes show what the
// calculator will.
#include "IconCanvasWidget.h"
#include "IconCodec.h"
#include "IconConversion.h"
#include "IconMagnifier.h"
#include "IconMakerDialog.h"
#include "IconPictureFile.h"
#include "PixelEditor.h"
#include "QtUserDialogs.h"
#include "TestFiles.h"
#include "WizardDriver.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QPainter>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <functional>
#include <set>

namespace {

using Answer = UserDialogs::IconMaking::Answer;
using testfiles::bitmapOf;
using testfiles::Pixels;

QImage blank() {
    QImage image(22, 22, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QImage iconOf(const Pixels& black) {
    QImage image = blank();
    for (auto [x, y] : black) {
        image.setPixel(x, y, qRgb(0, 0, 0));
    }
    return image;
}

// The black pixels, in no particular order.
using Black = std::set<std::pair<int, int>>;

Black blackOf(const QImage& image) {
    Black black;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(0, 0, 0)) {
                black.emplace(x, y);
            }
        }
    }
    return black;
}

// A grey gradient with a dark disc: no icon, and every tone choice tells in it.
QString photo(const QString& path, QSize size = {90, 60}) {
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int level = 255 * x / size.width();
            image.setPixel(x, y, qRgb(level, level, 200));
        }
    }
    QPainter painter(&image);
    painter.setBrush(QColor(40, 40, 40));
    painter.drawEllipse(QPoint(size.width() / 2, size.height() / 2), size.height() / 3,
                        size.height() / 3);
    painter.end();
    image.save(path);
    return path;
}

// PNG's chunk checksum, so that a doctored header still reads as sound.
quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFF;
    for (const char c : bytes) {
        crc ^= static_cast<quint8>(c);
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
        }
    }
    return ~crc;
}

class IconMaker : public testing::Test {
public:
    QTemporaryDir dir;
    std::unique_ptr<IconMakerDialog> dialog = std::make_unique<IconMakerDialog>(nullptr);

    template <typename T = QWidget> T* child(const char* name) {
        T* w = dialog->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void open(const QString& path) {
        dialog->openFile(path);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return child<QLabel>("statusLine")->text() != IconMakerDialog::tr("Loading…");
        }));
    }
    QImage previewShown() { return child<QLabel>("iconPreview")->pixmap().toImage(); }
};

} // namespace

TEST_F(IconMaker, EveryControlRedrawsTheIconAsTheEngineMakesIt) {
    const QString path = photo(dir.filePath("photo.png"));
    open(path);
    ASSERT_TRUE(dialog->isReady());
    EXPECT_EQ(child<QLabel>("statusLine")->text(), "90 x 60 pixels");
    Result<iconconversion::PictureSource> source =
        iconconversion::PictureSource::load(path.toStdString());
    ASSERT_TRUE(source.ok());
    auto expect = [&](const iconconversion::Options& o, const char* label) {
        SCOPED_TRACE(label);
        EXPECT_EQ(dialog->icon(), iconconversion::toneIcon(source->levels(o.framing), o));
        EXPECT_EQ(previewShown(),
                  IconMagnifier::magnify(dialog->icon()).convertToFormat(previewShown().format()));
        EXPECT_TRUE(iconconversion::isBlackAndWhiteIcon(dialog->icon()));
    };
    iconconversion::Options o; // fit, automatic, no dithering: the defaults
    expect(o, "opened");
    const int otsu = iconconversion::otsuThreshold(source->levels(o.framing), false);
    EXPECT_EQ(child<QSlider>("thresholdSlider")->value(), otsu) << "shows the level it chose";

    child<QComboBox>("framingBox")->setCurrentIndex(1);
    o.framing = iconconversion::Framing::Fill;
    expect(o, "fill");
    child<QComboBox>("framingBox")->setCurrentIndex(2);
    o.framing = iconconversion::Framing::AsIs;
    expect(o, "as is");
    child<QComboBox>("framingBox")->setCurrentIndex(0);
    o.framing = iconconversion::Framing::Fit;

    QTest::keyClick(child("thresholdSlider"), Qt::Key_PageUp);
    EXPECT_FALSE(child<QCheckBox>("automaticBox")->isChecked()) << "a hand-set threshold";
    o.threshold = child<QSlider>("thresholdSlider")->value();
    EXPECT_NE(*o.threshold, otsu);
    expect(o, "threshold by keyboard");
    child<QSlider>("thresholdSlider")->setValue(200);
    o.threshold = 200;
    expect(o, "threshold 200");
    EXPECT_EQ(child<QLabel>("thresholdValue")->text(), "200");

    for (int d = 1; d < 4; ++d) {
        child<QComboBox>("ditherBox")->setCurrentIndex(d);
        o.dither = static_cast<iconconversion::Dither>(d);
        expect(o, "dithering");
    }
    child<QCheckBox>("invertBox")->setChecked(true);
    o.invert = true;
    expect(o, "invert");
    child<QCheckBox>("automaticBox")->setChecked(true);
    o.threshold.reset();
    expect(o, "automatic again");
    EXPECT_EQ(child<QSlider>("thresholdSlider")->value(),
              iconconversion::otsuThreshold(source->levels(o.framing), true));
}

TEST_F(IconMaker, OkMakesUseAsItIsDeclinesCancelChangesNothing) {
    struct Case {
        const char* button;
        Answer answer;
    };
    for (const Case& c : {Case{"okButton", Answer::Made}, Case{"asItIsButton", Answer::Declined},
                          Case{"cancelButton", Answer::Cancelled}}) {
        SCOPED_TRACE(c.button);
        dialog = std::make_unique<IconMakerDialog>(nullptr);
        open(photo(dir.filePath("photo.png")));
        child<QPushButton>(c.button)->click();
        EXPECT_EQ(dialog->making().answer, c.answer);
        EXPECT_EQ(dialog->making().icon.isNull(), c.answer != Answer::Made);
    }
    // Enter takes the icon, Escape cancels.
    for (const auto& [key, answer] :
         {std::pair{Qt::Key_Return, Answer::Made}, std::pair{Qt::Key_Escape, Answer::Cancelled}}) {
        dialog = std::make_unique<IconMakerDialog>(nullptr);
        dialog->show();
        open(photo(dir.filePath("photo.png")));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog.get(),
                        key);
        EXPECT_EQ(dialog->making().answer, answer);
    }
}

TEST_F(IconMaker, APastedPictureAndAnSvgAreMadeIconsToo) {
    QImage pasted(44, 44, QImage::Format_ARGB32);
    pasted.fill(Qt::transparent);
    QPainter(&pasted).fillRect(0, 0, 22, 44, Qt::black);
    dialog->openPicture(pasted);
    ASSERT_TRUE(dialog->isReady());
    EXPECT_EQ(blackOf(dialog->icon()).size(), 11u * 22u) << "left half black, transparency white";

    dialog = std::make_unique<IconMakerDialog>(nullptr);
    testfiles::write(dir.filePath("square.svg"),
                     "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                     "<rect x='0' y='0' width='100' height='100' fill='black'/></svg>");
    open(dir.filePath("square.svg"));
    ASSERT_TRUE(dialog->isReady());
    EXPECT_EQ(blackOf(dialog->icon()).size(), 22u * 22u);
}

TEST_F(IconMaker, BadPicturesSayWhyInOneLineAndOfferOnlyCancel) {
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImage(64, 64, QImage::Format_RGB32).save(&buffer, "JPEG");
    }
    // A PNG header claiming more pixels than Qt will allocate.
    QByteArray huge;
    {
        QBuffer buffer(&huge);
        buffer.open(QIODevice::WriteOnly);
        QImage(8, 8, QImage::Format_RGB32).save(&buffer, "PNG");
    }
    huge[16] = 0x00, huge[17] = 0x00, huge[18] = 0xC0, huge[19] = 0x00; // width 49152
    huge[20] = 0x00, huge[21] = 0x00, huge[22] = 0xC0, huge[23] = 0x00; // height 49152
    const quint32 crc = crc32(huge.mid(12, 17));
    for (int i = 0; i < 4; ++i) {
        huge[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    }
    const struct {
        const char* name;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"notes.png", "no pixels here", "notes.png is not a picture that can be read."},
        {"cut.jpg", jpeg.left(jpeg.size() / 2), "cut.jpg is not a picture that can be read."},
        {"broken.svg", "<svg xmlns='http://www.w3.org/2000/svg'><rect",
         "broken.svg is not a picture that can be read."},
        {"huge.png", huge, "huge.png has too many pixels to be decoded."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialog = std::make_unique<IconMakerDialog>(nullptr);
        testfiles::write(dir.filePath(c.name), c.bytes);
        open(dir.filePath(c.name));
        EXPECT_FALSE(dialog->isReady());
        EXPECT_EQ(child<QLabel>("statusLine")->text(), c.says);
        EXPECT_FALSE(child("okButton")->isEnabled());
        EXPECT_FALSE(child("asItIsButton")->isEnabled());
        EXPECT_TRUE(child("cancelButton")->isEnabled());
        child<QPushButton>("cancelButton")->click();
        EXPECT_EQ(dialog->making().answer, Answer::Cancelled);
    }
}

TEST_F(IconMaker, ClosingWhileLoadingLeavesNoThreadBehind) {
    const QString path = photo(dir.filePath("big.png"), {1600, 1200});
    dialog->openFile(path);
    dialog.reset(); // the decode finishes on its own
    QTest::qWait(50);
}

TEST(IconPictureFile, NewPicturesNeverReplaceAFileAndKeepOnlyPureBlack) {
    QTemporaryDir dir;
    testfiles::write(dir.filePath("cat-icon-2.bmp"), "the user's own");
    QImage icon = iconOf({{0, 0}, {21, 21}});
    icon.setPixel(5, 5, qRgb(1, 1, 1));
    std::vector<std::string> written;
    for (int i = 0; i < 3; ++i) {
        Result<std::string> path =
            iconconversion::writeNewIconPicture(dir.path().toStdString(), "cat", icon);
        ASSERT_TRUE(path.ok()) << path.error();
        written.push_back(*path);
    }
    EXPECT_EQ(written, (std::vector<std::string>{dir.filePath("cat-icon.bmp").toStdString(),
                                                 dir.filePath("cat-icon-3.bmp").toStdString(),
                                                 dir.filePath("cat-icon-4.bmp").toStdString()}));
    EXPECT_EQ(testfiles::read(dir.filePath("cat-icon-2.bmp")), "the user's own");
    const QImage read(QString::fromStdString(written[0]));
    EXPECT_EQ(read.size(), QSize(22, 22));
    EXPECT_EQ(blackOf(read), (Black{{0, 0}, {21, 21}}));
    EXPECT_TRUE(iconconversion::isBlackAndWhiteIcon(read));

    for (const auto& [from, stem] : {std::pair{"/p/cat.png", "cat"},
                                     {"/p/cat-icon.bmp", "cat"},
                                     {"/p/cat-icon-12.bmp", "cat"},
                                     {"/p/-icon.bmp", "-icon"},
                                     {"/p/a.b.jpeg", "a.b"}}) {
        EXPECT_EQ(iconconversion::iconStem(from), stem) << from;
    }
}

namespace {

class PixelEditing : public testing::Test {
public:
    FakeDialogs dialogs;
    std::unique_ptr<PixelEditor> editor = std::make_unique<PixelEditor>(nullptr, &dialogs);

    void SetUp() override {
        editor->show(); // laid out, as the user sees it
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    }

    QWidget* grid() { return editor->findChild<QWidget*>("pixelGrid"); }
    static QPoint at(int x, int y) { return {x * 8 + 4, y * 8 + 4}; }
    void stroke(Qt::MouseButton button, std::vector<QPoint> cells) {
        QTest::mousePress(grid(), button, {}, at(cells[0].x(), cells[0].y()));
        for (std::size_t i = 1; i < cells.size(); ++i) {
            QMouseEvent move(QEvent::MouseMove, at(cells[i].x(), cells[i].y()),
                             grid()->mapToGlobal(at(cells[i].x(), cells[i].y())), Qt::NoButton,
                             button, Qt::NoModifier);
            QApplication::sendEvent(grid(), &move);
        }
        QTest::mouseRelease(grid(), button, {}, at(cells.back().x(), cells.back().y()));
    }
    void press(const char* button) {
        editor->findChild<QPushButton*>(QLatin1String(button))->click();
    }
};

struct StrokeCase {
    const char* label;
    const char* tool;
    Pixels start;
    Qt::MouseButton button;
    std::vector<QPoint> cells;
    Pixels black;
};

} // namespace

TEST_F(PixelEditing, EachToolDrawsWithTheMouseAndIsOneUndoStep) {
    const std::vector<StrokeCase> cases = {
        {"pencil, no gaps",
         "pencilTool",
         {},
         Qt::LeftButton,
         {{0, 0}, {3, 0}},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"pencil, right is white",
         "pencilTool",
         {{1, 1}, {2, 1}},
         Qt::RightButton,
         {{1, 1}},
         {{2, 1}}},
        {"line",
         "lineTool",
         {},
         Qt::LeftButton,
         {{0, 0}, {5, 9}, {2, 2}},
         {{0, 0}, {1, 1}, {2, 2}}},
        {"rectangle",
         "rectangleTool",
         {},
         Qt::LeftButton,
         {{2, 2}, {4, 4}},
         {{2, 2}, {3, 2}, {4, 2}, {2, 3}, {4, 3}, {2, 4}, {3, 4}, {4, 4}}},
        {"filled rectangle",
         "filledRectangleTool",
         {},
         Qt::LeftButton,
         {{3, 3}, {2, 2}},
         {{2, 2}, {3, 2}, {2, 3}, {3, 3}}},
        {"fill stops at black",
         "fillTool",
         {{1, 0}, {0, 1}, {1, 1}},
         Qt::LeftButton,
         {{0, 0}},
         {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {"fill white into black",
         "fillTool",
         {{5, 5}, {6, 5}, {8, 8}},
         Qt::RightButton,
         {{5, 5}},
         {{8, 8}}},
    };
    for (const StrokeCase& c : cases) {
        SCOPED_TRACE(c.label);
        editor->setDrawing(iconOf(c.start));
        press(c.tool);
        stroke(c.button, c.cells);
        EXPECT_EQ(blackOf(editor->drawing()), Black(c.black.begin(), c.black.end()));
        EXPECT_EQ(editor->undoStack().count(), 1);
        press("undoButton");
        EXPECT_EQ(blackOf(editor->drawing()), Black(c.start.begin(), c.start.end()));
        press("redoButton");
        EXPECT_EQ(blackOf(editor->drawing()), Black(c.black.begin(), c.black.end()));
    }
}

TEST_F(PixelEditing, WholePictureActionsAndTheirUndo) {
    const struct {
        const char* button;
        Pixels black;
    } cases[] = {
        {"flipHorizontalButton", {{20, 0}, {21, 1}}},
        {"flipVerticalButton", {{0, 20}, {1, 21}}},
        {"rotateButton", {{20, 0}, {21, 1}}}, // clockwise
        {"clearButton", {}},
    };
    const Pixels start = {{0, 1}, {1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        editor->setDrawing(iconOf(start));
        press(c.button);
        EXPECT_EQ(blackOf(editor->drawing()), Black(c.black.begin(), c.black.end()));
        QTest::keyClick(editor.get(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(blackOf(editor->drawing()), Black(start.begin(), start.end()));
        QTest::keyClick(editor.get(), Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(blackOf(editor->drawing()), Black(c.black.begin(), c.black.end()));
    }
    editor->setDrawing(iconOf(start));
    press("invertButton");
    EXPECT_EQ(blackOf(editor->drawing()).size(), 22u * 22u - 2);
    EXPECT_EQ(editor->drawing().pixel(0, 1), qRgb(255, 255, 255));
    EXPECT_FALSE(editor->undoStack().canRedo());
    press("clearButton");
    press("clearButton"); // nothing more to clear: no step
    EXPECT_EQ(editor->undoStack().count(), 2);
}

TEST_F(PixelEditing, TheKeyboardShiftsDrawsAndReachesEveryTool) {
    editor->show();
    QApplication::setActiveWindow(editor.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    ASSERT_EQ(QApplication::focusWidget(), grid());
    editor->setDrawing(iconOf({{0, 0}, {21, 5}}));
    QTest::keyClick(grid(), Qt::Key_Right);
    EXPECT_EQ(blackOf(editor->drawing()), (Black{{1, 0}, {0, 5}})) << "round the edge";
    QTest::keyClick(grid(), Qt::Key_Up);
    EXPECT_EQ(blackOf(editor->drawing()), (Black{{0, 4}, {1, 21}}));
    QTest::keyClick(grid(), Qt::Key_Left);
    QTest::keyClick(grid(), Qt::Key_Down);
    EXPECT_EQ(blackOf(editor->drawing()), (Black{{0, 0}, {21, 5}}));
    editor->setDrawing(blank());

    // Space draws black at the cursor, Delete white; a line takes a second press.
    QTest::keyClick(grid(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(grid(), Qt::Key_Space);
    EXPECT_EQ(blackOf(editor->drawing()), (Black{{1, 0}}));
    QTest::keyClick(grid(), Qt::Key_Delete);
    EXPECT_EQ(blackOf(editor->drawing()), Black{});
    QTest::keyClick(grid(), Qt::Key_L, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor->tool() == PixelEditor::Tool::Line; }));
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Space);
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(grid(), Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(grid(), Qt::Key_Right, Qt::ShiftModifier);
    }
    QTest::keyClick(grid(), Qt::Key_Space);
    EXPECT_EQ(blackOf(editor->drawing()), (Black{{1, 0}, {2, 1}, {3, 2}}));
    EXPECT_EQ(editor->cursorCell(), QPoint(3, 2));

    // Each tool and action has its own mnemonic.
    const std::pair<Qt::Key, PixelEditor::Tool> tools[] = {
        {Qt::Key_P, PixelEditor::Tool::Pencil},
        {Qt::Key_R, PixelEditor::Tool::Rectangle},
        {Qt::Key_T, PixelEditor::Tool::FilledRectangle},
        {Qt::Key_F, PixelEditor::Tool::Fill},
    };
    for (const auto& [key, tool] : tools) {
        QTest::keyClick(editor.get(), key, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return editor->tool() == tool; })) << key;
    }
    QSet<QChar> keys;
    for (QAbstractButton* b : editor->findChildren<QAbstractButton*>()) {
        if (b->objectName() == "okButton" || b->objectName() == "cancelButton") {
            continue;
        }
        const qsizetype amp = b->text().indexOf('&');
        ASSERT_GE(amp, 0) << b->objectName().toStdString();
        EXPECT_FALSE(keys.contains(b->text().at(amp + 1).toLower())) << b->text().toStdString();
        keys.insert(b->text().at(amp + 1).toLower());
        EXPECT_FALSE(b->accessibleName().isEmpty()) << b->objectName().toStdString();
    }
    QTest::keyClick(editor.get(), Qt::Key_Escape);
    EXPECT_EQ(editor->result(), QDialog::Rejected);
}

TEST_F(PixelEditing, CopyAndPasteGoThroughTheClipboard) {
    editor->setDrawing(iconOf({{3, 4}}));
    QTest::keyClick(editor.get(), Qt::Key_C, Qt::ControlModifier);
    editor->setDrawing(blank());
    QTest::keyClick(editor.get(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(blackOf(editor->drawing()), (Black{{3, 4}}));
    EXPECT_TRUE(dialogs.madeFrom.isEmpty()) << "a 22 x 22 picture needs no dialog";

    // A larger one goes through the icon dialog: made, kept as it is, or cancelled.
    QImage large(40, 30, QImage::Format_RGB32);
    large.fill(Qt::white);
    large.setPixel(0, 0, qRgb(0, 0, 0));
    large.setPixel(30, 0, qRgb(0, 0, 0));
    QApplication::clipboard()->setImage(large);
    dialogs.makings.push_back({Answer::Made, iconOf({{9, 9}})});
    dialogs.makings.push_back({Answer::Declined, {}});
    dialogs.makings.push_back({Answer::Cancelled, {}});
    press("pasteButton");
    EXPECT_EQ(blackOf(editor->drawing()), (Black{{9, 9}}));
    ASSERT_EQ(dialogs.madeFromPictures.size(), 1u);
    EXPECT_EQ(dialogs.madeFromPictures[0].size(), QSize(40, 30));
    press("pasteButton");
    EXPECT_EQ(blackOf(editor->drawing()), (Black{{0, 0}})) << "the top-left 22 x 22";
    press("pasteButton");
    EXPECT_EQ(blackOf(editor->drawing()), (Black{{0, 0}}));
    EXPECT_EQ(editor->undoStack().count(), 3) << "three pastes, the cancelled one none";
}

namespace {

class WizardStudio : public WizardDriver {
public:
    void toEditor() {
        start();
        newDatabase("db", true);
        click("Command3_2");
    }
    IconBitmap shown() { return sampleCanvas(widget<IconCanvasWidget>("Picture2")->canvas()); }
    void browse(const QString& path) {
        dialogs.files.push_back(path);
        click("Command4_1");
    }
};

} // namespace

TEST_F(WizardStudio, APictureThatIsNoIconIsMadeOneAndWrittenBesideTheDatabase) {
    toEditor();
    const QString source = photo(pictures.filePath("cat.png"));
    dialogs.makings.push_back({Answer::Made, iconOf({{4, 4}})});
    browse(source);
    EXPECT_EQ(dialogs.madeFrom, QStringList{source});
    EXPECT_EQ(text("Text3_0"), at("cat-icon.bmp"));
    EXPECT_EQ(shown(), bitmapOf({{4, 4}}));
    EXPECT_TRUE(widget("pictureNote")->isHidden());
    EXPECT_EQ(blackOf(QImage(at("cat-icon.bmp"))), (Black{{4, 4}}));

    // Cancel changes nothing; the same picture again gets a name of its own.
    dialogs.makings.push_back({Answer::Cancelled, {}});
    browse(source);
    EXPECT_EQ(text("Text3_0"), at("cat-icon.bmp"));
    EXPECT_EQ(shown(), bitmapOf({{4, 4}}));
    dialogs.makings.push_back({Answer::Made, iconOf({{5, 5}})});
    drop("Frame1_3", {source});
    EXPECT_EQ(text("Text3_0"), at("cat-icon-2.bmp"));
    EXPECT_EQ(blackOf(QImage(at("cat-icon.bmp"))), (Black{{4, 4}})) << "never replaced";
    click("Command4_0");
    EXPECT_EQ(form->database().entry(1).iconFile, at("cat-icon-2.bmp").toStdString());

    // Declined: the picture as it is, and the page says what reaches the calculator.
    click("Command3_2");
    browse(source);
    EXPECT_EQ(text("Text3_0"), source);
    EXPECT_FALSE(widget("pictureNote")->isHidden());
    EXPECT_EQ(text("pictureNote"),
              "Only the pure black pixels of the top-left 22 x 22 reach the calculator.");
    EXPECT_LE(QFontMetrics(widget("pictureNote")->font()).horizontalAdvance(text("pictureNote")),
              widget("pictureNote")->width())
        << "one line that fits";
    browse(picture("icon.png", {{1, 2}}));
    EXPECT_TRUE(widget("pictureNote")->isHidden());
    EXPECT_EQ(dialogs.madeFrom.size(), 4) << "an icon already needs no dialog";
}

TEST_F(WizardStudio, BadPicturesLeaveTheIconAsItWas) {
    toEditor();
    const QString good = picture("good.png", {{2, 2}});
    browse(good);
    const QString huge = pictures.filePath("huge.svg");
    testfiles::write(huge, "<svg");
    dialogs.makings.push_back({Answer::Cancelled, {}}); // all the dialog offers then
    browse(huge);
    EXPECT_EQ(dialogs.madeFrom, QStringList{huge});
    EXPECT_EQ(text("Text3_0"), good);
    EXPECT_EQ(shown(), bitmapOf({{2, 2}}));
    QDir folder(programDir.path());
    EXPECT_TRUE(folder.entryList({"*-icon*"}).isEmpty()) << "nothing written";
}

TEST_F(WizardStudio, DrawStartsBlankOrFromThePictureAndServesAddAndModify) {
    toEditor();
    ASSERT_EQ(text("drawButton"), "Draw");
    dialogs.drawings.push_back(iconOf({{7, 7}}));
    click("drawButton");
    ASSERT_EQ(dialogs.drawnFrom.size(), 1u);
    EXPECT_EQ(blackOf(dialogs.drawnFrom[0]), Black{}) << "blank";
    EXPECT_EQ(text("Text3_0"), at("new-icon.bmp")) << "named after the icon";
    EXPECT_EQ(shown(), bitmapOf({{7, 7}}));
    click("Command4_0");
    ASSERT_EQ(form->database().entryCount(), 1);

    click("Command3_3");
    click("Command5_2"); // Modify: the editor starts from the picture
    click("drawButton"); // cancelled
    EXPECT_EQ(blackOf(dialogs.drawnFrom.back()), (Black{{7, 7}}));
    EXPECT_EQ(text("Text3_0"), at("new-icon.bmp"));
    dialogs.drawings.push_back(iconOf({{8, 8}}));
    click("drawButton");
    EXPECT_EQ(text("Text3_0"), at("new-icon-2.bmp")) << "the picture's stem, not -icon-icon";
    click("Command4_0");
    EXPECT_EQ(form->database().entry(1).iconFile, at("new-icon-2.bmp").toStdString());
    EXPECT_EQ(sampleCanvas(widget<IconCanvasWidget>("Picture4_0")->canvas()), bitmapOf({{8, 8}}));
}

TEST_F(WizardStudio, PicturesDroppedOnTheSummaryAreMadeIconsOneByOne) {
    start();
    newDatabase("db", false);
    const QString a = photo(pictures.filePath("a.png"));
    const QString b = photo(pictures.filePath("b.jpg"));
    const QString icon = picture("c.png", {{0, 0}});
    dialogs.makings.push_back({Answer::Made, iconOf({{1, 1}})});
    dialogs.makings.push_back({Answer::Cancelled, {}});
    drop("Frame1_2", {a, b, icon});
    EXPECT_EQ(dialogs.madeFrom, (QStringList{a, b}));
    ASSERT_EQ(form->database().entryCount(), 2);
    EXPECT_EQ(form->database().entry(1).name, "a");
    EXPECT_EQ(form->database().entry(1).iconFile, at("a-icon.bmp").toStdString());
    EXPECT_EQ(form->database().entry(2).iconFile, icon.toStdString());
}

TEST_F(WizardStudio, BoxesShowOnlyWhatReachesTheCalculator) {
    toEditor();
    QImage colour(22, 22, QImage::Format_RGB32);
    colour.fill(Qt::white);
    colour.setPixel(0, 0, qRgb(0, 0, 0));
    colour.setPixel(1, 0, qRgb(30, 30, 30)); // dark, but not black
    colour.setPixel(2, 0, qRgb(255, 0, 0));
    colour.save(pictures.filePath("colour.png"));
    browse(pictures.filePath("colour.png")); // declined by default
    const QImage drawn = widget("Picture2")->grab().toImage();
    EXPECT_EQ(drawn.pixel(0, 0), IconMagnifier::kInkColour);
    EXPECT_EQ(drawn.pixel(1, 0), IconMagnifier::kScreenColour);
    EXPECT_EQ(drawn.pixel(2, 0), IconMagnifier::kScreenColour);
    EXPECT_EQ(drawn.pixel(5, 5), IconMagnifier::kScreenColour);
}

TEST(RealStudioDialogs, OkReturnsTheDrawingAndTheIconCancelNothing) {
    QtUserDialogs real(nullptr);
    // Answers the modal dialog once it is up, as the user does.
    auto answer = [](std::function<void(QDialog*)> act) {
        QTimer::singleShot(0, [act] {
            ASSERT_TRUE(
                QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }));
            act(qobject_cast<QDialog*>(QApplication::activeModalWidget()));
        });
    };
    auto press = [](QDialog* dialog, const char* button) {
        dialog->findChild<QPushButton*>(QLatin1String(button))->click();
    };
    answer([&](QDialog* d) {
        auto* editor = qobject_cast<PixelEditor*>(d);
        ASSERT_NE(editor, nullptr);
        editor->beginStroke({5, 6}, true);
        editor->endStroke({5, 6});
        press(d, "okButton");
    });
    const std::optional<QImage> drawn = real.drawIcon(iconOf({{1, 1}}));
    ASSERT_TRUE(drawn.has_value());
    EXPECT_EQ(blackOf(*drawn), (Black{{1, 1}, {5, 6}}));
    answer([&](QDialog* d) { press(d, "cancelButton"); });
    EXPECT_FALSE(real.drawIcon(blank()).has_value());

    QTemporaryDir dir;
    const QString path = photo(dir.filePath("p.png"));
    answer([&](QDialog* d) {
        auto* maker = qobject_cast<IconMakerDialog*>(d);
        ASSERT_NE(maker, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return maker->isReady(); }));
        press(d, "okButton");
    });
    const UserDialogs::IconMaking made = real.makeIcon(path, {});
    EXPECT_EQ(made.answer, Answer::Made);
    EXPECT_TRUE(iconconversion::isBlackAndWhiteIcon(made.icon));
    EXPECT_EQ(made.icon.size(), QSize(22, 22));
    answer([&](QDialog* d) { press(d, "asItIsButton"); });
    EXPECT_EQ(real.makeIcon({}, QImage(40, 40, QImage::Format_RGB32)).answer, Answer::Declined);
}
