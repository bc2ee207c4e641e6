/*
 * Lists programs from the calculator or from files and lets the user check those to make icons
 * for. listCalculator runs the listing on a LinkTransfer thread and gets the result in its done
 * callback. listFiles reads each picked file at once. Both end in showPrograms, which decides
 * whether each program can be added and rebuilds the tree, and both emit listed. rows_ and the
 * tree's top-level items match index for index, which chosen relies on. A set transfer_ marks a
 * listing under way.
 */
#include "ProgramsDialog.h"

#include "CableChooser.h"
#include "CalcCharset.h"
#include "CalcFile.h"
#include "IconNames.h"
#include "LinkFailureView.h"
#include "LinkTransfer.h"
#include "ProgramIcons.h"
#include "QtStrings.h"
#include "UserDialogs.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace {

// Column indices of the tree, in header order. kColumnCount is the number of columns.
enum Column { kName, kFolder, kKind, kSize, kIcon, kColumnCount };

// Sets which model the chooser starts on. A TI-92 Plus database starts on the TI-92 Plus, though a
// Voyage 200 also passes listCalculator's family check.
CalculatorModel calculatorOf(TargetModel family) {
    return family == TargetModel::Ti89 ? CalculatorModel::Ti89 : CalculatorModel::Ti92Plus;
}

QString familyText(TargetModel family) {
    return family == TargetModel::Ti89 ? ProgramsDialog::tr("the TI-89")
                                       : ProgramsDialog::tr("the TI-92 Plus and the Voyage 200");
}

// Why the file at path gave no programs, in the window's language.
QString fileProblem(const QString& path, FailureKind kind) {
    const QString name = QDir::toNativeSeparators(path);
    switch (kind) {
    case FailureKind::NotARegularFile:
        return ProgramsDialog::tr("%1 is not a regular file.").arg(name);
    case FailureKind::Unreadable:
        return ProgramsDialog::tr("%1 cannot be read.").arg(name);
    case FailureKind::TooLarge:
        return ProgramsDialog::tr("%1 is too large for a calculator file.").arg(name);
    // Any other kind, such as a damaged file, gets the general text.
    default:
        return ProgramsDialog::tr("%1 is damaged, or is no TI-89, TI-92 Plus or Voyage 200 file.")
            .arg(name);
    }
}

} // namespace

ProgramsDialog::ProgramsDialog(TargetModel family, const std::vector<std::string>& iconNames,
                               UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), family_(family), iconNames_(iconNames), dialogs_(dialogs),
      programs_(new QTreeWidget(this)), progress_(new QProgressBar(this)),
      status_(new QLabel(this)), problems_(new QLabel(this)), failure_(new LinkFailureView(this)),
      listCalculator_(new QPushButton(tr("&List the calculator's programs"), this)),
      listFiles_(new QPushButton(tr("From &files…"), this)),
      ok_(new QPushButton(tr("Add icons"), this)), cancel_(new QPushButton(tr("Cancel"), this)) {
    setWindowTitle(tr("Icons for the calculator's programs"));
    setObjectName(QStringLiteral("ProgramsDialog"));
    programs_->setObjectName(QStringLiteral("programs"));
    programs_->setAccessibleName(tr("Programs"));
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setAccessibleName(tr("Progress"));
    status_->setObjectName(QStringLiteral("status"));
    status_->setAccessibleName(tr("Status"));
    problems_->setObjectName(QStringLiteral("problems"));
    problems_->setAccessibleName(tr("Files not listed"));
    listCalculator_->setObjectName(QStringLiteral("listCalculator"));
    listCalculator_->setAccessibleName(tr("List the calculator's programs"));
    listFiles_->setObjectName(QStringLiteral("listFiles"));
    listFiles_->setAccessibleName(tr("Programs from files"));
    ok_->setObjectName(QStringLiteral("ok"));
    ok_->setAccessibleName(tr("Add icons"));
    cancel_->setObjectName(QStringLiteral("cancel"));
    cancel_->setAccessibleName(tr("Cancel"));

    programs_->setColumnCount(kColumnCount);
    programs_->setHeaderLabels({tr("Name"), tr("Folder"), tr("Kind"), tr("Size"), tr("Icon")});
    programs_->setRootIsDecorated(false);
    programs_->setUniformRowHeights(true);
    programs_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Room for a few programs, from the font.
    programs_->setMinimumHeight(fontMetrics().lineSpacing() * 10);
    programs_->setMinimumWidth(fontMetrics().averageCharWidth() * 76);
    // Idle, a range of 0 to 1 at 0 shows an empty bar. setBusy switches to 0 to 0, which Qt draws
    // as a busy indicator.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    // A listing has no measure of its own: the bar only shows that the calculator is waited for.
    progress_->setTextVisible(false);
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);
    status_->setText(tr("List the programs of the calculator (on, at its home screen) or of "
                        "calculator files."));
    problems_->setWordWrap(true);
    problems_->setTextFormat(Qt::PlainText);
    problems_->setVisible(false);

    auto* form = new QFormLayout;
    // The chooser is handed the form, which comes first in the layout below.
    chooser_ = new CableChooser(this, form, true, calculatorOf(family_));
    auto* sources = new QHBoxLayout;
    sources->addWidget(listCalculator_);
    sources->addWidget(listFiles_);
    sources->addStretch();
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(ok_, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel_, QDialogButtonBox::RejectRole);
    // List stays the default button until a listing offers programs. showPrograms then makes OK
    // the default.
    listCalculator_->setDefault(true);
    // OK stays disabled until a program is checked; updateOk decides.
    ok_->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(sources);
    layout->addWidget(programs_);
    layout->addWidget(progress_);
    layout->addWidget(status_);
    layout->addWidget(problems_);
    layout->addWidget(failure_);
    layout->addWidget(buttons);

    connect(listCalculator_, &QPushButton::clicked, this, &ProgramsDialog::listCalculator);
    connect(listFiles_, &QPushButton::clicked, this, &ProgramsDialog::listFiles);
    connect(ok_, &QPushButton::clicked, this, &ProgramsDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &ProgramsDialog::reject);
    // Checking or unchecking a row emits itemChanged, which re-evaluates OK. showPrograms blocks
    // this signal while it fills the tree.
    connect(programs_, &QTreeWidget::itemChanged, this, &ProgramsDialog::updateOk);
}

ProgramsDialog::~ProgramsDialog() = default;

// The final return is reached only for a fault outside the four handled.
std::optional<QString> ProgramsDialog::nameRefusal(std::string_view calculatorName) {
    switch (IconNames::programNameFault(calculatorName)) {
    case IconNames::ProgramNameFault::None:
        return std::nullopt;
    case IconNames::ProgramNameFault::Empty:
        return tr("no name");
    case IconNames::ProgramNameFault::TooLong:
        return tr("name longer than 8 characters");
    case IconNames::ProgramNameFault::NotAName:
        return tr("not a name an icon can have");
    }
    return std::nullopt;
}

// Walks rows_ and the tree together by index. Refused rows are skipped by their refusal, not only
// by their check state, so chosen never returns one.
std::vector<CalculatorProgram> ProgramsDialog::chosen() const {
    std::vector<CalculatorProgram> checked;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const QTreeWidgetItem* item = programs_->topLevelItem(static_cast<int>(i));
        if (!rows_[i].refusal && item->checkState(kName) == Qt::Checked) {
            checked.push_back(rows_[i].program);
        }
    }
    return checked;
}

// Locks every input while a listing runs. Cancel stays enabled so reject can stop the transfer.
void ProgramsDialog::setBusy(bool busy) {
    chooser_->setEnabled(!busy);
    listCalculator_->setEnabled(!busy);
    listFiles_->setEnabled(!busy);
    programs_->setEnabled(!busy);
    if (busy) {
        ok_->setEnabled(false);
        progress_->setRange(0, 0); // busy until the calculator answers
        status_->setText(tr("Waiting for the calculator…"));
        // Focus goes to Cancel, the one button still usable while busy.
        cancel_->setFocus();
    } else {
        progress_->setRange(0, 1);
        progress_->setValue(0);
        // OK is recomputed rather than re-enabled, since the list may have changed.
        updateOk();
    }
}

void ProgramsDialog::updateOk() {
    // OK stays disabled while a listing runs, even with rows still checked from an earlier
    // listing.
    ok_->setEnabled(!transfer_ && !chosen().empty());
}

void ProgramsDialog::listCalculator() {
    // A listing already under way is left alone.
    if (transfer_) {
        return;
    }
    problems_->clear();
    problems_->setVisible(false);
    failure_->setDetails({});
    // The chosen model must belong to the database's family. Otherwise the list is emptied and no
    // cable is opened.
    if (targetModelOf(chooser_->model()) != family_) {
        showPrograms({}, {});
        const QString message = tr("Not listed: the database is for %1; choose a calculator "
                                   "of that family.")
                                    .arg(familyText(family_));
        status_->setText(message);
        emit listed(false, message);
        return;
    }
    const LinkTransfer::Cable cable{chooser_->kind(), chooser_->port(), chooser_->model()};
    // The cable choice is stored as soon as a listing starts, whether or not it succeeds.
    chooser_->remember();
    // A fresh holder for each listing clears the previous answer. It is shared with the job, so
    // the family the calculator gave outlives transfer_.
    answering_ = std::make_shared<std::optional<TargetModel>>();
    // found is shared because the job fills it on the transfer thread and done reads it on the
    // dialog's thread.
    auto found = std::make_shared<std::vector<CalculatorProgram>>();
    transfer_ = std::make_unique<LinkTransfer>(
        this, cable, LinkTransfer::Check(),
        [found, answering = answering_](CalculatorLink& link) -> Status {
            // The family is read even when the listing fails, so a WrongCalculator sentence can
            // name it.
            Result<std::vector<CalculatorProgram>> listed = ProgramListing::onCalculator(link);
            *answering = link.answeringFamily();
            if (!listed) {
                return listed.failure();
            }
            *found = std::move(*listed);
            return {};
        },
        LinkTransfer::Progress(),
        [this, found](const Status& status) {
            // This lambda runs as a copy held by the queued call, so destroying transfer_ here
            // does not destroy it mid-run. The reset joins a thread that ends right after queuing
            // this call.
            transfer_.reset();
            // Comes after the reset so that updateOk sees no transfer.
            setBusy(false);
            if (!status.ok()) {
                // Nothing of a listing cut short is offered.
                showPrograms({}, {});
                const QString sentence =
                    LinkFailureView::sentence(status, {QString(), chooser_->model(), *answering_});
                const QString details = toQString(status.error());
                // Details equal to the sentence add nothing, so they are dropped and the Details
                // button stays hidden. This is always the case for the kinds whose sentence is
                // their own error text.
                failure_->setDetails(details == sentence ? QString() : details);
                const QString message = tr("Not listed: %1").arg(sentence);
                status_->setText(message);
                emit listed(false, message);
                return;
            }
            // On success the status line is the one showPrograms has just set.
            showPrograms(std::move(*found), {});
            emit listed(true, status_->text());
        });
    setBusy(true);
}

void ProgramsDialog::listFiles() {
    if (transfer_) {
        return;
    }
    UserDialogs::FileChoice choice;
    choice.filter = tr("Calculator programs and groups") +
                    QStringLiteral("|*.89p;*.89f;*.89z;*.89g;*.9xp;*.9xf;*.9xz;*.9xg;*.v2p;*.v2f;"
                                   "*.v2z;*.v2g|") +
                    tr("All files") + QStringLiteral("|*");
    choice.folderKey = QStringLiteral("programs");
    const QStringList paths = dialogs_.chooseFiles(choice);
    // A cancelled picker leaves the list as it was.
    if (paths.isEmpty()) {
        return;
    }
    // The problems line is replaced by showPrograms; only the link failure's details are cleared
    // here.
    failure_->setDetails({});
    std::vector<CalculatorProgram> programs;
    QStringList problems;
    for (const QString& path : paths) {
        const Result<ProgramListing::FilePrograms> read = ProgramListing::inFile(toStdString(path));
        if (!read) {
            // A failing file is named below the list, and the remaining files are still read.
            problems << fileProblem(path, read.kind());
            continue;
        }
        // A file for the other family is left out whole.
        if (read->family != family_) {
            problems << tr("%1 is for %2, and the database for %3: its programs are left out.")
                            .arg(QDir::toNativeSeparators(path), familyText(read->family),
                                 familyText(family_));
            continue;
        }
        programs.insert(programs.end(), read->programs.begin(), read->programs.end());
    }
    // Programs from several files are merged and sorted once, so their order does not follow the
    // order in which the files were picked.
    ProgramListing::sort(programs);
    showPrograms(std::move(programs), problems);
    // ok is false when any file was left out, even if other files gave programs.
    emit listed(problems.isEmpty(), status_->text());
}

void ProgramsDialog::showPrograms(std::vector<CalculatorProgram> programs,
                                  const QStringList& problems) {
    // Builds a name index from the database's icon names only. The records carry no comment, size
    // or picture.
    std::vector<PayloadRecord> named;
    named.reserve(iconNames_.size());
    for (const std::string& name : iconNames_) {
        named.push_back({name, {}, 0, {}});
    }
    const IconNames icons(named);
    std::set<std::string> taken; // folded names of the rows that can be added
    std::vector<Row> addable, refused;
    for (CalculatorProgram& p : programs) {
        std::optional<QString> refusal = nameRefusal(p.name);
        Row row{std::move(p), std::move(refusal)};
        // Checks run in order: an invalid name, then an existing icon, then a clash with an
        // earlier addable row. Only names that pass the first two checks enter taken, so a refused
        // row never blocks a later one. Of two programs with the same folded name, the first is
        // addable and the second is refused.
        if (!row.refusal && icons.contains(row.program.name)) {
            row.refusal = tr("has an icon");
        } else if (!row.refusal && !taken.insert(CalcFile::foldedName(row.program.name)).second) {
            row.refusal = tr("same name as a program above");
        }
        (row.refusal ? refused : addable).push_back(std::move(row));
    }
    rows_ = std::move(addable);
    rows_.insert(rows_.end(), std::make_move_iterator(refused.begin()),
                 std::make_move_iterator(refused.end()));

    // Blocks itemChanged while the check states are set, so updateOk runs once at the end instead
    // of once per row.
    const QSignalBlocker quiet(programs_);
    programs_->clear();
    const QLocale locale;
    for (const Row& row : rows_) {
        auto* item = new QTreeWidgetItem(
            programs_,
            {CalcCharset::toText(row.program.name), CalcCharset::toText(row.program.folder),
             ProgramIcons::kindText(row.program.kind),
             locale.toString(static_cast<qulonglong>(row.program.size)),
             row.refusal ? *row.refusal : tr("no icon")});
        item->setTextAlignment(kSize, Qt::AlignRight | Qt::AlignVCenter);
        if (row.refusal) {
            // Refused rows lose both checkability and their enabled state, so they show greyed and
            // cannot be toggled.
            item->setFlags(item->flags() & ~(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled));
            item->setCheckState(kName, Qt::Unchecked);
        } else {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Addable rows start checked, so accepting at once takes all of them.
            item->setCheckState(kName, Qt::Checked);
        }
    }
    // refused was moved from, not cleared, so its size still counts the refused rows. For example,
    // 5 rows with 2 refused leaves 3 addable.
    const std::size_t addableCount = rows_.size() - refused.size();
    QString message;
    if (rows_.empty()) {
        message = tr("No program was found.");
    } else if (addableCount == 0) {
        message = tr("Every program listed has an icon, or cannot have one.");
    } else {
        message = tr("Check the programs to make icons for.");
        // The first row is addable, since addable rows come first.
        programs_->setCurrentItem(programs_->topLevelItem(0));
        ok_->setDefault(true);
    }
    status_->setText(message);
    problems_->setText(problems.join(QLatin1Char('\n')));
    problems_->setVisible(!problems.isEmpty());
    updateOk();
}

void ProgramsDialog::reject() {
    // While a listing runs, the dialog stays open. The done callback resets transfer_, and the
    // next Cancel closes the dialog.
    if (transfer_) {
        status_->setText(tr("Cancelling…"));
        transfer_->cancel();
        return; // the listing's end follows once the link has stopped
    }
    QDialog::reject();
}
