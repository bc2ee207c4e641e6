#include "IconMakerDialog.h"

#include "IconBitmap.h"
#include "IconMagnifier.h"
#include "Messages.h"
#include "QtStrings.h"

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
#include <QSlider>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <utility>

using iconconversion::Dither;
using iconconversion::Framing;
using iconconversion::PictureSource;

namespace {

constexpr int kViewSide = kIconSide * IconMagnifier::kScale;

// The picture as the user gave it, centred on white: transparent parts are background.
QPixmap onWhite(const QImage& thumbnail) {
    QImage view(kViewSide, kViewSide, QImage::Format_RGB32);
    view.fill(Qt::white);
    QPainter painter(&view);
    painter.drawImage((kViewSide - thumbnail.width()) / 2, (kViewSide - thumbnail.height()) / 2,
                      thumbnail);
    painter.end();
    return QPixmap::fromImage(view);
}

} // namespace

IconMakerDialog::IconMakerDialog(QWidget* parent) : QDialog(parent) {
    buildWidgets();
    connectWidgets();
}

IconMakerDialog::~IconMakerDialog() {
    cancelLoading();
}

void IconMakerDialog::buildWidgets() {
    setObjectName(QStringLiteral("IconMakerDialog"));
    setWindowTitle(tr("Make an icon of a picture"));

    original_ = new QLabel(this);
    original_->setObjectName(QStringLiteral("originalView"));
    original_->setAccessibleName(tr("Picture"));
    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("iconPreview"));
    preview_->setAccessibleName(tr("Icon as the calculator shows it"));
    for (QLabel* view : {original_, preview_}) {
        // The icon's cells are the magnification; the picture beside it takes the same room.
        view->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        view->setFixedSize(kViewSide + 2 * view->frameWidth(), kViewSide + 2 * view->frameWidth());
        view->setAlignment(Qt::AlignCenter);
    }
    preview_->setPixmap(QPixmap::fromImage(IconMagnifier::magnify({})));

    framing_ = new QComboBox(this);
    framing_->setObjectName(QStringLiteral("framingBox"));
    framing_->setAccessibleName(tr("Framing"));
    framing_->addItem(tr("Fit: the whole picture"), static_cast<int>(Framing::Fit));
    framing_->addItem(tr("Fill: cover, crop the overflow"), static_cast<int>(Framing::Fill));
    framing_->addItem(tr("As is: the top-left 22 x 22"), static_cast<int>(Framing::AsIs));

    automatic_ = new QCheckBox(tr("&Automatic"), this);
    automatic_->setObjectName(QStringLiteral("automaticBox"));
    automatic_->setAccessibleName(tr("Automatic threshold"));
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
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QDialogButtonBox::Ok);
    ok_->setObjectName(QStringLiteral("okButton"));
    ok_->setAccessibleName(tr("OK"));
    asItIs_ = buttons->addButton(tr("&Use as it is"), QDialogButtonBox::ActionRole);
    asItIs_->setObjectName(QStringLiteral("asItIsButton"));
    asItIs_->setAccessibleName(tr("Use the picture as it is"));
    asItIs_->setToolTip(
        tr("Only the pure black pixels of the top-left 22 x 22 reach the calculator."));
    cancel_ = buttons->addButton(QDialogButtonBox::Cancel);
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    cancel_->setAccessibleName(tr("Cancel"));
    ok_->setDefault(true);

    auto* thresholdRow = new QHBoxLayout;
    thresholdRow->addWidget(threshold_, 1);
    thresholdRow->addWidget(thresholdValue_);
    thresholdRow->addWidget(automatic_);
    auto* controls = new QFormLayout;
    auto addRow = [&](const QString& caption, QWidget* buddy, QLayout* row) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(buddy);
        if (row != nullptr) {
            controls->addRow(label, row);
        } else {
            controls->addRow(label, buddy);
        }
    };
    addRow(tr("&Framing:"), framing_, nullptr);
    addRow(tr("&Threshold:"), threshold_, thresholdRow);
    addRow(tr("&Dithering:"), dither_, nullptr);
    controls->addRow(QString(), invert_);

    auto* views = new QHBoxLayout;
    auto column = [&](const QString& caption, QLabel* view) {
        auto* box = new QVBoxLayout;
        auto* title = new QLabel(caption, this);
        box->addWidget(title);
        box->addWidget(view);
        views->addLayout(box);
    };
    column(tr("Picture"), original_);
    column(tr("Icon, as the calculator shows it"), preview_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(views);
    layout->addLayout(controls);
    layout->addWidget(status_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setControlsEnabled(false);
}

void IconMakerDialog::setControlsEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{framing_, threshold_, automatic_, dither_,
                                                      invert_, ok_, asItIs_}) {
        w->setEnabled(enabled);
    }
}

void IconMakerDialog::connectWidgets() {
    connect(&loader_, &QFutureWatcher<LoadedFile>::finished, this,
            &IconMakerDialog::takeLoadedFile);
    connect(framing_, &QComboBox::currentIndexChanged, this, &IconMakerDialog::updateIcon);
    connect(dither_, &QComboBox::currentIndexChanged, this, &IconMakerDialog::updateIcon);
    connect(invert_, &QCheckBox::toggled, this, &IconMakerDialog::updateIcon);
    connect(automatic_, &QCheckBox::toggled, this, &IconMakerDialog::updateIcon);
    connect(threshold_, &QSlider::valueChanged, this, [this](int value) {
        thresholdValue_->setNum(value);
        if (!showingAutomatic_) {
            // Setting a threshold by hand is leaving the automatic one.
            automatic_->blockSignals(true);
            automatic_->setChecked(false);
            automatic_->blockSignals(false);
            updateIcon();
        }
    });
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(asItIs_, &QPushButton::clicked, this, &IconMakerDialog::decline);
}

void IconMakerDialog::openFile(const QString& path) {
    cancelLoading();
    status_->setText(tr("Loading…"));
    loadingPath_ = path;
    loader_.setFuture(QtConcurrent::run(
        [](QPromise<LoadedFile>& promise, const std::string& file) {
            LoadedFile loaded;
            loaded.source = PictureSource::load(file);
            if (*loaded.source && !promise.isCanceled()) {
                loaded.thumbnail = (*loaded.source)->thumbnail(QSize(kViewSide, kViewSide));
            }
            promise.addResult(std::move(loaded));
        },
        toStdString(path)));
}

void IconMakerDialog::cancelLoading() {
    loader_.cancel();
    loader_.waitForFinished();
}

void IconMakerDialog::done(int result) {
    cancelLoading();
    QDialog::done(result);
}

void IconMakerDialog::takeLoadedFile() {
    QFuture<LoadedFile> future = loader_.future();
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
    takeLoaded(std::move(*loaded.source), loaded.thumbnail);
}

void IconMakerDialog::openPicture(const QImage& picture) {
    PictureSource source = PictureSource::fromImage(picture);
    const QImage thumbnail = source.thumbnail(QSize(kViewSide, kViewSide));
    takeLoaded(std::move(source), thumbnail);
}

void IconMakerDialog::takeLoaded(Result<PictureSource> source, const QImage& thumbnail) {
    if (source) {
        source_ = std::move(*source);
        original_->setPixmap(onWhite(thumbnail));
        status_->setText(
            tr("%1 x %2 pixels").arg(source_->size().width()).arg(source_->size().height()));
        setControlsEnabled(true);
        updateIcon();
        framing_->setFocus();
    } else {
        cancel_->setDefault(true);
        cancel_->setFocus();
    }
    emit loaded();
}

iconconversion::Options IconMakerDialog::options() const {
    iconconversion::Options o;
    o.framing = static_cast<Framing>(framing_->currentData().toInt());
    if (!automatic_->isChecked()) {
        o.threshold = threshold_->value();
    }
    o.dither = static_cast<Dither>(dither_->currentData().toInt());
    o.invert = invert_->isChecked();
    return o;
}

void IconMakerDialog::updateIcon() {
    if (!source_) {
        return;
    }
    const iconconversion::Options o = options();
    const iconconversion::GreyLevels& levels = source_->levels(o);
    if (!o.threshold) {
        showingAutomatic_ = true;
        threshold_->setValue(iconconversion::automaticThreshold(levels, o));
        showingAutomatic_ = false;
    }
    icon_ = iconconversion::toneIcon(levels, o);
    preview_->setPixmap(QPixmap::fromImage(IconMagnifier::magnify(icon_)));
}

void IconMakerDialog::decline() {
    declined_ = true;
    reject();
}

UserDialogs::IconMaking IconMakerDialog::making() const {
    using Answer = UserDialogs::IconMaking::Answer;
    if (declined_) {
        return {Answer::Declined, {}};
    }
    if (result() == QDialog::Accepted && !icon_.isNull()) {
        return {Answer::Made, icon_};
    }
    return {Answer::Cancelled, {}};
}
