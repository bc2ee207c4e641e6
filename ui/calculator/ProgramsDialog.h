#pragma once

#include "ProgramListing.h"
#include "TargetModel.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CableChooser;
class LinkFailureView;
class LinkTransfer;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class UserDialogs;

// "Icons for the calculator's programs…": the TI-BASIC programs, functions and assembly
// programs on the calculator (the cable, port and model as Send and Receive ask for them, the
// listing on a thread of its own) or in calculator files the user picks, each with its name,
// folder, kind and size. Those without an icon in the database come first and checked; those
// that have one, whose name another row takes already, or whose name the database cannot hold
// are shown as such and cannot be checked. A file that cannot be read, or is for the other
// family, is said by its name below the list. chosen() gives the programs checked once the
// dialog is accepted.
class ProgramsDialog : public QDialog {
    Q_OBJECT

public:
    // family is the open database's; iconNames the names of its icons, in the calculator's
    // character set. Files are picked through dialogs.
    ProgramsDialog(TargetModel family, const std::vector<std::string>& iconNames,
                   UserDialogs& dialogs, QWidget* parent = nullptr);
    // Cancels a listing under way and waits for it to stop.
    ~ProgramsDialog() override;

    // The programs checked, in the list's order.
    std::vector<CalculatorProgram> chosen() const;

    // Why an icon cannot be named as this program, in the window's language; empty when it can:
    // 1 to 8 characters of those a calculator's variable names hold, a digit not first.
    static std::optional<QString> nameRefusal(std::string_view calculatorName);

    // Escape and Cancel stop a listing under way, and the dialog stays to say so; with nothing
    // under way they close it.
    void reject() override;

signals:
    // After each listing, from the calculator or from files; message is the status line.
    void listed(bool ok, const QString& message);

private:
    struct Row {
        CalculatorProgram program;
        std::optional<QString> refusal; // why it cannot be added; empty when it can
    };

    void listCalculator();
    void listFiles();
    // Fills the list from programs, those that can be added first; problems go below it.
    void showPrograms(std::vector<CalculatorProgram> programs, const QStringList& problems);
    void setBusy(bool busy);
    void updateOk();

    TargetModel family_;
    std::vector<std::string> iconNames_;
    UserDialogs& dialogs_;
    CableChooser* chooser_;
    QTreeWidget* programs_;
    QProgressBar* progress_;
    QLabel* status_;
    QLabel* problems_;
    LinkFailureView* failure_;
    QPushButton* listCalculator_;
    QPushButton* listFiles_;
    QPushButton* ok_;
    QPushButton* cancel_;
    std::vector<Row> rows_;                  // in the list's order
    std::unique_ptr<LinkTransfer> transfer_; // while a listing is under way
    std::shared_ptr<std::optional<TargetModel>> answering_;
};
