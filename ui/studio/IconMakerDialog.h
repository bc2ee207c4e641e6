#pragma once

#include "IconConversion.h"
#include "UserDialogs.h"

#include <QDialog>
#include <QFuture>
#include <QFutureWatcher>
#include <QImage>

#include <memory>
#include <optional>
#include <vector>

class CropFrameView;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLayout;
class QPushButton;
class QSlider;
class QToolButton;

// Makes a 22 x 22 black-and-white icon of any picture: a gallery of readings to start from
// (picked with a click or its number key; the one that keeps most of the picture is picked
// first, and a reading that would show nothing is not offered), then turning and flipping,
// framing, reading, brightness and contrast, threshold (chosen by Otsu's method unless set; a
// tone under error diffusion, a line weight for line art), dithering and invert, with the
// picture and the icon as the calculator shows it side by side, the icon redrawn on every change
// of a control. Fill's crop frame is shown on the picture and steered there; As is takes the
// top-left corner or the middle. A file is decoded off the GUI thread, "Loading…" meanwhile; one
// that cannot be read says why in one line and leaves only Cancel. Closing the dialog cancels
// the load and waits for it: nothing of it outlives the dialog. "Open in Draw" takes the icon as
// it is now on to the pixel editor.
class IconMakerDialog : public QDialog {
    Q_OBJECT
public:
    explicit IconMakerDialog(QWidget* parent);
    ~IconMakerDialog() override;

    void openFile(const QString& path);
    void openPicture(const QImage& picture);
    // The file's load under way, finished or cancelled; a null future before openFile.
    QFuture<void> loading() const { return QFuture<void>(loader_.future()); }

    // A picture is loaded and the controls work.
    bool isReady() const { return source_.has_value(); }
    // The icon as the controls make it now; null until a picture is loaded.
    QImage icon() const { return icon_; }
    iconconversion::Options options() const;
    // What the user chose, once the dialog is closed.
    UserDialogs::IconMaking making() const;
    // Whether "Open in Draw" closed the dialog: the icon is to go on to the pixel editor.
    bool opensInDraw() const { return opensInDraw_; }
    // Shows "Open in Draw" (the default) or not, as when the dialog is opened from the editor.
    void setDrawOffered(bool offered);

    // The gallery's readings for the current framing, in the order of their number keys; a
    // reading that would show nothing is left out, and its button hidden.
    const std::vector<iconconversion::Candidate>& candidates() const { return candidates_; }
    // The candidate the controls stand at (its reading, dithering and invert; the threshold may
    // have been tuned since), or -1.
    int pickedCandidate() const;
    // Sets the controls to candidate index's reading, as a click on it does.
    void pickCandidate(int index);

public slots:
    // Cancels a load under way first.
    void done(int result) override;

signals:
    // The file is loaded, or could not be: the status line says which.
    void loaded();

private:
    // What the load hands back to the GUI thread.
    struct LoadedFile {
        std::optional<Result<iconconversion::PictureSource>> source;
        QImage thumbnail;
    };

    // What the threshold slider means under the current reading and dithering.
    enum class SliderMeaning { Threshold, Tone, LineWeight };

    void buildWidgets();
    void buildViews();
    void buildGallery();
    void buildControls();
    void buildButtons();
    void layOut();
    void connectWidgets();
    void connectGallery();
    void connectCropFrame();
    void cancelLoading();
    void takeLoadedFile();
    void takeLoaded(Result<iconconversion::PictureSource> source, const QImage& thumbnail);
    void setControlsEnabled(bool enabled);
    void updateIcon();
    void updateGallery(const iconconversion::Options& framing);
    void updateGalleryPick();
    void updateSliderMeaning(const iconconversion::Options& o);
    void moveCrop(QPointF offset);
    void zoomCrop(int steps);
    // Turns the picture by quarter turns clockwise, or flips it, and shows it so.
    void turn(int quarterTurns, bool flip);
    void pickButton(int entry);

    std::optional<iconconversion::PictureSource> source_;
    QImage icon_;
    bool opensInDraw_ = false;
    // The picture as loaded, and how it is turned: the view shows it turned.
    QImage thumbnail_;
    int quarterTurns_ = 0;
    bool mirrored_ = false;
    bool showingAutomatic_ = false;
    QString loadingPath_;
    // Fill's crop as the user steers it, and where it stood when the frame was grabbed.
    iconconversion::Crop crop_;
    iconconversion::Crop cropAtGrab_;
    // The framing the gallery was made for: its candidates are remade only when it changes.
    std::optional<iconconversion::Options> galleryFraming_;
    std::vector<iconconversion::Candidate> candidates_;
    SliderMeaning sliderMeaning_ = SliderMeaning::Threshold;
    QFutureWatcher<LoadedFile> loader_;
    QComboBox* framing_;
    QComboBox* anchor_;
    QComboBox* reading_;
    QToolButton* rotateLeft_;
    QToolButton* rotateRight_;
    QToolButton* flipHorizontal_;
    QToolButton* flipVertical_;
    QSlider* brightness_;
    QLabel* brightnessValue_;
    QSlider* contrast_;
    QLabel* contrastValue_;
    QLabel* thresholdCaption_;
    QCheckBox* automatic_;
    QSlider* threshold_;
    QLabel* thresholdValue_;
    QComboBox* dither_;
    QCheckBox* invert_;
    CropFrameView* original_;
    QButtonGroup* gallery_;
    std::vector<QToolButton*> galleryButtons_;
    QLabel* preview_;
    QLabel* status_;
    QDialogButtonBox* buttons_;
    QPushButton* ok_;
    QPushButton* openInDraw_;
    QPushButton* cancel_;
};
