#pragma once

#include "CalculatorLink.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CableChooser;
class LinkFailureView;
class LinkTransfer;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

// "Receive from calculator…": the cable, port and calculator (remembered, shared with the Send
// dialog), the calculator's variables of type "other" ("ksicons" first and chosen), and the
// chosen one received into the working folder under a name no file has yet. Listing and
// receiving run on a thread of their own, with a progress bar and Cancel; once the file is
// written the dialog closes and receivedPath() names it.
class ReceiveDialog : public QDialog {
    Q_OBJECT

public:
    explicit ReceiveDialog(const QString& folder, QWidget* parent = nullptr);
    // Cancels a transfer under way and waits for it to stop.
    ~ReceiveDialog() override;

    QString receivedPath() const { return receivedPath_; }

    // The first of NAME.EXT, NAME-2.EXT, NAME-3.EXT... that is no file in folder.
    static QString freePath(const QString& folder, const QString& name, const QString& extension);
    // The variables a database can be, in the order they are offered.
    static std::vector<RemoteVariable> offered(const std::vector<RemoteVariable>& listed);

    // Escape, the close button and Cancel stop a transfer under way, and the dialog stays to
    // say so; with nothing under way they close it.
    void reject() override;

signals:
    // After each listing and each receiving; message is the line the dialog shows.
    void listed(bool ok, const QString& message);
    void received(bool ok, const QString& message);

private:
    using Job = std::function<Status(CalculatorLink&)>;
    // Runs job on a link of the chosen cable once the calculator is ready; done follows on the
    // dialog's thread.
    void run(Job job, std::function<void(const Status&)> done);
    void list();
    void receive();
    void onProgress(qulonglong done, qulonglong total);
    void setBusy(bool busy);
    // The line for a failed listing or receiving, after prefix ("Not listed: %1"); the
    // library's words go under Details.
    QString failed(const QString& prefix, const Status& status, const QString& variable);

    QString folder_;
    QString receivedPath_;
    CableChooser* chooser_;
    QTreeWidget* variables_;
    QProgressBar* progress_;
    QLabel* status_;
    LinkFailureView* failure_;
    QPushButton* list_;
    QPushButton* receive_;
    QPushButton* cancel_;
    std::vector<RemoteVariable> offered_;
    std::unique_ptr<LinkTransfer> transfer_; // while one is under way
    // What the calculator said it is in the last transfer, for the sentence of a refusal.
    std::shared_ptr<std::optional<TargetModel>> answering_;
};
