/*
 * Lets the user list the calculator's variables of the "other" type and receive one of them into
 * folder_ as a new file. list() and receive() each give run() a job to run on the link and a
 * callback for when it ends. run() owns the single LinkTransfer in transfer_, and setBusy() locks
 * the controls until that callback clears transfer_ and unlocks them. offered_ holds the listed
 * variables in the same order as the tree's rows, so a row index picks its variable. answering_ is
 * replaced on each run and carries the family the calculator answered with from the link job to
 * failed().
 */
#include "ReceiveDialog.h"

#include "CableChooser.h"
#include "CalcFileLayout.h"
#include "IconFileReader.h"
#include "LinkFailureView.h"
#include "LinkTransfer.h"
#include "QtStrings.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

// Receive starts disabled. Only a listing that finds at least one variable enables it and makes it
// the default button in place of List.
ReceiveDialog::ReceiveDialog(const QString& folder, QWidget* parent)
    : QDialog(parent), folder_(folder), variables_(new QTreeWidget(this)),
      progress_(new QProgressBar(this)), status_(new QLabel(this)),
      failure_(new LinkFailureView(this)), list_(new QPushButton(tr("&List variables"), this)),
      receive_(new QPushButton(tr("R&eceive"), this)),
      cancel_(new QPushButton(tr("Cancel"), this)) {
    setWindowTitle(tr("Receive from calculator"));
    setObjectName(QStringLiteral("ReceiveDialog"));
    variables_->setObjectName(QStringLiteral("variables"));
    variables_->setAccessibleName(tr("Variables of type other"));
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setAccessibleName(tr("Progress"));
    status_->setObjectName(QStringLiteral("status"));
    status_->setAccessibleName(tr("Status"));
    list_->setObjectName(QStringLiteral("list"));
    list_->setAccessibleName(tr("List variables"));
    receive_->setObjectName(QStringLiteral("receive"));
    receive_->setAccessibleName(tr("Receive"));
    cancel_->setObjectName(QStringLiteral("cancel"));
    cancel_->setAccessibleName(tr("Cancel"));

    variables_->setColumnCount(3);
    variables_->setHeaderLabels({tr("Folder"), tr("Name"), tr("Size")});
    variables_->setRootIsDecorated(false);
    variables_->setUniformRowHeights(true);
    variables_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Room for a few variables, from the font.
    variables_->setMinimumHeight(fontMetrics().lineSpacing() * 8);
    variables_->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    progress_->setRange(0, 1);
    progress_->setValue(0);
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);
    status_->setText(tr("The calculator must be on and at its home screen."));

    auto* form = new QFormLayout;
    chooser_ = new CableChooser(this, form, true);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(list_, QDialogButtonBox::ActionRole);
    buttons->addButton(receive_, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel_, QDialogButtonBox::RejectRole);
    list_->setDefault(true);
    receive_->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(variables_);
    layout->addWidget(progress_);
    layout->addWidget(status_);
    layout->addWidget(failure_);
    layout->addWidget(buttons);

    connect(list_, &QPushButton::clicked, this, &ReceiveDialog::list);
    connect(receive_, &QPushButton::clicked, this, &ReceiveDialog::receive);
    // Cancel goes to the overridden reject(), so while a transfer runs it cancels the transfer
    // instead of closing the dialog.
    connect(cancel_, &QPushButton::clicked, this, &ReceiveDialog::reject);
    // A double-click reuses receive(), which acts on the current item; the clicked item passed by
    // the signal is dropped because receive() takes no arguments.
    connect(variables_, &QTreeWidget::itemDoubleClicked, this, &ReceiveDialog::receive);
}

ReceiveDialog::~ReceiveDialog() = default;

QString ReceiveDialog::freePath(const QString& folder, const QString& name,
                                const QString& extension) {
    const QDir dir(folder);
    QString path = dir.filePath(name + extension);
    // QFileInfo::exists reports false for a dangling symbolic link, so isSymLink is tested as well
    // and a name held only by such a link also counts as taken. With NAME.EXT and NAME-2.EXT
    // taken, the loop returns NAME-3.EXT.
    for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n) {
        // The extension is appended as given, so it has to carry its own separator.
        path = dir.filePath(QStringLiteral("%1-%2%3").arg(name).arg(n).arg(extension));
    }
    return path;
}

std::vector<RemoteVariable> ReceiveDialog::offered(const std::vector<RemoteVariable>& listed) {
    std::vector<RemoteVariable> others;
    std::copy_if(listed.begin(), listed.end(), std::back_inserter(others),
                 [](const RemoteVariable& v) { return v.type == calcfile::kOtherTypeId; });
    // The variable the wizard writes comes first; a database has no other mark the list shows.
    std::stable_sort(others.begin(), others.end(),
                     [](const RemoteVariable& a, const RemoteVariable& b) {
                         // Variables named calcfile::kVariableName sort before all others, and the
                         // rest compare by folder, then name. Example: (main, b), (x, that name),
                         // (main, a) come out as (x, that name), (main, a), (main, b). stable_sort
                         // keeps duplicates of folder and name in listing order.
                         const bool aOurs = a.name == calcfile::kVariableName;
                         const bool bOurs = b.name == calcfile::kVariableName;
                         if (aOurs != bOurs) {
                             return aOurs;
                         }
                         return std::tie(a.folder, a.name) < std::tie(b.folder, b.name);
                     });
    return others;
}

// Called with true before a transfer and false after one. Receive comes back only if a row is
// selected. Cancel reads Close when nothing runs, since reject() then closes the dialog.
void ReceiveDialog::setBusy(bool busy) {
    chooser_->setEnabled(!busy);
    list_->setEnabled(!busy);
    receive_->setEnabled(!busy && variables_->currentItem() != nullptr);
    variables_->setEnabled(!busy);
    cancel_->setText(busy ? tr("Cancel") : tr("Close"));
    if (busy) {
        progress_->setRange(0, 0); // busy until the calculator answers
        status_->setText(tr("Waiting for the calculator…"));
        cancel_->setFocus();
    } else {
        // Range 0..1 ends the busy animation; the value is left for the caller to set.
        progress_->setRange(0, 1);
    }
}

void ReceiveDialog::run(Job job, std::function<void(const Status&)> done) {
    // Only one transfer runs at a time. A request made while transfer_ is set is dropped, and its
    // done callback is never called.
    if (transfer_) {
        return;
    }
    // The cable is read from the chooser here, on the dialog's thread, so later changes in the
    // chooser do not reach this transfer.
    const LinkTransfer::Cable cable{chooser_->kind(), chooser_->port(), chooser_->model()};
    chooser_->remember();
    setBusy(true);
    failure_->setDetails({});
    // Each run gets a fresh optional, shared with the job by pointer. The job fills it without
    // touching the dialog, and failed() reads this run's family, not an earlier one's.
    answering_ = std::make_shared<std::optional<TargetModel>>();
    transfer_ = std::make_unique<LinkTransfer>(
        this, cable, LinkTransfer::Check(),
        [job = std::move(job), answering = answering_](CalculatorLink& link) {
            Status status = job(link);
            *answering = link.answeringFamily();
            return status;
        },
        [this](std::size_t doneBytes, std::size_t total) { onProgress(doneBytes, total); },
        [this, done = std::move(done)](const Status& status) {
            // transfer_ is cleared before setBusy and done. This lets setBusy re-enable the
            // controls, makes the guards in run(), receive() and onProgress() see no transfer, and
            // lets done start another one.
            transfer_.reset();
            setBusy(false);
            done(status);
        });
}

void ReceiveDialog::list() {
    // found is shared by the job and the callback: the job fills it on the link's side, and the
    // callback copies it into offered_ afterwards.
    auto found = std::make_shared<std::vector<RemoteVariable>>();
    run(
        [found](CalculatorLink& link) -> Status {
            Result<std::vector<RemoteVariable>> listed = link.list();
            if (!listed) {
                return listed.failure();
            }
            *found = offered(*listed);
            return {};
        },
        [this, found](const Status& status) {
            // The tree is cleared and refilled from found even after a failure; in that case found
            // is still empty and no rows remain.
            variables_->clear();
            offered_ = *found;
            const QLocale locale;
            for (const RemoteVariable& v : offered_) {
                // Column 2 holds the size, formatted by the user's locale and right-aligned.
                // Example: 12345 reads "12,345" in an English locale.
                auto* item = new QTreeWidgetItem(
                    variables_, {toQString(v.folder), toQString(v.name),
                                 locale.toString(static_cast<qulonglong>(v.size))});
                item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
            }
            QString message;
            if (!status.ok()) {
                message = failed(tr("Not listed: %1"), status, QString());
            } else if (offered_.empty()) {
                message = tr("The calculator holds no variable of type \"other\".");
            } else {
                // Selecting the first row, which is the kVariableName entry when one was listed,
                // lets Enter or Receive act at once.
                variables_->setCurrentItem(variables_->topLevelItem(0));
                message = tr("Choose the database to receive.");
                receive_->setEnabled(true);
                receive_->setDefault(true);
                variables_->setFocus();
            }
            progress_->setValue(0);
            status_->setText(message);
            emit listed(status.ok(), message);
        });
}

void ReceiveDialog::receive() {
    // Rows were added in offered_'s order, so the row index also indexes offered_. With no
    // selection the index is -1 and the method stops, as it also does while a transfer runs.
    const int row = variables_->indexOfTopLevelItem(variables_->currentItem());
    if (row < 0 || static_cast<std::size_t>(row) >= offered_.size() || transfer_) {
        return;
    }
    const RemoteVariable chosen = offered_[static_cast<std::size_t>(row)];
    // The file takes the variable's name and the extension of the chosen model's target, and is
    // made unique in folder_ before the job starts.
    const QString path = freePath(folder_, toQString(chosen.name),
                                  toQString(traitsOf(targetModelOf(chooser_->model())).extension));
    run(
        [chosen, file = toStdString(path)](CalculatorLink& link) {
            // Checked by the reader every database file goes through, before it is written;
            // never over a file that took the name meanwhile.
            return link.receive(chosen.folder, chosen.name, file, fileio::Existing::Keep,
                                &IconFileReader::checkDatabase);
        },
        [this, path, chosen](const Status& status) {
            if (status.ok()) {
                // receivedPath_ is set before accept(), so a caller that reads receivedPath() once
                // exec() returns finds it.
                receivedPath_ = path;
                status_->setText(tr("Received as %1.").arg(QFileInfo(path).fileName()));
                emit received(true, status_->text());
                accept();
                return;
            }
            // The failure sentence names the variable as folder\name.
            const QString message =
                failed(tr("Not received: %1"), status,
                       toQString(chosen.folder) + QLatin1Char('\\') + toQString(chosen.name));
            progress_->setValue(0);
            status_->setText(message);
            emit received(false, message);
        });
}

QString ReceiveDialog::failed(const QString& prefix, const Status& status,
                              const QString& variable) {
    // answering_ is set here, since failed() is reached only from the callbacks that run()
    // installs.
    const QString sentence =
        LinkFailureView::sentence(status, {variable, chooser_->model(), *answering_});
    const QString details = toQString(status.error());
    // The library's own message goes under Details only when it adds something; when it equals the
    // sentence, Details is cleared.
    failure_->setDetails(details == sentence ? QString() : details);
    return prefix.arg(sentence);
}

void ReceiveDialog::onProgress(qulonglong done, qulonglong total) {
    // A zero total would divide by zero. Reports that arrive after the transfer has ended are
    // ignored, so they cannot move the finished bar.
    if (total == 0 || !transfer_) {
        return;
    }
    // The first counted report switches the bar from its busy range to 0..1000 and changes the
    // status text, once.
    if (progress_->maximum() != 1000) {
        progress_->setRange(0, 1000);
        status_->setText(tr("Receiving…"));
    }
    // The product is taken in qulonglong before dividing. Example: 512 of 2048 bytes gives
    // 512*1000/2048 = 250.
    progress_->setValue(static_cast<int>(done * 1000 / total));
}

void ReceiveDialog::reject() {
    // The dialog stays open. The run() callback later calls setBusy(false), after which the button
    // reads Close and a second press closes the dialog.
    if (transfer_) {
        status_->setText(tr("Cancelling…"));
        transfer_->cancel();
        return; // the job's end follows once the link has stopped
    }
    QDialog::reject();
}
