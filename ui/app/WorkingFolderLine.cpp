/*
 * Builds the line under the pages: a caption, the working folder's path with native separators,
 * and a button that passes the folder to the dialogs' showFolder. showPath elides the path in its
 * middle to the label's current width, and runs on construction, on every resize and on every font
 * change. The tooltip and the accessible description keep the whole path.
 */
#include "WorkingFolderLine.h"

#include "PlainText.h"
#include "UserDialogs.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

WorkingFolderLine::WorkingFolderLine(QWidget* parent, QString folder, UserDialogs& dialogs)
    : QWidget(parent), folder_(std::move(folder)) {
    setObjectName(QStringLiteral("workingFolderLine"));
    caption_ = new QLabel(tr("Files go to:"), this);
    caption_->setObjectName(QStringLiteral("workingFolderCaption"));
    path_ = new QLabel(this);
    path_->setObjectName(QStringLiteral("workingFolderPath"));
    path_->setTextFormat(Qt::PlainText);
    path_->setToolTip(plaintext::toolTip(QDir::toNativeSeparators(folder_)));
    path_->setAccessibleName(tr("Working folder"));
    path_->setAccessibleDescription(QDir::toNativeSeparators(folder_));
    // The path gives way to the caption and the button, never the other way round.
    path_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    openButton_ = new QPushButton(tr("Open folder"), this);
    openButton_->setObjectName(QStringLiteral("openFolderButton"));
    openButton_->setAccessibleName(tr("Open the working folder"));
    // No Alt key: every letter is some page's already.
    openButton_->setAutoDefault(false);
    auto* layout = new QHBoxLayout(this);
    // The margins follow the font: an average character 7 pixels wide gives 3 (integer division)
    // at the left, right and bottom, and none at the top.
    const int margin = fontMetrics().averageCharWidth() / 2;
    layout->setContentsMargins(margin, 0, margin, margin);
    layout->addWidget(caption_);
    layout->addWidget(path_, 1);
    layout->addWidget(openButton_);
    // The lambda keeps a reference to dialogs, so that object must outlive this line.
    connect(openButton_, &QPushButton::clicked, this,
            [this, &dialogs] { dialogs.showFolder(folder_); });
    showPath();
}

// The label's text as last elided, which may have an ellipsis in its middle, not the whole folder.
QString WorkingFolderLine::shownPath() const {
    return path_->text();
}

void WorkingFolderLine::showPath() {
    const QString whole = QDir::toNativeSeparators(folder_);
    // The label's width here is whatever it has at the time, which the layout sets from the line's
    // width.
    path_->setText(path_->fontMetrics().elidedText(whole, Qt::ElideMiddle, path_->width()));
}

void WorkingFolderLine::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    showPath();
}

void WorkingFolderLine::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A new font changes how wide the text is, so the cut has to be worked out again.
    if (event->type() == QEvent::FontChange) {
        showPath();
    }
}
