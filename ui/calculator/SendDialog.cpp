/*
 * Sends one calculator file over the cable the user chooses. start() builds a LinkTransfer from
 * three functions. The first is a check that reads the file's model and refuses a family other
 * than the chosen calculator's. The second is the job that sends the file and records the family
 * the calculator answered with. The third is onDone(), which turns the outcome into the status
 * line and restores the controls. onProgress() moves the bar as bytes go out, reject() cancels
 * rather than closes while transfer_ is set, and the dialog stays open after each attempt so the
 * user can try again.
 */
#include "SendDialog.h"

#include "CableChooser.h"
#include "CableKind.h"
#include "CalculatorLink.h"
#include "LinkFailureView.h"
#include "LinkTransfer.h"
#include "QtStrings.h"
#include "UserSettings.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

SendDialog::SendDialog(const QString& filePath, QWidget* parent)
    : QDialog(parent), filePath_(filePath), progress_(new QProgressBar(this)),
      status_(new QLabel(this)), failure_(new LinkFailureView(this)),
      send_(new QPushButton(tr("Send"), this)), cancel_(new QPushButton(tr("Cancel"), this)) {
    setWindowTitle(tr("Send to calculator"));
    setObjectName(QStringLiteral("SendDialog"));
    progress_->setObjectName(QStringLiteral("progress"));
    status_->setObjectName(QStringLiteral("status"));
    send_->setObjectName(QStringLiteral("send"));
    cancel_->setObjectName(QStringLiteral("cancel"));

    progress_->setAccessibleName(tr("Progress"));
    status_->setAccessibleName(tr("Status"));
    send_->setAccessibleName(tr("Send"));
    cancel_->setAccessibleName(tr("Cancel"));
    progress_->setRange(0, 1);
    progress_->setValue(0);
    // The whole message shows, however long the link's error: wrapped, selectable, and the
    // dialog grows to it and can be resized.
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status_->setMinimumWidth(status_->fontMetrics().averageCharWidth() * 45);
    setSizeGripEnabled(true);
    status_->setText(tr("The calculator must be on and at its home screen."));

    auto* form = new QFormLayout;
    // The file name is shown as plain text, so any markup characters in it appear literally.
    auto* fileName = new QLabel(QFileInfo(filePath).fileName(), this);
    fileName->setObjectName(QStringLiteral("fileName"));
    fileName->setTextFormat(Qt::PlainText);
    form->addRow(tr("File:"), fileName);
    // With no calculator remembered, the one the file is for.
    const Result<CalculatorModel> fileModel = CalculatorLink::modelOfFile(toStdString(filePath));
    // When the file's model cannot be read, Ti89 is passed as the fallback model.
    chooser_ = new CableChooser(this, form, true, fileModel ? *fileModel : CalculatorModel::Ti89);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(send_, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel_, QDialogButtonBox::RejectRole);
    send_->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(progress_);
    layout->addWidget(status_);
    layout->addWidget(failure_);
    layout->addWidget(buttons);

    // The box's own accept/reject would close the dialog; the buttons do their own thing.
    connect(send_, &QPushButton::clicked, this, &SendDialog::start);
    connect(cancel_, &QPushButton::clicked, this, &SendDialog::reject);
}

SendDialog::~SendDialog() = default;

// family() maps Ti89 to one phrase and every other model to the phrase shared by the other two,
// while one() names each model. A value outside the switch gives an empty name.
QString SendDialog::mismatch(CalculatorModel file, CalculatorModel calculator) {
    const auto family = [](CalculatorModel model) {
        return model == CalculatorModel::Ti89 ? tr("the TI-89")
                                              : tr("the TI-92 Plus and Voyage 200");
    };
    const auto one = [](CalculatorModel model) {
        switch (model) {
        case CalculatorModel::Ti89:
            return tr("a TI-89");
        case CalculatorModel::Ti92Plus:
            return tr("a TI-92 Plus");
        case CalculatorModel::V200:
            return tr("a Voyage 200");
        }
        return QString();
    };
    return tr("the file is for %1, and the calculator is %2: create the database for it "
              "first.")
        .arg(family(file), one(calculator));
}

void SendDialog::start() {
    // A second press while a transfer is set does nothing.
    if (transfer_) {
        return;
    }
    // The cable is taken from the chooser once, here, and the chooser is disabled until onDone().
    const LinkTransfer::Cable cable{chooser_->kind(), chooser_->port(), chooser_->model()};
    chooser_->remember();
    chooser_->setEnabled(false);
    send_->setEnabled(false);
    cancel_->setText(tr("Cancel"));
    progress_->setRange(0, 0); // busy until the calculator answers
    status_->setText(tr("Waiting for the calculator…"));
    failure_->setDetails({});

    const std::string path = toStdString(filePath_);
    // What the calculator said it is, for the sentence of a refusal.
    auto answering = std::make_shared<std::optional<TargetModel>>();
    transfer_ = std::make_unique<LinkTransfer>(
        this, cable,
        [path, calculator = cable.model]() -> Status {
            const Result<CalculatorModel> model = CalculatorLink::modelOfFiles({path});
            if (!model) {
                // A failure to read the file's model is returned as it is, and nothing is sent.
                return model.failure();
            }
            if (targetModelOf(*model) != targetModelOf(calculator)) {
                return failure(toStdString(mismatch(*model, calculator)));
            }
            return {};
        },
        [path, answering](CalculatorLink& link) {
            // The family is read after sending, whether or not sending succeeded, so a refusal can
            // say what the calculator answered.
            Status sent = link.sendFiles({path});
            *answering = link.answeringFamily();
            return sent;
        },
        [this](std::size_t done, std::size_t total) { onProgress(done, total); },
        [this, answering](const Status& status) { onDone(status, *answering); });
    cancel_->setFocus();
}

void SendDialog::onProgress(qulonglong done, qulonglong total) {
    // A zero total would divide by zero. Example: 300 of 1200 bytes moves the bar to 250 of 1000.
    if (total == 0) {
        return;
    }
    if (progress_->maximum() != 1000) {
        progress_->setRange(0, 1000);
        status_->setText(tr("Sending…"));
    }
    progress_->setValue(static_cast<int>(done * 1000 / total));
}

void SendDialog::onDone(const Status& status, std::optional<TargetModel> answering) {
    const bool sent = status.ok();
    // The chooser has stayed disabled since start(), so this is still the model that the transfer
    // used.
    const CalculatorModel chosen = chooser_->model();
    // transfer_ is cleared first, so a later press of Cancel closes the dialog instead of
    // cancelling.
    transfer_.reset();
    progress_->setRange(0, 1);
    // On success the bar is left full at 1 of 1.
    progress_->setValue(sent ? 1 : 0);
    const QString sentence =
        sent ? QString()
             : LinkFailureView::sentence(status,
                                         {QFileInfo(filePath_).fileName(), chosen, answering});
    const QString message =
        sent ? tr("The calculator has received %1.").arg(QFileInfo(filePath_).fileName())
             : tr("Not sent: %1").arg(sentence);
    status_->setText(message);
    // The library's own words, when the sentence is not already them.
    const QString details = toQString(status.error());
    failure_->setDetails(details == sentence ? QString() : details);
    // The dialog only grows: when the wrapped message and details need more height at the current
    // width, the height is raised, and it is never shrunk.
    if (const int needed = layout()->totalHeightForWidth(width()); needed > height()) {
        resize(width(), needed);
    }
    chooser_->setEnabled(true);
    send_->setEnabled(true);
    // Send is re-enabled, labelled by whether the last attempt succeeded.
    send_->setText(sent ? tr("Send again") : tr("Try again"));
    cancel_->setText(tr("Close"));
    emit finished(sent, message);
}

void SendDialog::reject() {
    if (transfer_) {
        status_->setText(tr("Cancelling…"));
        transfer_->cancel();
        // Nothing more is done here; onDone() restores the controls.
        return; // onDone follows once the link has stopped
    }
    QDialog::reject();
}
