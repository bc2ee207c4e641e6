// Times the clicks of the wizard at large databases: the real window, offscreen, driven through
// its widgets as a user drives it. The database is reached as a user reaches it: opening one
// calculator file, then merging more until the count is met.
//
//   wizard_bench [SIZE ...]     default 100 798 5000 32767; prints one row per size, in ms,
//                               each the median of 3 runs, but for the clicks in the grid of
//                               all icons (the median and the longest of kGridClicks) and for
//                               Sort (the median and the longest of kSortClicks, each on the
//                               entries in their order before, as Ctrl+Z, whose median follows,
//                               puts them back), then, on the explorer's picks, Ctrl+A and Delete,
//                               its Ctrl+Z, and a paste of 1,000 icons (medians of 3)
#include "CalcFile.h"
#include "ExplorerPage.h"
#include "IconBitmap.h"
#include "Payload.h"
#include "UserDialogs.h"
#include "WizardWindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>

#include "BenchDialogs.h"
#include <algorithm>
#include <cstdio>
#include <deque>

#include <functional>
#include <numeric>
#include <tuple>
#include <vector>

namespace {

// The most icons with an empty comment that one calculator file holds: 82 bytes each.
constexpr int kIconsPerFile = 798;
// Clicks in the grid, each on an icon elsewhere in the database.
constexpr int kGridClicks = 21;
// Clicks on Sort, each followed by Ctrl+Z.
constexpr int kSortClicks = 21;
// Icons copied and pasted at once.
constexpr int kPasted = 1000;

QString writeCalcFile(const QString& path, int count, int salt) {
    IconDatabase db;
    std::vector<IconBitmap> bitmaps;
    for (int i = 0; i < count; ++i) {
        const int n = salt * kIconsPerFile + i;
        // Names in no order, so that "Sort" has work to do.
        // Appended, not concatenated: GCC 12 misreads "i" + string at -O3 (-Wrestrict).
        std::string name = "i";
        name += std::to_string((n * 7919) % 100000);
        (void)db.addEntry(name, "", "");
        IconBitmap b{};
        for (std::size_t k = 0; k < b.size(); ++k) {
            b[k] = static_cast<std::uint8_t>((n >> (k % 13)) ^ k);
        }
        bitmaps.push_back(b);
    }
    const auto bytes = writePayload(db, bitmaps);
    const bool ok = CalcFile::wrap(TargetModel::Ti92PlusV200, calcfile::kVariableName,
                                   calcfile::kIconTypeTag, bytes)
                        .write(QFile::encodeName(path).toStdString(), fileio::Existing::Replace)
                        .ok();
    if (!ok) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    }
    return path;
}

class Bench {
public:
    Bench(QString converter, int size) : size_(size) {
        QFile::copy(converter, programDir_.filePath("ttbin2oth"));
        form_ = std::make_unique<WizardWindow>(programDir_.path(), &dialogs_);
        form_->show();
        settle();
    }

    bool build() {
        const QString full = writeCalcFile(filesDir_.filePath("full.9xy"), kIconsPerFile, 0);
        const int first = std::min(size_, kIconsPerFile);
        const QString opening = first == kIconsPerFile
                                    ? full
                                    : writeCalcFile(filesDir_.filePath("first.9xy"), first, 1);
        if (!form_->openDatabaseFile(opening)) {
            return false;
        }
        int count = first;
        while (count < size_) {
            const int chunk = std::min(size_ - count, kIconsPerFile);
            dialogs_.files.push_back(chunk == kIconsPerFile
                                         ? full
                                         : writeCalcFile(filesDir_.filePath("rest.9xy"), chunk, 2));
            click("Command3_4");
            count += chunk;
        }
        settle();
        return form_->database().entryCount() == size_;
    }

    template <typename T = QWidget> T* widget(const char* name) {
        return form_->findChild<T*>(QLatin1String(name));
    }
    void click(const char* name) { widget<QPushButton>(name)->click(); }
    static void settle() { QApplication::processEvents(); }

    // Median of three runs of action, each followed by the events it caused, in ms.
    static double time(const std::function<void(int)>& action,
                       const std::function<void()>& between = {}) {
        std::vector<double> runs;
        for (int run = 0; run < 3; ++run) {
            if (between) {
                between();
                settle();
            }
            QElapsedTimer timer;
            timer.start();
            action(run);
            settle();
            runs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
        std::sort(runs.begin(), runs.end());
        return runs[1];
    }

    // A left click on the grid's icon at row, as the mouse gives it.
    static void clickIcon(QListView* grid, int row) {
        const QPointF at = grid->visualRect(grid->model()->index(row, 0)).center();
        const QPointF global = grid->viewport()->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &release);
    }

    // Clicks on icons spread over the grid, each scrolled into view first; the time from the
    // press until the page shows the icon picked. Returns the median and the longest, in ms.
    std::pair<double, double> timeGridClicks() {
        auto* grid = widget<QListView>("iconGrid");
        auto* numbers = widget<QComboBox>("list0");
        std::vector<double> runs;
        for (int i = 0; i < kGridClicks; ++i) {
            const int row = static_cast<int>(
                (static_cast<long long>(size_ - 1) * i * 7 / (kGridClicks - 1)) % size_);
            grid->scrollTo(grid->model()->index(row, 0));
            settle();
            QElapsedTimer timer;
            timer.start();
            clickIcon(grid, row);
            settle();
            runs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            if (numbers->currentIndex() != row) {
                std::fprintf(stderr, "a click on icon %d picked %d\n", row + 1,
                             numbers->currentIndex() + 1);
            }
        }
        return medianAndLongest(runs);
    }

    static std::pair<double, double> medianAndLongest(std::vector<double>& runs) {
        std::sort(runs.begin(), runs.end());
        return {runs[runs.size() / 2], runs.back()};
    }

    // Sort clicks, each on the entries in the order they had before the first one: Ctrl+Z takes
    // every sort back. Returns the median and the longest Sort, then the median Ctrl+Z, in ms.
    std::tuple<double, double, double> timeSortClicks() {
        auto* undo = form_->findChild<QAction*>(QStringLiteral("undoAction"));
        std::vector<double> sorts;
        std::vector<double> undos;
        const auto timed = [](const std::function<void()>& action) {
            QElapsedTimer timer;
            timer.start();
            action();
            settle();
            return static_cast<double>(timer.nsecsElapsed()) / 1e6;
        };
        for (int i = 0; i < kSortClicks; ++i) {
            sorts.push_back(timed([&] { click("Command5_3"); }));
            undos.push_back(timed([&] { undo->trigger(); }));
        }
        const auto [sortMedian, sortLongest] = medianAndLongest(sorts);
        return {sortMedian, sortLongest, medianAndLongest(undos).first};
    }

    // Every icon picked and deleted, its undo, and a paste of kPasted icons copied from the
    // database into the room a delete of them made; medians of 3 runs, in ms.
    std::tuple<double, double, double> timeManyIcons() {
        auto* page = widget<ExplorerPage>("Frame1_4");
        auto action = [this](const char* name) {
            return form_->findChild<QAction*>(QLatin1String(name));
        };
        const auto timed = [](const std::function<void()>& act) {
            QElapsedTimer timer;
            timer.start();
            act();
            settle();
            return static_cast<double>(timer.nsecsElapsed()) / 1e6;
        };
        std::vector<double> deletes;
        std::vector<double> undos;
        std::vector<double> pastes;
        for (int run = 0; run < 3; ++run) {
            action("selectAllAction")->trigger();
            settle();
            deletes.push_back(timed([&] { action("deletePickedAction")->trigger(); }));
            undos.push_back(timed([&] { action("undoAction")->trigger(); }));
            click("Command3_3"); // back on the explorer, as the delete of all left it
            settle();
        }
        const int pasted = std::min(kPasted, size_ - 1);
        for (int run = 0; run < 3; ++run) {
            std::vector<int> first(static_cast<std::size_t>(pasted));
            std::iota(first.begin(), first.end(), 2);
            const int count = form_->database().entryCount();
            page->pickEntries(first);
            action("copyAction")->trigger();
            action("deletePickedAction")->trigger();
            widget<QComboBox>("list0")->setCurrentIndex(0);
            settle();
            pastes.push_back(timed([&] { action("pasteAction")->trigger(); }));
            if (form_->database().entryCount() != count) {
                std::fprintf(stderr, "the paste left %d icons\n", form_->database().entryCount());
            }
            action("undoAction")->trigger();
            action("undoAction")->trigger();
            settle();
        }
        return {medianAndLongest(deletes).first, medianAndLongest(undos).first,
                medianAndLongest(pastes).first};
    }

    void run() {
        click("Command3_3"); // Explore
        settle();
        const auto [gridMedian, gridLongest] = timeGridClicks();
        auto* numbers = widget<QComboBox>("list0");
        auto* names = widget<QComboBox>("Combo1");
        const double popup = time([&](int) {
            numbers->showPopup();
            settle();
            numbers->hidePopup();
        });
        const double namePopup = time([&](int) {
            names->showPopup();
            settle();
            names->hidePopup();
        });
        const int count = size_;
        const double pick =
            time([&](int run) { numbers->setCurrentIndex((count / 2 + run * 7) % count); });
        const double del =
            time([&](int) { click("Command5_1"); }, [&] { numbers->setCurrentIndex(count / 3); });
        const auto [sortMedian, sortLongest, undoSort] = timeSortClicks();
        const auto [deleteAll, undoDeleteAll, paste] = timeManyIcons();
        const double modify = time(
            [&](int) {
                click("Command5_2");
                click("Command4_0");
            },
            [&] { numbers->setCurrentIndex(count / 4); });
        click("Command5_0"); // Done
        settle();
        double create = -1;
        if (payloadSize(form_->database().entries()) > calcfile::kMaxPayloadSize) {
            create = time([&](int) { click("Command3_0"); });
        }
        std::printf("%8d | %9.1f | %9.1f | %6.1f | %5.1f /%5.1f | %6.1f | %5.1f /%5.1f | %6.1f | "
                    "%6.1f | %7.1f | %6.1f | %6.1f | ",
                    size_, popup, namePopup, pick, gridMedian, gridLongest, del, sortMedian,
                    sortLongest, undoSort, modify, deleteAll, undoDeleteAll, paste);
        if (create < 0) {
            std::printf("%8s\n", "-");
        } else {
            std::printf("%8.1f\n", create);
        }
        std::fflush(stdout);
    }

    ~Bench() {
        form_->close();
        form_.reset();
        QDir::setCurrent(QDir::tempPath());
    }

private:
    int size_;
    QTemporaryDir programDir_;
    QTemporaryDir filesDir_;
    BenchDialogs dialogs_;
    std::unique_ptr<WizardWindow> form_;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The offscreen platform's notes on popups it cannot raise would drown the table.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtInfoMsg && !text.startsWith("This plugin")) {
            std::fprintf(stderr, "%s\n", qPrintable(text));
        }
    });
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Nimbus Sans"), 8));
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.empty()) {
        sizes = {100, 798, 5000, 32767};
    }
    std::printf(
        "   icons | index ms  | names ms  | pick   | grid med/max | delete | sort med/max | "
        "undo   | modify | all del | undo   | paste  | create!\n");
    for (const int size : sizes) {
        if (size < 4 || size > IconDatabase::kMaxEntries) {
            std::fprintf(stderr, "sizes run from 4 to %d\n", IconDatabase::kMaxEntries);
            return 2;
        }
        Bench bench(QStringLiteral(KSICONS_CONVERTER), size);
        if (!bench.build()) {
            std::fprintf(stderr, "could not reach %d icons\n", size);
            return 1;
        }
        bench.run();
    }
    return 0;
}
