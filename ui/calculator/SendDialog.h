#pragma once

#include "CalculatorModel.h"
#include "Result.h"
#include "TargetModel.h"

#include <QDialog>

#include <memory>
#include <optional>

class CableChooser;
class LinkFailureView;
class LinkTransfer;
class QLabel;
class QProgressBar;
class QPushButton;

// "Send to calculator…": sends one calculator file over the cable, port and calculator the user
// picks (remembered from one time to the next), with a progress bar and Cancel. A file for the
// other calculator family is refused before the cable is opened. The transfer runs on a thread of
// its own, so the window stays alive while the calculator takes its seconds.
class SendDialog : public QDialog {
    Q_OBJECT

public:
    explicit SendDialog(const QString& filePath, QWidget* parent = nullptr);
    // Cancels a transfer under way and waits for it to stop.
    ~SendDialog() override;

    // Escape, the window's close button and Cancel stop a transfer under way, and the dialog
    // stays to say so; with nothing under way they close it.
    void reject() override;

    // Why a file for one calculator family is not sent to a calculator of the other.
    static QString mismatch(CalculatorModel file, CalculatorModel calculator);

signals:
    // After each attempt; message is the line the dialog shows.
    void finished(bool sent, const QString& message);

private:
    void start();
    void onProgress(qulonglong done, qulonglong total);
    void onDone(const Status& status, std::optional<TargetModel> answering);

    QString filePath_;
    CableChooser* chooser_;
    QProgressBar* progress_;
    QLabel* status_;
    LinkFailureView* failure_;
    QPushButton* send_;
    QPushButton* cancel_;
    std::unique_ptr<LinkTransfer> transfer_; // while one is under way
};
