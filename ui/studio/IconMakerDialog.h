#pragma once

#include "IconConversion.h"
#include "UserDialogs.h"

#include <QDialog>
#include <QFuture>
#include <QFutureWatcher>
#include <QImage>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

// Makes a 22 x 22 black-and-white icon of any picture: framing, threshold (chosen by Otsu's
// method unless set), dithering and invert, with the picture and the icon as the calculator
// shows it side by side, the icon redrawn on every change of a control. A file is decoded off
// the GUI thread, "Loading…" meanwhile; one that cannot be read says why in one line and
// leaves only Cancel. Closing the dialog cancels the load and waits for it: nothing of it
// outlives the dialog. "Use as it is" takes the picture unchanged.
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

    void buildWidgets();
    void connectWidgets();
    void cancelLoading();
    void takeLoadedFile();
    void takeLoaded(Result<iconconversion::PictureSource> source, const QImage& thumbnail);
    void setControlsEnabled(bool enabled);
    void updateIcon();
    void decline();

    std::optional<iconconversion::PictureSource> source_;
    QImage icon_;
    bool declined_ = false;
    bool showingAutomatic_ = false;
    QString loadingPath_;
    QFutureWatcher<LoadedFile> loader_;
    QComboBox* framing_;
    QCheckBox* automatic_;
    QSlider* threshold_;
    QLabel* thresholdValue_;
    QComboBox* dither_;
    QCheckBox* invert_;
    QLabel* original_;
    QLabel* preview_;
    QLabel* status_;
    QPushButton* ok_;
    QPushButton* asItIs_;
    QPushButton* cancel_;
};
