// The icon dialog, driven directly, and the studio through the wizard: a picture that is no icon
// yet is made one, a drawing becomes the icon's picture, and the boxes show what the calculator
// will. The pixel editor's own tests are in PixelEditorTest.cpp.
#include "CropFrameView.h"
#include "IconCanvasWidget.h"
#include "IconCodec.h"
#include "IconConversion.h"
#include "IconMagnifier.h"
#include "IconMakerDialog.h"
#include "IconPictureFile.h"
#include "PixelEditor.h"
#include "QtUserDialogs.h"
#include "StudioPictures.h"
#include "TestFiles.h"
#include "WizardDriver.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QImageReader>
#include <QPainter>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QWheelEvent>

#include <functional>
#include <set>

namespace {

using Answer = UserDialogs::IconMaking::Answer;
using studiopictures::Black;
using studiopictures::blackOf;
using studiopictures::blank;
using studiopictures::iconOf;
using testfiles::bitmapOf;

// A grey gradient with a dark disc: no icon, and every tone choice tells in it.
QString photo(const QString& path, QSize size = {90, 60}) {
    // The image is filled one column at a time, so grey rises from left to right. At the default
    // 90 pixels wide, x = 0 gives 0 and x = 89 gives 255*89/90 = 252, while blue stays at 200
    // throughout.
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int level = 255 * x / size.width();
            image.setPixel(x, y, qRgb(level, level, 200));
        }
    }
    QPainter painter(&image);
    painter.setBrush(QColor(40, 40, 40));
    // The disc is centred with a radius of a third of the height, 20 pixels for the default 60, so
    // it stays inside the picture whatever the width.
    painter.drawEllipse(QPoint(size.width() / 2, size.height() / 2), size.height() / 3,
                        size.height() / 3);
    painter.end();
    // Saving by path lets Qt pick the format from the suffix, and the tests pass both .png and
    // .jpg names.
    image.save(path);
    return path;
}

// PNG's chunk checksum, so that a doctored header still reads as sound.
quint32 crc32(const QByteArray& bytes) {
    // This is the bitwise, reflected CRC-32 that PNG uses: start from all ones, feed each byte
    // into the low bits, and invert at the end.
    quint32 crc = 0xFFFFFFFF;
    for (const char c : bytes) {
        crc ^= static_cast<quint8>(c);
        for (int k = 0; k < 8; ++k) {
            // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the
            // polynomial is folded in only after a one bit is shifted out, with no branch.
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
        }
    }
    return ~crc;
}

// Each test gets its own temporary folder and a parentless dialog. Tests that need a fresh dialog
// assign a new one to the pointer, which destroys the old dialog first.
class IconMaker : public testing::Test {
public:
    QTemporaryDir dir;
    std::unique_ptr<IconMakerDialog> dialog = std::make_unique<IconMakerDialog>(nullptr);

    // Finds a child of the current dialog by object name and type, so it keeps following the
    // dialog after that dialog is replaced.
    template <typename T = QWidget> T* child(const char* name) {
        return studiopictures::childOf<T>(*dialog, name);
    }
    // openFile returns before the picture is read. The wait ends once the status line leaves
    // "Loading…", whether it then shows a size or an error, so callers check isReady themselves.
    void open(const QString& path) {
        dialog->openFile(path);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return child<QLabel>("statusLine")->text() != IconMakerDialog::tr("Loading…");
        }));
    }
    // The preview label holds the magnified icon, read back as an image so it can be compared.
    QImage previewShown() { return child<QLabel>("iconPreview")->pixmap().toImage(); }
};

} // namespace

// Every control is checked against the engine, called directly on the same file, so the dialog
// must pass exactly these options and nothing else.
TEST_F(IconMaker, EveryControlRedrawsTheIconAsTheEngineMakesIt) {
    const QString path = photo(dir.filePath("photo.png"));
    open(path);
    ASSERT_TRUE(dialog->isReady());
    EXPECT_EQ(child<QLabel>("statusLine")->text(), "90 x 60 pixels");
    Result<iconconversion::PictureSource> source =
        iconconversion::PictureSource::load(path.toStdString());
    ASSERT_TRUE(source.ok());
    // Each check compares the icon with toneIcon for the expected options. It compares the preview
    // with the magnified icon converted to the preview's own format, so that only pixels can
    // differ, and it requires the icon to be black and white.
    auto expect = [&](const iconconversion::Options& o, const char* label) {
        SCOPED_TRACE(label);
        EXPECT_EQ(dialog->icon(), iconconversion::toneIcon(source->levels(o.framing), o));
        EXPECT_EQ(previewShown(),
                  IconMagnifier::magnify(dialog->icon()).convertToFormat(previewShown().format()));
        EXPECT_TRUE(iconconversion::isBlackAndWhiteIcon(dialog->icon()));
    };
    iconconversion::Options o; // fit, automatic, no dithering: the defaults
    expect(o, "opened");
    // The expected automatic level is Otsu's threshold of the fitted picture, with false as the
    // second argument since invert is still off.
    const int otsu = iconconversion::otsuThreshold(source->levels(o.framing), false);
    EXPECT_EQ(child<QSlider>("thresholdSlider")->value(), otsu) << "shows the level it chose";

    // The combo indices are taken as Fit 0, Fill 1 and As is 2, matching the framing set beside
    // each one.
    child<QComboBox>("framingBox")->setCurrentIndex(1);
    o.framing = iconconversion::Framing::Fill;
    expect(o, "fill");
    child<QComboBox>("framingBox")->setCurrentIndex(2);
    o.framing = iconconversion::Framing::AsIs;
    expect(o, "as is");
    // Returning to Fit means each later step changes only one option away from the defaults.
    child<QComboBox>("framingBox")->setCurrentIndex(0);
    o.framing = iconconversion::Framing::Fit;

    // PageUp moves the slider by its page step. Touching the slider must clear the automatic box,
    // and the new value becomes the explicit threshold.
    QTest::keyClick(child("thresholdSlider"), Qt::Key_PageUp);
    EXPECT_FALSE(child<QCheckBox>("automaticBox")->isChecked()) << "a hand-set threshold";
    o.threshold = child<QSlider>("thresholdSlider")->value();
    EXPECT_NE(*o.threshold, otsu);
    expect(o, "threshold by keyboard");
    child<QSlider>("thresholdSlider")->setValue(200);
    o.threshold = 200;
    expect(o, "threshold 200");
    EXPECT_EQ(child<QLabel>("thresholdValue")->text(), "200");

    // Indices 1 to 3 are cast straight to Dither, so the box's order must follow the enum's order.
    for (int d = 1; d < 4; ++d) {
        child<QComboBox>("ditherBox")->setCurrentIndex(d);
        o.dither = static_cast<iconconversion::Dither>(d);
        expect(o, "dithering");
    }
    child<QCheckBox>("invertBox")->setChecked(true);
    o.invert = true;
    expect(o, "invert");
    // Turning automatic back on drops the explicit threshold. The slider then shows Otsu's level
    // computed with true, because invert is still on.
    child<QCheckBox>("automaticBox")->setChecked(true);
    o.threshold.reset();
    expect(o, "automatic again");
    EXPECT_EQ(child<QSlider>("thresholdSlider")->value(),
              iconconversion::otsuThreshold(source->levels(o.framing), true));
}

// Each button is pressed on a fresh dialog, since a dialog keeps the answer once it is given. Only
// Made carries an icon; the other answers leave it null.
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
        // The dialog is shown so that a widget can take focus. The key goes to whatever has focus,
        // or to the dialog if nothing does, as a user's key press would.
        dialog = std::make_unique<IconMakerDialog>(nullptr);
        dialog->show();
        open(photo(dir.filePath("photo.png")));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog.get(),
                        key);
        EXPECT_EQ(dialog->making().answer, answer);
    }
}

TEST_F(IconMaker, APastedPictureAndAnSvgAreMadeIconsToo) {
    // This is a transparent 44 x 44 picture with its left 22 columns black. Fitted to 22 x 22 that
    // becomes 11 columns of 22 rows, which is 242 black pixels, and the transparent half must read
    // as white.
    QImage pasted(44, 44, QImage::Format_ARGB32);
    pasted.fill(Qt::transparent);
    QPainter(&pasted).fillRect(0, 0, 22, 44, Qt::black);
    dialog->openPicture(pasted);
    ASSERT_TRUE(dialog->isReady());
    EXPECT_EQ(blackOf(dialog->icon()).size(), 11u * 22u) << "left half black, transparency white";

    dialog = std::make_unique<IconMakerDialog>(nullptr);
    // An all-black 100 x 100 SVG is rasterised and fitted, so all 22 x 22 = 484 icon pixels come
    // out black.
    testfiles::write(dir.filePath("square.svg"),
                     "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                     "<rect x='0' y='0' width='100' height='100' fill='black'/></svg>");
    open(dir.filePath("square.svg"));
    ASSERT_TRUE(dialog->isReady());
    EXPECT_EQ(blackOf(dialog->icon()).size(), 22u * 22u);
}

TEST_F(IconMaker, BadPicturesSayWhyInOneLineAndOfferOnlyCancel) {
    // This is a real JPEG, later cut in half so that its start is sound but its data ends early.
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImage(64, 64, QImage::Format_RGB32).save(&buffer, "JPEG");
    }
    // A PNG header claiming more pixels than Qt will allocate.
    QByteArray huge;
    {
        // An 8 x 8 PNG is written, and its IHDR is then rewritten: bytes 16 to 23 hold the width
        // and height, big-endian.
        QBuffer buffer(&huge);
        buffer.open(QIODevice::WriteOnly);
        QImage(8, 8, QImage::Format_RGB32).save(&buffer, "PNG");
    }
    huge[16] = 0x00, huge[17] = 0x00, huge[18] = 0xC0, huge[19] = 0x00; // width 49152
    huge[20] = 0x00, huge[21] = 0x00, huge[22] = 0xC0, huge[23] = 0x00; // height 49152
    // The IHDR checksum covers the four type bytes and the thirteen data bytes from offset 12, and
    // it sits at bytes 29 to 32. Recomputing it and writing it most significant byte first keeps
    // the header's checksum sound, so that only the size is at fault.
    const quint32 crc = crc32(huge.mid(12, 17));
    for (int i = 0; i < 4; ++i) {
        huge[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    }
    // Each case names the file, its bytes and the single status line expected; the file name is
    // part of that message.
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
        // A fresh dialog is used for each case, so no earlier picture stays loaded behind the
        // failure.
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

namespace {

// A picture of two halves, black on the left, for the crop frame: what the icon shows says
// where the frame stands.
QString halves(const QString& path, QSize size) {
    // The left width/2 columns are black and the rest white, so the count of black icon pixels
    // shows how far left the crop frame stands.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).fillRect(0, 0, size.width() / 2, size.height(), Qt::black);
    image.save(path);
    return path;
}

// A grey ramp from black on the left to white on the right.
QString ramp(const QString& path, int side) {
    // Each column gets one grey, level 255*x/(side-1), running from 0 at x = 0 to 255 at the last
    // column. The side must be at least 2.
    QImage image(side, side, QImage::Format_RGB32);
    for (int x = 0; x < side; ++x) {
        const int level = 255 * x / (side - 1);
        for (int y = 0; y < side; ++y) {
            image.setPixel(x, y, qRgb(level, level, level));
        }
    }
    image.save(path);
    return path;
}

// Sends a mouse event straight to the widget. The button that changes is always the left one, and
// buttons is the button state after the event, NoButton on release.
void sendMouse(QWidget* to, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, to->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(to, &event);
}

// One wheel notch is an angle delta of 120, sent at the widget's centre. Positive notches scroll
// up.
void sendWheel(QWidget* to, int notches) {
    const QPointF at = QRectF(to->rect()).center();
    QWheelEvent event(at, to->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(to, &event);
}

} // namespace

// The dialog is shown and activated because the focus moves and arrow keys below need an active
// window.
TEST_F(IconMaker, TheGalleryIsPickedByAClickOrANumberKeyThenTuned) {
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    const QString path = photo(dir.filePath("photo.png"));
    open(path);
    ASSERT_TRUE(dialog->isReady());
    Result<iconconversion::PictureSource> source =
        iconconversion::PictureSource::load(path.toStdString());
    ASSERT_TRUE(source.ok());
    // The expected gallery is the engine's candidates for default options on the same file, taken
    // in the same order as the buttons.
    const std::vector<iconconversion::Candidate> expected =
        iconconversion::candidates(*source, iconconversion::Options());
    ASSERT_EQ(dialog->candidates().size(), expected.size());
    EXPECT_EQ(dialog->pickedCandidate(), 0) << "opens at the photo reading";

    std::set<QString> names;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        // Buttons are looked up by "candidate-" followed by the candidate's name.
        auto* button = child<QToolButton>(("candidate-" + expected[i].name).c_str());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(dialog->candidates()[i].icon, expected[i].icon);
        // Twice the icon's size, in the calculator's colours.
        const QImage shown = button->icon().pixmap(button->iconSize()).toImage();
        // 44 x 44 is twice the 22-pixel icon. Both sides are converted to RGB32 so that only their
        // colours are compared.
        EXPECT_EQ(shown.size(), QSize(44, 44));
        EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
                  IconMagnifier::onScreen(expected[i].icon)
                      .scaled(44, 44)
                      .convertToFormat(QImage::Format_RGB32));
        EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus) << "reachable by the keyboard";
        // A set keeps one copy of each name, so its size equals the candidate count only if no two
        // names clash.
        names.insert(button->accessibleName());
    }
    EXPECT_EQ(names.size(), expected.size()) << "each candidate has a name of its own";

    // The gallery is one stop of Tab, as a group of radio buttons is; the arrows walk it and
    // pick as they go.
    child("candidate-photo")->setFocus();
    // Each Right arrow moves focus to the next candidate and picks it at once, from candidate 1 to
    // the last.
    for (std::size_t i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(),
                  QString::fromStdString("candidate-" + expected[i].name));
        EXPECT_EQ(dialog->pickedCandidate(), static_cast<int>(i));
        EXPECT_EQ(dialog->icon(), expected[i].icon);
    }
    // Tab from the last candidate leaves the gallery for the framing box, rather than moving to
    // another candidate.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "framingBox");

    // Picked by a click, then by its number key, from another candidate each time.
    for (const bool byKey : {false, true}) {
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // Starting from the next candidate, wrapping to 0 after the last, guarantees that each
            // click or key changes the pick, so a stale pick cannot pass.
            const std::size_t from = (i + 1) % expected.size();
            SCOPED_TRACE(std::string(byKey ? "key " : "click ") + expected[i].name);
            dialog->pickCandidate(static_cast<int>(from));
            auto* button = child<QToolButton>(("candidate-" + expected[i].name).c_str());
            if (byKey) {
                // Key_1 + i picks candidate i. The key is sent to the threshold slider, so a
                // number key picks even while another control has focus.
                QTest::keyClick(child("thresholdSlider"), static_cast<Qt::Key>(Qt::Key_1 + i));
            } else {
                QTest::mouseClick(button, Qt::LeftButton);
            }
            const iconconversion::Options& o = expected[i].options;
            EXPECT_EQ(dialog->pickedCandidate(), static_cast<int>(i));
            EXPECT_TRUE(button->isChecked());
            EXPECT_EQ(dialog->icon(), expected[i].icon);
            EXPECT_EQ(
                previewShown(),
                IconMagnifier::magnify(expected[i].icon).convertToFormat(previewShown().format()));
            // The controls stand where the candidate was made, for tuning from there.
            EXPECT_EQ(dialog->options().reading, o.reading);
            EXPECT_EQ(dialog->options().invert, o.invert);
            EXPECT_TRUE(child<QCheckBox>("automaticBox")->isChecked());
            // Only under the photo reading is the candidate's dithering required to show in the
            // dither box.
            if (o.reading == iconconversion::Reading::Photo) {
                EXPECT_EQ(dialog->options().dither, o.dither);
            }
        }
    }

    // Tuned from a pick: the threshold moves the icon and the pick stays lit; another dithering
    // is no candidate any more.
    QTest::keyClick(dialog.get(), Qt::Key_1);
    // Key 1 first picks the photo reading. Setting the slider to 60 then fixes the threshold with
    // every other option at its default, and the icon must equal the engine's icon for that, while
    // the first candidate stays picked.
    child<QSlider>("thresholdSlider")->setValue(60);
    iconconversion::Options tuned;
    tuned.threshold = 60;
    EXPECT_EQ(dialog->icon(), iconconversion::toneIcon(source->levels(tuned), tuned));
    EXPECT_NE(dialog->icon(), expected[0].icon);
    EXPECT_EQ(dialog->pickedCandidate(), 0);
    // A dithering that no candidate uses clears the pick, so pickedCandidate is -1 and no gallery
    // button stays checked.
    child<QComboBox>("ditherBox")->setCurrentIndex(3); // ordered
    EXPECT_EQ(dialog->pickedCandidate(), -1);
    for (const char* name : {"candidate-photo", "candidate-dithered"}) {
        EXPECT_FALSE(child<QToolButton>(name)->isChecked()) << name;
    }

    // Another picture in the same framing brings a gallery of its own.
    const QString other = halves(dir.filePath("other.png"), {60, 60});
    open(other);
    Result<iconconversion::PictureSource> otherSource =
        iconconversion::PictureSource::load(other.toStdString());
    ASSERT_TRUE(otherSource.ok());
    // The new gallery is compared with candidates built from the dialog's current options, so
    // settings chosen before carry over to the new picture.
    const auto otherCandidates = iconconversion::candidates(*otherSource, dialog->options());
    ASSERT_EQ(dialog->candidates().size(), otherCandidates.size());
    for (std::size_t i = 0; i < otherCandidates.size(); ++i) {
        EXPECT_EQ(dialog->candidates()[i].icon, otherCandidates[i].icon) << otherCandidates[i].name;
    }
}

TEST_F(IconMaker, FillsFrameIsDraggedAndZoomedOnThePicture) {
    dialog->show();
    // This is a 200 x 100 picture whose left 100 columns are black.
    open(halves(dir.filePath("halves.png"), {200, 100}));
    ASSERT_TRUE(dialog->isReady());
    auto* view = child<CropFrameView>("originalView");
    EXPECT_FALSE(view->isSteerable()) << "Fit shows the whole picture";
    // Drags start at the centre of the picture as the view draws it.
    const QPointF middle = QRectF(view->pictureRect()).center();
    sendMouse(view, QEvent::MouseButtonPress, middle, Qt::LeftButton);
    sendMouse(view, QEvent::MouseMove, middle + QPointF(50, 0), Qt::LeftButton);
    sendMouse(view, QEvent::MouseButtonRelease, middle + QPointF(50, 0), Qt::NoButton);
    EXPECT_EQ(dialog->options().crop, iconconversion::Crop()) << "nothing to drag under Fit";

    // Under Fill, the square frame is the picture's full height and 100 of its 200 columns,
    // centred on columns 50 to 150. That holds 50 black and 50 white columns: half of the 484 icon
    // pixels.
    child<QComboBox>("framingBox")->setCurrentIndex(1);
    ASSERT_TRUE(view->isSteerable());
    EXPECT_EQ(blackOf(dialog->icon()).size(), 242u) << "the middle square: half black";
    EXPECT_GT(view->shownRect().width(), 0);
    EXPECT_LT(view->shownRect().width(), view->pictureRect().width());

    // One drag, past each edge and back: the frame stops at the picture's edges and comes back
    // as soon as the mouse does.
    const struct {
        double by;
        double centre;
        std::size_t black;
    } steps[] = {{1000, 0.75, 0}, {-1000, 0.25, 484}, {0, 0.5, 242}};
    // The frame is half the picture wide, so its centre is clamped to 0.25..0.75. Far right it
    // shows columns 100 to 200, all white; far left it shows 0 to 100, all black; back at the
    // start it is half and half. All three moves belong to one press, so overshoot past an edge is
    // not carried back.
    sendMouse(view, QEvent::MouseButtonPress, middle, Qt::LeftButton);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.by);
        sendMouse(view, QEvent::MouseMove, middle + QPointF(step.by, 0), Qt::LeftButton);
        EXPECT_DOUBLE_EQ(dialog->options().crop.centre.x(), step.centre);
        EXPECT_EQ(blackOf(dialog->icon()).size(), step.black);
        // shownPart is given in fractions of the picture: a width of 0.5 around the centre, at
        // full height.
        EXPECT_EQ(view->shownPart(), QRectF(step.centre - 0.25, 0, 0.5, 1));
    }
    sendMouse(view, QEvent::MouseButtonRelease, middle, Qt::NoButton);

    // The wheel zooms in, to a frame no smaller than the icon's own pixels, and back out to the
    // largest square; the icon is always the engine's for the frame shown.
    Result<iconconversion::PictureSource> source =
        iconconversion::PictureSource::load(dir.filePath("halves.png").toStdString());
    ASSERT_TRUE(source.ok());
    const struct {
        int notches;
        double zoom;
    } zooms[] = {{2, 1.5625}, {50, 100.0 / 22}, {-100, 1.0}};
    // Each notch zooms by 1.25, so two notches give 1.5625. Fifty more reach the ceiling of
    // 100/22, where the frame is 22 picture pixels tall, one per icon pixel. A hundred back stop
    // at 1, the largest square.
    for (const auto& z : zooms) {
        SCOPED_TRACE(z.notches);
        sendWheel(view, z.notches);
        EXPECT_DOUBLE_EQ(dialog->options().crop.zoom, z.zoom);
        // The shown width shrinks with zoom, for example 0.5/1.5625 = 0.32 of the picture.
        EXPECT_NEAR(view->shownPart().width(), 0.5 / z.zoom, 1e-9);
        EXPECT_EQ(dialog->icon(),
                  iconconversion::toneIcon(source->levels(dialog->options()), dialog->options()));
    }

    // By the keyboard: the arrows move the frame, + and - zoom it.
    view->setFocus();
    ASSERT_TRUE(view->hasFocus());
    // At zoom 1 the Right arrow moves the centre by 0.05, from 0.5 to 0.55. + and - step the zoom
    // by the same 1.25 as one wheel notch.
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_DOUBLE_EQ(dialog->options().crop.centre.x(), 0.55);
    QTest::keyClick(view, Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(dialog->options().crop.zoom, 1.25);
    QTest::keyClick(view, Qt::Key_Minus);
    EXPECT_DOUBLE_EQ(dialog->options().crop.zoom, 1.0);
}

TEST_F(IconMaker, AsIsTakesTheTopLeftCornerOrTheMiddle) {
    // A 60 x 60 white picture whose middle 22 x 22 is black: the corner holds 3 x 3 of it.
    QImage picture(60, 60, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // The black square covers columns and rows 19 to 40. A 22 x 22 window at the top left covers 0
    // to 21, so it holds only 19 to 21 of the square, which is 9 pixels.
    QPainter(&picture).fillRect(19, 19, 22, 22, Qt::black);
    picture.save(dir.filePath("middle.png"));
    open(dir.filePath("middle.png"));
    ASSERT_TRUE(dialog->isReady());
    auto* anchor = child<QComboBox>("anchorBox");
    EXPECT_FALSE(anchor->isEnabled()) << "only As is has an anchor";
    child<QComboBox>("framingBox")->setCurrentIndex(2);
    EXPECT_TRUE(anchor->isEnabled());
    const struct {
        int index;
        iconconversion::Anchor anchor;
        std::size_t black;
        QRectF shown;
    } cases[] = {
        {0, iconconversion::Anchor::TopLeft, 9, QRectF(0, 0, 22.0 / 60, 22.0 / 60)},
        {1, iconconversion::Anchor::Centre, 484,
         QRectF(19.0 / 60, 19.0 / 60, 22.0 / 60, 22.0 / 60)},
    };
    // Centred, (60 - 22)/2 = 19 places the window exactly on the square, so all 484 pixels are
    // black. Under As is, dragging never moves the window, whatever the anchor.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        anchor->setCurrentIndex(c.index);
        EXPECT_EQ(dialog->options().anchor, c.anchor);
        EXPECT_EQ(blackOf(dialog->icon()).size(), c.black);
        auto* view = child<CropFrameView>("originalView");
        EXPECT_EQ(view->shownPart(), c.shown);
        EXPECT_FALSE(view->isSteerable());
    }
}

TEST_F(IconMaker, UnderErrorDiffusionTheSliderIsATone) {
    // An 88 x 88 grey ramp means any threshold or tone leaves part of the icon black and part
    // white.
    open(ramp(dir.filePath("ramp.png"), 88));
    ASSERT_TRUE(dialog->isReady());
    auto* slider = child<QSlider>("thresholdSlider");
    // Each case gives the reading and dithering indices and what the slider must then be called.
    // The accessible name and the caption, with its mnemonic, change together.
    const struct {
        int dither;
        const char* meaning;
        const char* caption;
        bool ditherEnabled;
        int reading;
    } cases[] = {
        {0, "Threshold", "&Threshold:", true, 0},
        {1, "Tone", "T&one:", true, 0},
        {2, "Tone", "T&one:", true, 0},
        {3, "Threshold", "&Threshold:", true, 0},
        {1, "Line weight", "Line &weight:", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dither) + " " + c.meaning);
        // Automatic is set again after each change, so every case starts from the automatic level.
        child<QComboBox>("readingBox")->setCurrentIndex(c.reading);
        child<QComboBox>("ditherBox")->setCurrentIndex(c.dither);
        child<QCheckBox>("automaticBox")->setChecked(true);
        EXPECT_EQ(slider->accessibleName(), c.meaning);
        EXPECT_EQ(child<QLabel>("thresholdCaption")->text(), c.caption);
        EXPECT_EQ(child<QComboBox>("ditherBox")->isEnabled(), c.ditherEnabled);
        if (c.reading == 1) {
            continue; // a ramp has no lines to weigh: the engine's tests weigh lines
        }
        // Across the slider the share of black moves from little to most of the icon.
        std::vector<std::size_t> black;
        // Three slider values across the range must give strictly more black each time. From 40 to
        // 215 there must be at least 200 more of the 484 pixels, whether the slider is a threshold
        // or a tone.
        for (const int value : {40, 128, 215}) {
            slider->setValue(value);
            black.push_back(blackOf(dialog->icon()).size());
        }
        EXPECT_LT(black[0], black[1]);
        EXPECT_LT(black[1], black[2]);
        EXPECT_GT(black[2] - black[0], 200u) << black[0] << " to " << black[2];
    }
}

TEST_F(IconMaker, ClosingWhileLoadingLeavesNothingRunning) {
    // A 1600 x 1200 picture gives the background load more to read, so the dialog is closed while
    // that load is under way.
    const QString path = photo(dir.filePath("big.png"), {1600, 1200});
    dialog->openFile(path);
    const QFuture<void> loading = dialog->loading();
    EXPECT_FALSE(loading.isCanceled());
    // Destroying the dialog must end its background load before returning.
    dialog.reset();
    EXPECT_TRUE(loading.isFinished()) << "the load ended with the dialog";

    // Cancel while loading: the load is cancelled and waited for, and its result never shown.
    dialog = std::make_unique<IconMakerDialog>(nullptr);
    dialog->show();
    dialog->openFile(path);
    const QFuture<void> cancelled = dialog->loading();
    // Cancelling during a load cancels the future and waits for it, so once click returns the
    // future is both finished and cancelled.
    child<QPushButton>("cancelButton")->click();
    EXPECT_TRUE(cancelled.isFinished());
    EXPECT_TRUE(cancelled.isCanceled());
    EXPECT_EQ(dialog->making().answer, Answer::Cancelled);
    // Any queued result is let through here; even so, the dialog must stay not ready and still say
    // Loading….
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog->isReady());
    EXPECT_EQ(child<QLabel>("statusLine")->text(), "Loading…");

    // A second file replaces the first one's load.
    dialog = std::make_unique<IconMakerDialog>(nullptr);
    dialog->openFile(path);
    const QFuture<void> first = dialog->loading();
    // A second openFile on the same dialog ends the first load, and only the later picture's size
    // is shown.
    open(photo(dir.filePath("small.png"), {30, 20}));
    EXPECT_TRUE(first.isFinished());
    EXPECT_EQ(child<QLabel>("statusLine")->text(), "30 x 20 pixels");
}

TEST(IconPictureFile, ScratchPicturesTakeAFreeNumberOrTheirOwnFileAndKeepOnlyPureBlack) {
    QTemporaryDir dir;
    const std::string scratch = dir.path().toStdString();
    // made2.bmp is already taken, so two writes with no previous path get made1 and then made3,
    // skipping made2 without touching its content.
    testfiles::write(dir.filePath("made2.bmp"), "another edit's");
    QImage icon = iconOf({{0, 0}, {21, 21}});
    // The pixel at (5,5) is nearly but not quite pure black. The written picture keeps only pure
    // black pixels, so this one drops out.
    icon.setPixel(5, 5, qRgb(1, 1, 1));
    std::vector<std::string> written;
    for (int i = 0; i < 2; ++i) {
        Result<std::string> path = iconconversion::writeScratchIconPicture(scratch, icon, {});
        ASSERT_TRUE(path.ok()) << path.error();
        written.push_back(*path);
    }
    EXPECT_EQ(written, (std::vector<std::string>{dir.filePath("made1.bmp").toStdString(),
                                                 dir.filePath("made3.bmp").toStdString()}));
    EXPECT_EQ(testfiles::read(dir.filePath("made2.bmp")), "another edit's");
    const QImage read(QString::fromStdString(written[0]));
    EXPECT_EQ(read.size(), QSize(22, 22));
    EXPECT_EQ(blackOf(read), (Black{{0, 0}, {21, 21}}));
    EXPECT_TRUE(iconconversion::isBlackAndWhiteIcon(read));

    // The same edit again goes over the picture it made.
    const Result<std::string> again =
        iconconversion::writeScratchIconPicture(scratch, iconOf({{3, 3}}), written[0]);
    // Passing the path written before makes the write go over that file instead of taking a new
    // number, so made4 never appears.
    ASSERT_TRUE(again.ok()) << again.error();
    EXPECT_EQ(*again, written[0]);
    EXPECT_EQ(blackOf(QImage(QString::fromStdString(written[0]))), (Black{{3, 3}}));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("made4.bmp")));
}

namespace {

class WizardStudio : public WizardDriver {
public:
    // The private scratch folder of an installed wizard, apart from the working folder.
    QString scratch() const { return at(".ksicons"); }
    QString inScratch(const QString& name) const { return QDir(scratch()).filePath(name); }
    // The scratch folder must exist before the window is built, because the window is given it
    // together with the working folder and the dialogs.
    void start() {
        ASSERT_TRUE(QDir().mkpath(scratch()));
        form = std::make_unique<WizardWindow>(programDir.path(), &dialogs, QString(), scratch());
    }
    // After a new database, Command3_2 is pressed, and the tests then work on the icon page it
    // leads to.
    void toEditor() {
        start();
        newDatabase("db", true);
        click("Command3_2");
    }
    // Reads the icon canvas Picture2 back as a bitmap, for comparison with bitmapOf.
    IconBitmap shown() { return sampleCanvas(widget<IconCanvasWidget>("Picture2")->canvas()); }
    // The path is queued as the file dialog's answer before Command4_1 is pressed, so the picture
    // is chosen without a real dialog.
    void browse(const QString& path) {
        dialogs.files.push_back(path);
        click("Command4_1");
    }
    // The pictures in the working folder itself, which only "Create!" writes to.
    QStringList picturesInTheFolder() const {
        return QDir(programDir.path()).entryList({"*.bmp", "*.png"}, QDir::Files);
    }
    // Finds the action on the window by object name and fires it, as a menu or shortcut would.
    void trigger(const char* name) {
        auto* action = form->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
};

} // namespace

TEST_F(WizardStudio, APictureThatIsNoIconIsMadeOneAndKeptInTheScratchFolder) {
    toEditor();
    const QString source = photo(pictures.filePath("cat.png"));
    // The fake dialogs hand out makings in queue order; this one returns an icon whose only black
    // pixel is (4,4).
    dialogs.makings.push_back({Answer::Made, iconOf({{4, 4}})});
    browse(source);
    // madeFrom records each path the icon dialog was opened on.
    EXPECT_EQ(dialogs.madeFrom, QStringList{source});
    EXPECT_EQ(text("Text3_0"), source) << "the picture the user knows, not the one made";
    EXPECT_EQ(shown(), bitmapOf({{4, 4}}));
    EXPECT_TRUE(widget("pictureNote")->isHidden());
    // The made icon goes to made1.bmp in scratch, while the text box keeps the source path.
    EXPECT_EQ(blackOf(QImage(inScratch("made1.bmp"))), (Black{{4, 4}}));

    // Cancel changes nothing; making it again in the same edit goes over the same picture.
    dialogs.makings.push_back({Answer::Cancelled, {}});
    // A cancelled making leaves both the path and the canvas as they were.
    browse(source);
    EXPECT_EQ(text("Text3_0"), source);
    EXPECT_EQ(shown(), bitmapOf({{4, 4}}));
    dialogs.makings.push_back({Answer::Made, iconOf({{5, 5}})});
    // Dropping the same picture on Frame1_3 in the same edit remakes the icon into made1.bmp
    // rather than into a new file.
    drop("Frame1_3", {source});
    EXPECT_EQ(text("Text3_0"), source);
    EXPECT_EQ(blackOf(QImage(inScratch("made1.bmp"))), (Black{{5, 5}}));
    EXPECT_FALSE(QFileInfo::exists(inScratch("made2.bmp")));
    // Command4_0 stores the entry with the scratch picture as its icon file, and the working
    // folder gets no picture.
    click("Command4_0");
    EXPECT_EQ(form->database().entry(1).iconFile, inScratch("made1.bmp").toStdString());
    EXPECT_EQ(picturesInTheFolder(), QStringList()) << "nothing beside the user's files";

    // Declined: the picture as it is, and the page says what reaches the calculator.
    click("Command3_2");
    // No making is queued, so the dialog answers Declined, and the note appears for a picture used
    // as it is.
    browse(source);
    EXPECT_EQ(text("Text3_0"), source);
    EXPECT_FALSE(widget("pictureNote")->isHidden());
    EXPECT_EQ(text("pictureNote"),
              "Only the pure black pixels of the top-left 22 x 22 reach the calculator.");
    // The note must fit within its widget's width on one line, in its own font.
    EXPECT_LE(QFontMetrics(widget("pictureNote")->font()).horizontalAdvance(text("pictureNote")),
              widget("pictureNote")->width())
        << "one line that fits";
    browse(picture("icon.png", {{1, 2}}));
    EXPECT_TRUE(widget("pictureNote")->isHidden());
    // There are four openings in all: made, cancelled, dropped and declined. icon.png is already
    // an icon and opens none.
    EXPECT_EQ(dialogs.madeFrom.size(), 4) << "an icon already needs no dialog";
}

TEST_F(WizardStudio, BadPicturesLeaveTheIconAsItWas) {
    toEditor();
    const QString good = picture("good.png", {{2, 2}});
    // good.png is already an icon, so it is taken without the dialog.
    browse(good);
    const QString huge = pictures.filePath("huge.svg");
    // A truncated SVG cannot be read, and the dialog then offers only cancel, so the queued answer
    // is Cancelled.
    testfiles::write(huge, "<svg");
    dialogs.makings.push_back({Answer::Cancelled, {}}); // all the dialog offers then
    browse(huge);
    EXPECT_EQ(dialogs.madeFrom, QStringList{huge});
    EXPECT_EQ(text("Text3_0"), good);
    EXPECT_EQ(shown(), bitmapOf({{2, 2}}));
    // A failed picture writes no made file and leaves the previous path and canvas in place.
    EXPECT_TRUE(QDir(scratch()).entryList({"made*"}).isEmpty()) << "nothing written";
    EXPECT_EQ(picturesInTheFolder(), QStringList());
}

TEST_F(WizardStudio, DrawStartsBlankOrFromThePictureAndServesAddAndModify) {
    toEditor();
    ASSERT_EQ(text("drawButton"), "Draw");
    // drawings queues what the fake editor returns, and drawnFrom records the picture the editor
    // was opened with.
    dialogs.drawings.push_back(iconOf({{6, 6}}));
    click("drawButton");
    ASSERT_EQ(dialogs.drawnFrom.size(), 1u);
    EXPECT_EQ(blackOf(dialogs.drawnFrom[0]), Black{}) << "blank";
    EXPECT_EQ(text("Text3_0"), "(drawn with Draw)");
    dialogs.drawings.push_back(iconOf({{7, 7}}));
    // A second drawing in the same edit goes over made1.bmp, so made2.bmp must not appear.
    click("drawButton");
    EXPECT_EQ(text("Text3_0"), "(drawn with Draw)");
    EXPECT_FALSE(QFileInfo::exists(inScratch("made2.bmp"))) << "the same edit, the same picture";
    EXPECT_EQ(shown(), bitmapOf({{7, 7}}));
    click("Command4_0");
    ASSERT_EQ(form->database().entryCount(), 1);

    click("Command3_3");
    // No drawing is queued for this press, so the editor returns nothing and the icon stays as it
    // was. drawnFrom still shows that the editor began from the stored picture {7,7}.
    click("Command5_2"); // Modify: the editor starts from the picture
    click("drawButton"); // cancelled
    EXPECT_EQ(blackOf(dialogs.drawnFrom.back()), (Black{{7, 7}}));
    EXPECT_EQ(text("Text3_0"), "(drawn with Draw)") << "as it was made, on Modify too";
    // Drawing on Modify writes made2.bmp rather than reusing made1.bmp, because the added entry
    // still points at made1.
    dialogs.drawings.push_back(iconOf({{8, 8}}));
    click("drawButton");
    // The added icon keeps its picture: undoing this change shows it again.
    EXPECT_EQ(text("Text3_0"), "(drawn with Draw)");
    EXPECT_TRUE(QFileInfo::exists(inScratch("made2.bmp")));
    click("Command4_0");
    EXPECT_EQ(form->database().entry(1).iconFile, inScratch("made2.bmp").toStdString());
    EXPECT_EQ(sampleCanvas(widget<IconCanvasWidget>("Picture4_0")->canvas()), bitmapOf({{8, 8}}));
    // Undoing the modify points the entry back at made1.bmp, whose pixels are unchanged.
    trigger("undoAction");
    EXPECT_EQ(form->database().entry(1).iconFile, inScratch("made1.bmp").toStdString());
    EXPECT_EQ(blackOf(QImage(inScratch("made1.bmp"))), (Black{{7, 7}}));
    // After the add is undone and redone, its picture file is still found in scratch.
    trigger("undoAction"); // the add undone, then redone: its picture is still there
    trigger("redoAction");
    ASSERT_EQ(form->database().entryCount(), 1);
    EXPECT_EQ(blackOf(QImage(QString::fromStdString(form->database().entry(1).iconFile))),
              (Black{{7, 7}}));
    EXPECT_EQ(picturesInTheFolder(), QStringList());

    // "Create!" finds the scratch picture; the folder gets the database and nothing else.
    click("Command3_0");
    // Command3_0 runs Create!. The last message must begin with "Done!", and the full message text
    // is printed if it does not.
    ASSERT_TRUE(dialogs.texts().last().startsWith("Done!"))
        << dialogs.texts().join('\n').toStdString();
    EXPECT_EQ(picturesInTheFolder(), QStringList());
    // Closing and destroying the wizard must remove its made files from scratch.
    form->close();
    form.reset();
    EXPECT_TRUE(QDir(scratch()).entryList({"made*"}).isEmpty()) << "gone with the wizard";
}

TEST_F(WizardStudio, PicturesDroppedOnTheSummaryAreMadeIconsOneByOne) {
    start();
    newDatabase("db", false);
    const QString a = photo(pictures.filePath("a.png"));
    const QString b = photo(pictures.filePath("b.jpg"));
    const QString icon = picture("c.png", {{0, 0}});
    // Two answers are queued for the two pictures that are not icons: a is made and b is
    // cancelled.
    dialogs.makings.push_back({Answer::Made, iconOf({{1, 1}})});
    dialogs.makings.push_back({Answer::Cancelled, {}});
    // Three files are dropped at once. a and b each open the dialog in turn, while c.png is an
    // icon and is added without it. b, being cancelled, gets no entry, so two entries remain.
    drop("Frame1_2", {a, b, icon});
    EXPECT_EQ(dialogs.madeFrom, (QStringList{a, b}));
    ASSERT_EQ(form->database().entryCount(), 2);
    // The entry's name comes from the file's base name, without its suffix.
    EXPECT_EQ(form->database().entry(1).name, "a");
    EXPECT_EQ(form->database().entry(1).iconFile, inScratch("made1.bmp").toStdString());
    EXPECT_EQ(form->database().entry(2).iconFile, icon.toStdString());
    EXPECT_EQ(picturesInTheFolder(), QStringList());
    // Modified, the icon made of a shows a, not the picture in scratch.
    click("Command3_3");
    click("Command5_2");
    EXPECT_EQ(text("Text3_0"), a);
}

TEST_F(WizardStudio, SavePictureAsExportsTheIconShownAsBmpOrPng) {
    toEditor();
    QAction* save = form->findChild<QAction*>("savePictureAction");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->text(), "Save &picture as…");
    EXPECT_TRUE(widget("Frame1_3")->actions().contains(save)) << "in the page's context menu";
    dialogs.drawings.push_back(iconOf({{0, 0}, {21, 21}, {3, 9}}));
    click("drawButton");
    struct Case {
        QString chosen;
        QString written;
        const char* format;
    };
    for (const Case& c :
         {Case{pictures.filePath("out.bmp"), pictures.filePath("out.bmp"), "BMP"},
          Case{pictures.filePath("out.PNG"), pictures.filePath("out.PNG"), "PNG"},
          Case{pictures.filePath("plain"), pictures.filePath("plain.bmp"), "BMP"}}) {
        // The chosen suffix picks the format, in either case. A name with no suffix gets .bmp
        // added and is written as BMP.
        dialogs.savePaths.push_back(c.chosen);
        trigger("savePictureAction");
        // QImageReader finds the format from the content, so a file named .PNG must really hold
        // PNG data.
        QImageReader reader(c.written);
        EXPECT_EQ(reader.format().toUpper(), QByteArray(c.format)) << c.written.toStdString();
        const QImage read = reader.read();
        EXPECT_EQ(read.size(), QSize(22, 22)) << c.written.toStdString();
        EXPECT_EQ(blackOf(read), (Black{{0, 0}, {3, 9}, {21, 21}})) << c.written.toStdString();
    }
    // The path offered when saving is new.bmp in the home folder.
    EXPECT_EQ(dialogs.suggestedPaths.last(), QDir::home().filePath("new.bmp"));
    const std::size_t toldBefore = dialogs.shown.size();

    // A place that cannot be written is said, and nothing is left there.
    dialogs.savePaths.push_back("/nonexistent-folder/out.png");
    // A folder that does not exist cannot be written to. The failure is reported exactly once, as
    // a critical message that starts with the path.
    trigger("savePictureAction");
    ASSERT_EQ(dialogs.shown.size(), toldBefore + 1);
    EXPECT_EQ(dialogs.shown.back().icon, UserDialogs::Icon::Critical);
    EXPECT_TRUE(dialogs.shown.back().text.startsWith(
        "The picture could not be saved as /nonexistent-folder/out.png: "))
        << dialogs.shown.back().text.toStdString();

    // Cancelled, nothing happens.
    trigger("savePictureAction");
    // No save path is queued, which the fake dialog takes as a cancel, so no new message appears
    // and no file is written.
    EXPECT_EQ(dialogs.shown.size(), toldBefore + 1);
    EXPECT_EQ(picturesInTheFolder(), QStringList());
}

TEST_F(WizardStudio, BoxesShowOnlyWhatReachesTheCalculator) {
    toEditor();
    // This is a 22 x 22 white picture with pure black at (0,0), dark grey at (1,0) and red at
    // (2,0). It is not an icon, and it is declined because no making is queued.
    QImage colour(22, 22, QImage::Format_RGB32);
    colour.fill(Qt::white);
    colour.setPixel(0, 0, qRgb(0, 0, 0));
    colour.setPixel(1, 0, qRgb(30, 30, 30)); // dark, but not black
    colour.setPixel(2, 0, qRgb(255, 0, 0));
    colour.save(pictures.filePath("colour.png"));
    browse(pictures.filePath("colour.png")); // declined by default
    // Grabbing the widget reads the pixels it actually drew. Only pure black is drawn in ink
    // colour; everything else is drawn in screen colour.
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
        // A one-point stroke at (5,6) is added to the starting {1,1}, so OK returns both pixels
        // black.
        editor->beginStroke({5, 6}, true);
        editor->endStroke({5, 6});
        press(d, "okButton");
    });
    const std::optional<QImage> drawn = real.drawIcon(iconOf({{1, 1}}));
    ASSERT_TRUE(drawn.has_value());
    EXPECT_EQ(blackOf(*drawn), (Black{{1, 1}, {5, 6}}));
    answer([&](QDialog* d) { press(d, "cancelButton"); });
    // Cancel returns no image at all.
    EXPECT_FALSE(real.drawIcon(blank()).has_value());

    QTemporaryDir dir;
    const QString path = photo(dir.filePath("p.png"));
    answer([&](QDialog* d) {
        auto* maker = qobject_cast<IconMakerDialog*>(d);
        ASSERT_NE(maker, nullptr);
        // The maker loads in the background, so OK is pressed only once it is ready.
        ASSERT_TRUE(QTest::qWaitFor([&] { return maker->isReady(); }));
        press(d, "okButton");
    });
    const UserDialogs::IconMaking made = real.makeIcon(path, {});
    EXPECT_EQ(made.answer, Answer::Made);
    EXPECT_TRUE(iconconversion::isBlackAndWhiteIcon(made.icon));
    EXPECT_EQ(made.icon.size(), QSize(22, 22));
    answer([&](QDialog* d) { press(d, "asItIsButton"); });
    // An empty path together with a picture opens the dialog on that picture, and As is gives the
    // answer Declined.
    EXPECT_EQ(real.makeIcon({}, QImage(40, 40, QImage::Format_RGB32)).answer, Answer::Declined);
}
