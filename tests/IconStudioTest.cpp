// The icon dialog, driven directly, and the studio through the wizard: a picture that is no icon
// yet is made one, a drawing becomes the icon's picture, and the boxes show what the calculator
// will. The pixel editor's own tests are in PixelEditorTest.cpp.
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

TEST_F(IconMaker, ClosingWhileLoadingLeavesNothingRunning) {
    const QString path = photo(dir.filePath("big.png"), {1600, 1200});
    dialog->openFile(path);
    const QFuture<void> loading = dialog->loading();
    EXPECT_FALSE(loading.isCanceled());
    dialog.reset();
    EXPECT_TRUE(loading.isFinished()) << "the load ended with the dialog";

    // Cancel while loading: the load is cancelled and waited for, and its result never shown.
    dialog = std::make_unique<IconMakerDialog>(nullptr);
    dialog->show();
    dialog->openFile(path);
    const QFuture<void> cancelled = dialog->loading();
    child<QPushButton>("cancelButton")->click();
    EXPECT_TRUE(cancelled.isFinished());
    EXPECT_TRUE(cancelled.isCanceled());
    EXPECT_EQ(dialog->making().answer, Answer::Cancelled);
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog->isReady());
    EXPECT_EQ(child<QLabel>("statusLine")->text(), "Loading…");

    // A second file replaces the first one's load.
    dialog = std::make_unique<IconMakerDialog>(nullptr);
    dialog->openFile(path);
    const QFuture<void> first = dialog->loading();
    open(photo(dir.filePath("small.png"), {30, 20}));
    EXPECT_TRUE(first.isFinished());
    EXPECT_EQ(child<QLabel>("statusLine")->text(), "30 x 20 pixels");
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
