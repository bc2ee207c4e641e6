#include "RecoveryCopy.h"

#include "FileIo.h"
#include "IconCodec.h"
#include "LocalFileSystem.h"
#include "QImageIconCanvas.h"
#include "QtStrings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <sys/stat.h>

#include <map>

namespace {

// Far above the largest database (32,767 records with the longest comments).
constexpr std::size_t kMaxCopyBytes = 64u << 20;

} // namespace

// The pixels of each picture the copy has read, kept until the picture changes on disk: a
// change then reads only the pictures it touched.
class RecoveryCopy::Pictures {
public:
    IconBitmap bitmapOf(const std::string& path) {
        struct stat st {};
        const bool seen = ::stat(path.c_str(), &st) == 0;
        Known& known = known_[path];
        if (seen && known.read && known.device == st.st_dev && known.inode == st.st_ino &&
            known.size == st.st_size && known.modified == st.st_mtim.tv_sec &&
            known.modifiedNs == st.st_mtim.tv_nsec && known.changedNs == st.st_ctim.tv_nsec) {
            return known.bitmap;
        }
        // A picture that cannot be read keeps the pixels it had when it last could.
        if (const Result<IconBitmap> read = encodeIcon(canvas_, path); read && seen) {
            known = {true,
                     st.st_dev,
                     st.st_ino,
                     st.st_size,
                     st.st_mtim.tv_sec,
                     st.st_mtim.tv_nsec,
                     st.st_ctim.tv_nsec,
                     *read};
        }
        return known.bitmap;
    }

private:
    struct Known {
        bool read = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        time_t modified = 0;
        long modifiedNs = 0;
        long changedNs = 0;
        IconBitmap bitmap{};
    };
    std::map<std::string, Known> known_;
    QImageIconCanvas canvas_;
};

RecoveryCopy::RecoveryCopy(QString dir, std::function<Snapshot()> source, QObject* parent)
    : QObject(parent), dir_(std::move(dir)), source_(std::move(source)),
      pictures_(std::make_unique<Pictures>()) {
    pool_.setMaxThreadCount(1);
    delay_.setSingleShot(true);
    delay_.setInterval(kDelayMs);
    connect(&delay_, &QTimer::timeout, this, &RecoveryCopy::startWork);
    connect(&watcher_, &QFutureWatcher<QString>::finished, this, &RecoveryCopy::workDone);
}

RecoveryCopy::~RecoveryCopy() {
    watcher_.waitForFinished();
}

QString RecoveryCopy::filePath(const QString& dir) {
    return QDir(dir).filePath(QLatin1String(kFileName));
}

QString RecoveryCopy::filePath() const {
    return filePath(dir_);
}

void RecoveryCopy::update(bool unwritten) {
    if (kept_) {
        return;
    }
    wanted_ = unwritten ? Wanted::Write : Wanted::Remove;
    // Not restarted by later changes: a stream of them still reaches the disk in time.
    if (!delay_.isActive() && watcher_.isFinished()) {
        delay_.start();
    }
}

void RecoveryCopy::startWork() {
    if (wanted_ == Wanted::Nothing || kept_) {
        return;
    }
    const Wanted wanted = std::exchange(wanted_, Wanted::Nothing);
    // The snapshot is taken here, on the GUI thread; the pictures are read on the pool's.
    Snapshot snapshot = wanted == Wanted::Write ? source_() : Snapshot{};
    watcher_.setFuture(
        QtConcurrent::run(&pool_, [path = filePath(), wanted, snapshot = std::move(snapshot),
                                   pictures = pictures_.get()] {
            return perform(path, wanted, snapshot, *pictures);
        }));
}

void RecoveryCopy::workDone() {
    const QString failure = watcher_.result();
    if (failure.isEmpty()) {
        failureSaid_ = false;
    } else if (!failureSaid_) {
        failureSaid_ = true;
        emit writeFailed(failure);
    }
    // Changes made while the copy was written go in next.
    if (wanted_ != Wanted::Nothing && !delay_.isActive()) {
        delay_.start();
    }
}

QString RecoveryCopy::writeNow() {
    if (kept_) {
        return {};
    }
    delay_.stop();
    watcher_.waitForFinished();
    wanted_ = Wanted::Nothing;
    return perform(filePath(), Wanted::Write, source_(), *pictures_);
}

void RecoveryCopy::removeNow() {
    if (kept_) {
        return;
    }
    delay_.stop();
    watcher_.waitForFinished();
    wanted_ = Wanted::Nothing;
    perform(filePath(), Wanted::Remove, {}, *pictures_);
}

void RecoveryCopy::keepAsItIs() {
    delay_.stop();
    watcher_.waitForFinished();
    kept_ = true;
}

QString RecoveryCopy::perform(const QString& path, Wanted wanted, const Snapshot& snapshot,
                              Pictures& pictures) {
    if (wanted == Wanted::Remove) {
        QFile::remove(path);
        return {};
    }
    // Pictures are named as Create! reads them: from the scratch folder.
    const QDir dir = QFileInfo(path).dir();
    std::vector<IconBitmap> bitmaps;
    bitmaps.reserve(snapshot.entries.size());
    for (const IconEntry& e : snapshot.entries) {
        bitmaps.push_back(
            pictures.bitmapOf(toStdString(dir.absoluteFilePath(toQString(e.iconFile)))));
    }
    LocalFileSystem files;
    if (const Status written = files.writeFile(path, encode(snapshot, bitmaps)); !written) {
        return toQString(written.error());
    }
    return {};
}

Result<RecoveryCopy::Recovered> RecoveryCopy::read(const QString& dir) {
    LocalFileSystem files;
    const Result<std::vector<std::uint8_t>> bytes = files.readFile(filePath(dir), kMaxCopyBytes);
    if (!bytes) {
        return bytes.failure();
    }
    return RecoveryCopyFormat::decode(*bytes);
}
