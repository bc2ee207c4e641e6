/*
 * Dialog that turns a picture into a black-and-white calculator icon. A picture arrives either
 * through openFile, which loads it and makes its thumbnail on a worker thread and hands both to
 * takeLoaded when the loader finishes, or directly through openPicture. Each control change calls
 * updateIcon. updateIcon gathers the controls into Options, gets grey levels from the picture
 * source, draws the icon into the magnified preview, outlines the used part on the CropFrameView
 * and refreshes the gallery of candidate readings. The gallery is rebuilt only for a new picture
 * or a change of framing. Picking a candidate writes its settings into the controls with their
 * signals blocked, then redraws once.
 */
#include "IconMakerDialog.h"

#include "CropFrameView.h"
#include "IconBitmap.h"
#include "IconMagnifier.h"
#include "Messages.h"
#include "QtStrings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <algorithm>
#include <cmath>
#include <utility>

using iconconversion::Anchor;
using iconconversion::Dither;
using iconconversion::Framing;
using iconconversion::PictureSource;
using iconconversion::Reading;

namespace {

// Both views are the size of the magnified icon, so picture and preview sit side by side at the
// same scale.
constexpr int kViewSide = kIconSide * IconMagnifier::kScale;

// The gallery shows each candidate at twice its size, in the calculator's colours.
constexpr int kGalleryScale = 2;
// One wheel notch (or + and -) brings Fill's frame this much closer.
constexpr double kZoomStep = 1.25;
// Zoomed in no further than a frame of this many pixels of the picture a side: the icon's own.
constexpr double kSmallestCrop = kIconSide;

// The gallery's readings, in the order candidates() gives them and their number keys pick them.
struct GalleryEntry {
    // Must equal the engine's candidate name at the same position; entryOf asserts this.
    const char* name;
    // Only marked for translation here; buildGallery translates it with tr when it makes the
    // button.
    const char* caption;
    const char* says; // what it does, for the tooltip
};
// The position in this array is the button's id in the group, and that position plus 1 is its
// number key.
constexpr GalleryEntry kGallery[] = {
    {"photo", QT_TRANSLATE_NOOP("IconMakerDialog", "Photo"),
     QT_TRANSLATE_NOOP("IconMakerDialog", "each pixel black below the automatic threshold")},
    {"line-art", QT_TRANSLATE_NOOP("IconMakerDialog", "Line art"),
     QT_TRANSLATE_NOOP("IconMakerDialog", "thin lines kept, however much the picture shrinks")},
    {"inverted", QT_TRANSLATE_NOOP("IconMakerDialog", "Inverted"),
     QT_TRANSLATE_NOOP("IconMakerDialog", "the photo reading, light and dark swapped")},
    {"dithered", QT_TRANSLATE_NOOP("IconMakerDialog", "Fine dither"),
     QT_TRANSLATE_NOOP("IconMakerDialog", "greys as dots (Floyd-Steinberg)")},
    {"atkinson", QT_TRANSLATE_NOOP("IconMakerDialog", "Bold dither"),
     QT_TRANSLATE_NOOP("IconMakerDialog",
                       "greys as dots, light and dark parts kept plain (Atkinson)")},
};
constexpr int kGallerySize = static_cast<int>(std::size(kGallery));

QPixmap galleryPixmap(const QImage& icon) {
    const QImage shown = IconMagnifier::onScreen(icon);
    // FastTransformation doubles each pixel into a sharp block and never blends neighbouring
    // pixels.
    return QPixmap::fromImage(
        shown.scaled(shown.size() * kGalleryScale, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

// Whether two settings frame the picture alike, so that they share levels and a gallery.
bool sameFraming(const iconconversion::Options& a, const iconconversion::Options& b) {
    // The crop counts only under Fill and the anchor only under As is. Two Fit settings with
    // different crops therefore match. Levels, threshold, reading and dither are not compared, so
    // moving a slider never rebuilds the gallery.
    return a.framing == b.framing && (a.framing != Framing::Fill || a.crop == b.crop) &&
           (a.framing != Framing::AsIs || a.anchor == b.anchor) &&
           a.quarterTurns == b.quarterTurns && a.mirrored == b.mirrored;
}

// The gallery entry of a candidate: its number counts from 1 in the gallery's order.
int entryOf(const iconconversion::Candidate& candidate) {
    Q_ASSERT(candidate.number >= 1 && candidate.number <= kGallerySize &&
             candidate.name == kGallery[candidate.number - 1].name);
    // Example: candidate number 3 maps to entry 2, the "inverted" button.
    return candidate.number - 1;
}

// Whether the controls at o stand at a candidate's reading; a tuned threshold still counts.
bool standsAt(const iconconversion::Options& o, const iconconversion::Options& candidate) {
    // The threshold, brightness and contrast are not compared. Line art also ignores dither: a
    // line-art setting with Atkinson still stands at a line-art candidate with None.
    return o.reading == candidate.reading && o.invert == candidate.invert &&
           (o.reading == Reading::LineArt || o.dither == candidate.dither);
}

} // namespace

IconMakerDialog::IconMakerDialog(QWidget* parent) : QDialog(parent) {
    // Built before it is connected, so setting the controls' first values triggers no redraw.
    buildWidgets();
    connectWidgets();
}

IconMakerDialog::~IconMakerDialog() {
    // Waits for any running load, so no load is still running when the dialog is destroyed.
    cancelLoading();
}

void IconMakerDialog::buildWidgets() {
    setObjectName(QStringLiteral("IconMakerDialog"));
    setWindowTitle(tr("Make an icon of a picture"));
    buildViews();
    buildGallery();
    buildControls();
    buildButtons();
    layOut();
    // Everything but Cancel stays disabled until a picture has been taken.
    setControlsEnabled(false);
}

void IconMakerDialog::buildViews() {
    // The icon's cells are the magnification; the picture beside it takes the same room.
    original_ = new CropFrameView(kViewSide, this);
    original_->setObjectName(QStringLiteral("originalView"));
    original_->setAccessibleName(tr("Picture"));
    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("iconPreview"));
    preview_->setAccessibleName(tr("Icon as the calculator shows it"));
    preview_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    preview_->setFixedSize(kViewSide + 2 * preview_->frameWidth(),
                           kViewSide + 2 * preview_->frameWidth());
    preview_->setAlignment(Qt::AlignCenter);
    // The preview shows what the magnifier makes of an empty image until a picture arrives.
    preview_->setPixmap(QPixmap::fromImage(IconMagnifier::magnify({})));
}

void IconMakerDialog::buildGallery() {
    gallery_ = new QButtonGroup(this);
    gallery_->setExclusive(true);
    int number = 0;
    for (const GalleryEntry& entry : kGallery) {
        // Captions and keys count from 1; the group id, number − 1, is the kGallery index that
        // entryOf and pickButton use.
        ++number;
        const QString caption = tr(entry.caption);
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("candidate-%1").arg(QLatin1String(entry.name)));
        button->setCheckable(true);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(kIconSide, kIconSide) * kGalleryScale);
        // Example: the first entry reads "1 Photo".
        button->setText(tr("%1 %2").arg(number).arg(caption));
        button->setAccessibleName(tr("Candidate %1: %2").arg(number).arg(caption));
        // The two-argument arg fills %1 and %2; the following arg fills the remaining %3 with the
        // number.
        button->setToolTip(tr("%1: %2. Press %3 to start from this reading.")
                               .arg(caption, tr(entry.says))
                               .arg(number));
        button->setAccessibleDescription(tr(entry.says));
        button->setFocusPolicy(Qt::StrongFocus);
        gallery_->addButton(button, number - 1);
        galleryButtons_.push_back(button);
    }
}

void IconMakerDialog::buildControls() {
    framing_ = new QComboBox(this);
    framing_->setObjectName(QStringLiteral("framingBox"));
    framing_->setAccessibleName(tr("Framing"));
    // Each item stores its enum as an int; options() casts it back.
    framing_->addItem(tr("Fit: the whole picture"), static_cast<int>(Framing::Fit));
    framing_->addItem(tr("Fill: cover, crop the overflow"), static_cast<int>(Framing::Fill));
    framing_->addItem(tr("As is: 22 x 22 of its own pixels"), static_cast<int>(Framing::AsIs));
    // Only the Fill item has a tooltip. updateIcon copies it to the picture view while Fill is
    // chosen.
    framing_->setItemData(framing_->findData(static_cast<int>(Framing::Fill)),
                          tr("Drag the frame on the picture to move it, turn the wheel to zoom."),
                          Qt::ToolTipRole);

    anchor_ = new QComboBox(this);
    anchor_->setObjectName(QStringLiteral("anchorBox"));
    anchor_->setAccessibleName(tr("As is: which 22 x 22"));
    anchor_->addItem(tr("Top-left, as the calculator takes it"), static_cast<int>(Anchor::TopLeft));
    anchor_->addItem(tr("Centred"), static_cast<int>(Anchor::Centre));

    reading_ = new QComboBox(this);
    reading_->setObjectName(QStringLiteral("readingBox"));
    reading_->setAccessibleName(tr("Reading"));
    reading_->addItem(tr("Photo: the mean grey of each pixel"), static_cast<int>(Reading::Photo));
    reading_->addItem(tr("Line art: thin lines kept"), static_cast<int>(Reading::LineArt));

    auto toolButton = [this](const char* name, const QString& text, const QString& tip) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setText(text);
        button->setToolTip(tip);
        button->setAccessibleName(text);
        return button;
    };
    rotateLeft_ = toolButton("rotateLeftButton", tr("Rotate left"),
                             tr("Turns the picture a quarter turn anticlockwise."));
    rotateRight_ = toolButton("rotateRightButton", tr("Rotate right"),
                              tr("Turns the picture a quarter turn clockwise."));
    flipHorizontal_ = toolButton("flipHorizontalButton", tr("Flip horizontally"),
                                 tr("Swaps the picture's left and right."));
    flipVertical_ = toolButton("flipVerticalButton", tr("Flip vertically"),
                               tr("Swaps the picture's top and bottom."));

    // Before the threshold: a pale picture darkened, or a dull one given contrast, is then split
    // where it shows most.
    auto levelSlider = [this](const char* name, const QString& accessible, int least, int most,
                              QLabel*& value) {
        auto* slider = new QSlider(Qt::Horizontal, this);
        slider->setObjectName(QLatin1String(name));
        slider->setAccessibleName(accessible);
        slider->setRange(least, most);
        slider->setValue(0);
        value = new QLabel(this);
        value->setObjectName(QStringLiteral("%1Value").arg(QLatin1String(name)));
        value->setAccessibleName(tr("%1 value").arg(accessible));
        // Wide enough for "-0000", so the layout does not shift as the number changes sign or
        // width.
        value->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("-0000")));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setNum(0);
        return slider;
    };
    // Both sliders start at 0, their middle.
    brightness_ = levelSlider("brightnessSlider", tr("Brightness"), -128, 128, brightnessValue_);
    contrast_ = levelSlider("contrastSlider", tr("Contrast"), -100, 100, contrastValue_);

    thresholdCaption_ = new QLabel(tr("&Threshold:"), this);
    thresholdCaption_->setObjectName(QStringLiteral("thresholdCaption"));
    automatic_ = new QCheckBox(tr("&Automatic"), this);
    automatic_->setObjectName(QStringLiteral("automaticBox"));
    automatic_->setAccessibleName(tr("Automatic threshold"));
    // Starts automatic: 128 is shown only until updateIcon writes the computed threshold.
    automatic_->setChecked(true);
    threshold_ = new QSlider(Qt::Horizontal, this);
    threshold_->setObjectName(QStringLiteral("thresholdSlider"));
    threshold_->setAccessibleName(tr("Threshold"));
    threshold_->setRange(0, 255);
    threshold_->setValue(128);
    thresholdValue_ = new QLabel(this);
    thresholdValue_->setObjectName(QStringLiteral("thresholdValue"));
    thresholdValue_->setAccessibleName(tr("Threshold value"));
    thresholdValue_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    thresholdValue_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    thresholdValue_->setNum(128);

    dither_ = new QComboBox(this);
    dither_->setObjectName(QStringLiteral("ditherBox"));
    dither_->setAccessibleName(tr("Dithering"));
    dither_->addItem(tr("None"), static_cast<int>(Dither::None));
    dither_->addItem(tr("Floyd-Steinberg"), static_cast<int>(Dither::FloydSteinberg));
    dither_->addItem(tr("Atkinson"), static_cast<int>(Dither::Atkinson));
    dither_->addItem(tr("Ordered (4 x 4 Bayer)"), static_cast<int>(Dither::Ordered));

    invert_ = new QCheckBox(tr("&Invert"), this);
    invert_->setObjectName(QStringLiteral("invertBox"));
    invert_->setAccessibleName(tr("Invert"));

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("statusLine"));
    status_->setAccessibleName(tr("Status"));
    // Plain text, so a file name in a failure line is shown as it is and never read as markup.
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);
}

void IconMakerDialog::buildButtons() {
    buttons_ = new QDialogButtonBox(this);
    ok_ = buttons_->addButton(QDialogButtonBox::Ok);
    ok_->setObjectName(QStringLiteral("okButton"));
    ok_->setAccessibleName(tr("OK"));
    openInDraw_ = buttons_->addButton(tr("Open i&n Draw"), QDialogButtonBox::ActionRole);
    openInDraw_->setObjectName(QStringLiteral("openInDrawButton"));
    openInDraw_->setAccessibleName(tr("Open in Draw"));
    openInDraw_->setToolTip(tr("Goes on to the pixel editor with the icon as it is now."));
    cancel_ = buttons_->addButton(QDialogButtonBox::Cancel);
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    cancel_->setAccessibleName(tr("Cancel"));
    // takeLoaded makes Cancel the default instead after a load fails.
    ok_->setDefault(true);
}

void IconMakerDialog::layOut() {
    auto* framingRow = new QHBoxLayout;
    framingRow->addWidget(framing_, 1);
    framingRow->addWidget(anchor_);
    auto* orientationRow = new QHBoxLayout;
    for (QToolButton* button : {rotateLeft_, rotateRight_, flipHorizontal_, flipVertical_}) {
        orientationRow->addWidget(button);
    }
    orientationRow->addStretch(1);
    auto* brightnessRow = new QHBoxLayout;
    brightnessRow->addWidget(brightness_, 1);
    brightnessRow->addWidget(brightnessValue_);
    auto* contrastRow = new QHBoxLayout;
    contrastRow->addWidget(contrast_, 1);
    contrastRow->addWidget(contrastValue_);
    auto* thresholdRow = new QHBoxLayout;
    thresholdRow->addWidget(threshold_, 1);
    thresholdRow->addWidget(thresholdValue_);
    thresholdRow->addWidget(automatic_);
    auto* controls = new QFormLayout;
    auto addRow = [&](QLabel* label, QWidget* buddy, QLayout* row) {
        // The buddy lets the label's Alt key move the focus to the control, even when a whole row
        // layout stands beside it.
        label->setBuddy(buddy);
        if (row != nullptr) {
            controls->addRow(label, row);
        } else {
            controls->addRow(label, buddy);
        }
    };
    // A plain text row, because this label has no Alt key to give to a buddy.
    controls->addRow(tr("Orientation:"), orientationRow);
    addRow(new QLabel(tr("&Framing:"), this), framing_, framingRow);
    addRow(new QLabel(tr("&Reading:"), this), reading_, nullptr);
    addRow(new QLabel(tr("&Brightness:"), this), brightness_, brightnessRow);
    addRow(new QLabel(tr("&Contrast:"), this), contrast_, contrastRow);
    addRow(thresholdCaption_, threshold_, thresholdRow);
    addRow(new QLabel(tr("&Dithering:"), this), dither_, nullptr);
    // The empty label puts the check box in the field column, under the other controls.
    controls->addRow(QString(), invert_);

    auto* views = new QHBoxLayout;
    auto column = [&](const QString& caption, QWidget* view) {
        auto* box = new QVBoxLayout;
        auto* title = new QLabel(caption, this);
        box->addWidget(title);
        box->addWidget(view);
        views->addLayout(box);
    };
    column(tr("Picture"), original_);
    column(tr("Icon, as the calculator shows it"), preview_);

    // All as wide as the widest caption, so that no reading looks more important.
    int widest = 0;
    for (QToolButton* button : galleryButtons_) {
        // The widest natural width is found before any width is fixed.
        widest = std::max(widest, button->sizeHint().width());
    }
    auto* gallery = new QHBoxLayout;
    for (QToolButton* button : galleryButtons_) {
        button->setFixedWidth(widest);
        gallery->addWidget(button);
    }
    gallery->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(views);
    layout->addWidget(new QLabel(
        tr("Start from a reading (keys 1 to %1):").arg(static_cast<int>(galleryButtons_.size())),
        this));
    layout->addLayout(gallery);
    layout->addLayout(controls);
    layout->addWidget(status_);
    layout->addWidget(buttons_);
    // The dialog takes its layout's size and cannot be resized by dragging; it grows or shrinks as
    // gallery buttons are shown or hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Tab goes from the gallery to the controls it sets, then on as they are laid out.
    QWidget* previous = galleryButtons_.back();
    for (QWidget* next : std::initializer_list<QWidget*>{
             rotateLeft_, rotateRight_, flipHorizontal_, flipVertical_, framing_, anchor_, reading_,
             brightness_, contrast_, threshold_, automatic_, dither_, invert_}) {
        // Each call puts next straight after previous, so the chain follows the list's order.
        setTabOrder(previous, next);
        previous = next;
    }
}

void IconMakerDialog::setControlsEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             rotateLeft_, rotateRight_, flipHorizontal_, flipVertical_, framing_, reading_,
             brightness_, contrast_, threshold_, automatic_, dither_, invert_, ok_, openInDraw_}) {
        w->setEnabled(enabled);
    }
    for (QToolButton* button : galleryButtons_) {
        button->setEnabled(enabled);
    }
    // The anchor is used only under As is, so it stays off for the other framings even when
    // everything else is on.
    anchor_->setEnabled(enabled &&
                        framing_->currentData().toInt() == static_cast<int>(Framing::AsIs));
}

void IconMakerDialog::connectWidgets() {
    // The only path from a finished load to the dialog's state.
    connect(&loader_, &QFutureWatcher<LoadedFile>::finished, this,
            &IconMakerDialog::takeLoadedFile);
    connect(framing_, &QComboBox::currentIndexChanged, this, [this] {
        anchor_->setEnabled(isReady() &&
                            framing_->currentData().toInt() == static_cast<int>(Framing::AsIs));
        updateIcon();
    });
    for (QComboBox* box : {anchor_, reading_, dither_}) {
        connect(box, &QComboBox::currentIndexChanged, this, &IconMakerDialog::updateIcon);
    }
    connect(invert_, &QCheckBox::toggled, this, &IconMakerDialog::updateIcon);
    connect(automatic_, &QCheckBox::toggled, this, &IconMakerDialog::updateIcon);
    connect(threshold_, &QSlider::valueChanged, this, [this](int value) {
        thresholdValue_->setNum(value);
        // updateIcon and pickCandidate set this flag while they write the slider, so their values
        // neither turn off Automatic nor cause a second redraw.
        if (!showingAutomatic_) {
            // Setting a threshold by hand is leaving the automatic one.
            automatic_->blockSignals(true);
            // With its signals blocked, the box does not run updateIcon a second time; the
            // explicit call below redraws once.
            automatic_->setChecked(false);
            automatic_->blockSignals(false);
            updateIcon();
        }
    });
    for (auto [slider, value] :
         {std::pair{brightness_, brightnessValue_}, std::pair{contrast_, contrastValue_}}) {
        // The init-capture copies value, since a structured binding cannot be captured directly in
        // C++17.
        connect(slider, &QSlider::valueChanged, this, [this, value = value](int level) {
            value->setNum(level);
            updateIcon();
        });
    }
    // turn counts quarter turns clockwise, so turning left is three of them.
    connect(rotateLeft_, &QToolButton::clicked, this, [this] { turn(3, false); });
    connect(rotateRight_, &QToolButton::clicked, this, [this] { turn(1, false); });
    connect(flipHorizontal_, &QToolButton::clicked, this, [this] { turn(0, true); });
    // Upside down is a half turn of the picture flipped left to right.
    connect(flipVertical_, &QToolButton::clicked, this, [this] { turn(2, true); });
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(openInDraw_, &QPushButton::clicked, this, [this] {
        // The dialog is still accepted, so making() reports the icon as made.
        opensInDraw_ = true;
        accept();
    });
    connectGallery();
    connectCropFrame();
}

void IconMakerDialog::connectGallery() {
    // The id is the kGallery index, which pickButton turns into a candidate.
    connect(gallery_, &QButtonGroup::idClicked, this, &IconMakerDialog::pickButton);
    for (int i = 0; i < static_cast<int>(galleryButtons_.size()); ++i) {
        // Keys 1 to N in kGallery order, active anywhere in the dialog.
        auto* shortcut = new QShortcut(QKeySequence(Qt::Key_1 + i), this);
        connect(shortcut, &QShortcut::activated, this, [this, i] {
            QToolButton* button = galleryButtons_[static_cast<std::size_t>(i)];
            // A hidden button is a reading not offered for this picture, so its key does nothing.
            if (isReady() && !button->isHidden()) {
                pickButton(i);
                button->setFocus();
            }
        });
    }
}

void IconMakerDialog::connectCropFrame() {
    // moveCrop adds each drag offset to this snapshot, not to the crop as it is moved.
    connect(original_, &CropFrameView::frameGrabbed, this, [this] { cropAtGrab_ = crop_; });
    connect(original_, &CropFrameView::frameDragged, this, &IconMakerDialog::moveCrop);
    connect(original_, &CropFrameView::frameZoomed, this, &IconMakerDialog::zoomCrop);
}

void IconMakerDialog::openFile(const QString& path) {
    // Only one load runs at a time. The cancelled future is then skipped by takeLoadedFile.
    cancelLoading();
    status_->setText(tr("Loading…"));
    // Kept for the failure line, which names the file.
    loadingPath_ = path;
    // The path is converted on the GUI thread; the worker gets its own copy of the string.
    loader_.setFuture(QtConcurrent::run(
        [](QPromise<LoadedFile>& promise, const std::string& file) {
            LoadedFile loaded;
            loaded.source = PictureSource::load(file);
            // A thumbnail is made only for a picture that loaded and only if the load was not
            // cancelled in between. It is made here so the GUI thread is not held.
            if (*loaded.source && !promise.isCanceled()) {
                loaded.thumbnail = (*loaded.source)->thumbnail(QSize(kViewSide, kViewSide));
            }
            // A result is added even on failure, so takeLoadedFile always finds one unless the
            // load was cancelled.
            promise.addResult(std::move(loaded));
        },
        toStdString(path)));
}

void IconMakerDialog::cancelLoading() {
    // cancel() only sets the flag the worker checks between loading and thumbnailing;
    // waitForFinished blocks until the worker returns.
    loader_.cancel();
    loader_.waitForFinished();
}

void IconMakerDialog::done(int result) {
    // OK, Cancel and closing the window all come through here, so each of them waits for the
    // worker.
    cancelLoading();
    QDialog::done(result);
}

void IconMakerDialog::takeLoadedFile() {
    QFuture<LoadedFile> future = loader_.future();
    // Nothing is done for a cancelled load or one that left no result.
    if (future.isCanceled() || future.resultCount() == 0) {
        return;
    }
    // A copy, not takeResult(): taking would reset the future, and a later wait on it would never
    // end. The pictures inside are shared, not copied.
    LoadedFile loaded = future.result();
    if (!*loaded.source) {
        // One line: the file's name and why.
        status_->setText(Messages::pictureFailureLine(loaded.source->kind(),
                                                      QFileInfo(loadingPath_).fileName()));
    }
    // A failed source is passed on too, so takeLoaded can move the focus to Cancel.
    takeLoaded(std::move(*loaded.source), loaded.thumbnail);
}

void IconMakerDialog::openPicture(const QImage& picture) {
    // Runs on the GUI thread, with no worker, and goes through the same takeLoaded as a loaded
    // file.
    PictureSource source = PictureSource::fromImage(picture);
    const QImage thumbnail = source.thumbnail(QSize(kViewSide, kViewSide));
    takeLoaded(std::move(source), thumbnail);
}

void IconMakerDialog::takeLoaded(Result<PictureSource> source, const QImage& thumbnail) {
    if (source) {
        source_ = std::move(*source);
        // A new picture starts unturned, from the whole frame, with a gallery of its own and the
        // reading in it that keeps most of the picture.
        crop_ = {};
        quarterTurns_ = 0;
        mirrored_ = false;
        // Clearing this makes the next updateGallery rebuild the candidates for the new picture,
        // even under the same framing.
        galleryFraming_.reset();
        thumbnail_ = thumbnail;
        original_->setPicture(thumbnail);
        status_->setText(
            tr("%1 x %2 pixels").arg(source_->size().width()).arg(source_->size().height()));
        setControlsEnabled(true);
        // Fills candidates_, which the pick below needs.
        updateIcon();
        // With no candidates, the controls keep the settings they had.
        if (!candidates_.empty()) {
            pickCandidate(static_cast<int>(iconconversion::bestCandidate(candidates_)));
        }
        framing_->setFocus();
    } else {
        // source_ keeps any earlier picture. Cancel becomes the default and takes the focus.
        cancel_->setDefault(true);
        cancel_->setFocus();
    }
    // Emitted after success and after failure alike.
    emit loaded();
}

iconconversion::Options IconMakerDialog::options() const {
    iconconversion::Options o;
    o.framing = static_cast<Framing>(framing_->currentData().toInt());
    // With Automatic checked, the threshold stays unset, and that tells the engine to find its
    // own.
    if (!automatic_->isChecked()) {
        o.threshold = threshold_->value();
    }
    o.dither = static_cast<Dither>(dither_->currentData().toInt());
    o.invert = invert_->isChecked();
    o.reading = static_cast<Reading>(reading_->currentData().toInt());
    // The anchor is read even when disabled; sameFraming ignores it unless the framing is As is.
    o.anchor = static_cast<Anchor>(anchor_->currentData().toInt());
    o.crop = crop_;
    o.brightness = brightness_->value();
    o.contrast = contrast_->value();
    o.quarterTurns = quarterTurns_;
    o.mirrored = mirrored_;
    return o;
}

void IconMakerDialog::updateIcon() {
    if (!source_) {
        return;
    }
    const iconconversion::Options o = options();
    // The caption is settled before anything else is drawn.
    updateSliderMeaning(o);
    for (QWidget* photoOnly : std::initializer_list<QWidget*>{dither_, brightness_, contrast_}) {
        // Dither, brightness and contrast apply only to the photo reading, so they are disabled
        // for line art.
        photoOnly->setEnabled(o.reading == Reading::Photo);
    }
    const iconconversion::GreyLevels& levels = source_->levels(o);
    if (!o.threshold) {
        showingAutomatic_ = true;
        // The slider's slot shows the value, and the flag keeps it from turning off Automatic or
        // calling updateIcon again.
        threshold_->setValue(iconconversion::automaticThreshold(levels, o));
        showingAutomatic_ = false;
    }
    icon_ = iconconversion::toneIcon(levels, o);
    preview_->setPixmap(QPixmap::fromImage(IconMagnifier::magnify(icon_)));
    const bool steerable = o.framing == Framing::Fill;
    // Fit uses the whole picture, so an empty part is passed and no outline is drawn.
    original_->setShownPart(o.framing == Framing::Fit ? QRectF() : source_->usedPart(o), steerable);
    original_->setToolTip(
        steerable ? framing_->itemData(framing_->currentIndex(), Qt::ToolTipRole).toString()
                  : QString());
    original_->setAccessibleDescription(original_->toolTip());
    updateGallery(o);
    // Runs after updateGallery, because that may just have replaced the candidates it compares
    // against.
    updateGalleryPick();
}

void IconMakerDialog::updateSliderMeaning(const iconconversion::Options& o) {
    // Line art always means line weight, whatever dither is set. Floyd-Steinberg and Atkinson mean
    // tone; None and Ordered mean threshold.
    const SliderMeaning meaning =
        o.reading == Reading::LineArt ? SliderMeaning::LineWeight
        : o.dither == Dither::FloydSteinberg || o.dither == Dither::Atkinson
            ? SliderMeaning::Tone
            : SliderMeaning::Threshold;
    if (meaning == sliderMeaning_) {
        // The texts are rewritten only when the meaning changes, not on every redraw.
        return;
    }
    sliderMeaning_ = meaning;
    switch (meaning) {
    case SliderMeaning::Threshold:
        thresholdCaption_->setText(tr("&Threshold:"));
        threshold_->setAccessibleName(tr("Threshold"));
        thresholdValue_->setAccessibleName(tr("Threshold value"));
        automatic_->setAccessibleName(tr("Automatic threshold"));
        threshold_->setToolTip(QString());
        break;
    case SliderMeaning::Tone:
        // Error diffusion keeps the picture's mean grey whatever the threshold, so the slider
        // moves the grey itself.
        thresholdCaption_->setText(tr("T&one:"));
        threshold_->setAccessibleName(tr("Tone"));
        thresholdValue_->setAccessibleName(tr("Tone value"));
        automatic_->setAccessibleName(tr("Automatic tone"));
        threshold_->setToolTip(tr("Error diffusion keeps the picture's grey whatever a threshold: "
                                  "this moves the grey instead. 128 leaves the picture as it is, "
                                  "right darkens, left lightens."));
        break;
    case SliderMeaning::LineWeight:
        thresholdCaption_->setText(tr("Line &weight:"));
        threshold_->setAccessibleName(tr("Line weight"));
        thresholdValue_->setAccessibleName(tr("Line weight value"));
        automatic_->setAccessibleName(tr("Automatic line weight"));
        threshold_->setToolTip(tr("128 keeps the lines as read; right makes them bolder, left "
                                  "finer."));
        break;
    }
    // The description follows the tooltip, so it is empty for the plain threshold.
    threshold_->setAccessibleDescription(threshold_->toolTip());
    dither_->setToolTip(meaning == SliderMeaning::LineWeight
                            ? tr("Line art draws each line pixel by pixel: no dithering applies.")
                            : QString());
}

void IconMakerDialog::updateGallery(const iconconversion::Options& framing) {
    // Example: a brightness change keeps the same framing and returns here; a turn or a new crop
    // rebuilds the gallery.
    if (galleryFraming_ && sameFraming(*galleryFraming_, framing)) {
        return;
    }
    galleryFraming_ = framing;
    // The gallery icons are made with these options, so they show the current framing and
    // orientation.
    candidates_ = iconconversion::candidates(*source_, framing);
    std::vector<bool> offered(galleryButtons_.size(), false);
    for (const iconconversion::Candidate& candidate : candidates_) {
        const auto at = static_cast<std::size_t>(entryOf(candidate));
        offered[at] = true;
        // Only offered readings get a new icon.
        galleryButtons_[at]->setIcon(galleryPixmap(candidate.icon));
    }
    // A reading that would show nothing is not offered: its button goes, the others keep their
    // numbers.
    for (std::size_t i = 0; i < galleryButtons_.size(); ++i) {
        galleryButtons_[i]->setVisible(offered[i]);
    }
}

void IconMakerDialog::updateGalleryPick() {
    const int picked = pickedCandidate();
    if (picked >= 0) {
        // The candidate's gallery entry, not its index, picks the button, since hidden readings
        // leave gaps.
        gallery_->button(entryOf(candidates_[static_cast<std::size_t>(picked)]))->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked: it lets go only while it is not exclusive.
    gallery_->setExclusive(false);
    for (QToolButton* button : galleryButtons_) {
        button->setChecked(false);
    }
    gallery_->setExclusive(true);
}

int IconMakerDialog::pickedCandidate() const {
    if (!source_) {
        return -1;
    }
    const iconconversion::Options o = options();
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        // Candidates are tried in order and the first match is taken; -1 when there is no source
        // or no match.
        if (standsAt(o, candidates_[i].options)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void IconMakerDialog::pickCandidate(int index) {
    // An index out of range, or a missing source, leaves the controls as they are.
    if (!source_ || index < 0 || index >= static_cast<int>(candidates_.size())) {
        return;
    }
    const iconconversion::Options& picked = candidates_[static_cast<std::size_t>(index)].options;
    // One redraw for the whole pick, not one per control.
    const std::initializer_list<QWidget*> controls{reading_,   dither_,     invert_,
                                                   automatic_, brightness_, contrast_};
    for (QWidget* control : controls) {
        control->blockSignals(true);
    }
    reading_->setCurrentIndex(reading_->findData(static_cast<int>(picked.reading)));
    dither_->setCurrentIndex(dither_->findData(static_cast<int>(picked.dither)));
    invert_->setChecked(picked.invert);
    automatic_->setChecked(!picked.threshold.has_value());
    brightness_->setValue(picked.brightness);
    // The sliders' signals are blocked, so their labels are updated by hand.
    brightnessValue_->setNum(picked.brightness);
    contrast_->setValue(picked.contrast);
    contrastValue_->setNum(picked.contrast);
    for (QWidget* control : controls) {
        control->blockSignals(false);
    }
    if (picked.threshold) {
        showingAutomatic_ = true;
        // Set after unblocking, so the number label follows, while the flag stops the slot from
        // turning off Automatic or redrawing. An automatic candidate's threshold is written later
        // by updateIcon.
        threshold_->setValue(*picked.threshold);
        showingAutomatic_ = false;
    }
    updateIcon();
}

void IconMakerDialog::moveCrop(QPointF offset) {
    if (!source_) {
        return;
    }
    // The offset is in fractions of the picture, as the centre is. Example: a centre of (0.5, 0.5)
    // at the grab and a drag of (0.2, 0) ask for (0.7, 0.5).
    crop_.centre = cropAtGrab_.centre + offset;
    // Kept where the engine keeps it, inside the picture, so that a drag back starts at once.
    crop_.centre = source_->usedPart(options()).center();
    updateIcon();
}

void IconMakerDialog::zoomCrop(int steps) {
    if (!source_) {
        return;
    }
    const QSize size = source_->size();
    // The most zoom is the shorter side divided by kSmallestCrop, but never below 1. A picture
    // whose shorter side is ten times kSmallestCrop can zoom to 10.
    const double most = std::max(1.0, std::min(size.width(), size.height()) / kSmallestCrop);
    // Example: zoom 1 and two steps give 1.5625; one step back from 1 gives 0.8, which is clamped
    // to 1.
    crop_.zoom = std::clamp(crop_.zoom * std::pow(kZoomStep, steps), 1.0, most);
    // The centre is moved to wherever the engine puts the zoomed frame.
    crop_.centre = source_->usedPart(options()).center();
    updateIcon();
}

void IconMakerDialog::pickButton(int entry) {
    // If the entry's reading is not offered for this picture, nothing happens.
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        if (entryOf(candidates_[i]) == entry) {
            pickCandidate(static_cast<int>(i));
            return;
        }
    }
}

void IconMakerDialog::turn(int quarterTurns, bool flip) {
    if (!source_) {
        return;
    }
    // Turning after a flip turns the other way in the unflipped picture.
    quarterTurns_ = (quarterTurns_ + (mirrored_ ? 4 - quarterTurns : quarterTurns)) % 4;
    // An exclusive or: two flips cancel out.
    mirrored_ = mirrored_ != flip;
    // The crop frame stood on the picture as it was: it starts again from the whole.
    crop_ = {};
    // The thumbnail is turned from the unturned thumbnail_ each time, so turns never compound on
    // an image already turned.
    original_->setPicture(PictureSource::oriented(thumbnail_, options()));
    updateIcon();
}

void IconMakerDialog::setDrawOffered(bool offered) {
    openInDraw_->setVisible(offered);
}

UserDialogs::IconMaking IconMakerDialog::making() const {
    using Answer = UserDialogs::IconMaking::Answer;
    // An accepted dialog with no icon still counts as cancelled. "Open in Draw" also accepts, so
    // it yields Made.
    if (result() == QDialog::Accepted && !icon_.isNull()) {
        return {Answer::Made, icon_};
    }
    return {Answer::Cancelled, {}};
}
