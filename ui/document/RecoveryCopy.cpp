#include "RecoveryCopy.h"

#include "FileIo.h"
#include "IconCodec.h"
#include "IconDatabase.h"
#include "LocalFileSystem.h"
#include "QImageIconCanvas.h"
#include "QtStrings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <sys/stat.h>

#include <map>
#include <string_view>

namespace {

// The copy's layout: magic, model, the name's length and bytes, then the payload as the
// calculator reads it.
constexpr std::string_view kMagic = "KSRECOV1";
constexpr std::size_t kModelOffset = kMagic.size();
constexpr std::size_t kNameLengthOffset = kModelOffset + 1;
constexpr std::size_t kNameOffset = kNameLengthOffset + 2;
static_assert(kNameOffset == 11);
constexpr std::uint8_t kTi89 = 89;
constexpr std::uint8_t kTi92Plus = 92;
// Far above the largest database (32,767 records with the longest comments).
constexpr std::size_t kMaxCopyBytes = 64u << 20;

constexpr std::string_view kDamaged = "is damaged";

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

void RecoveryCopy::writeNow() {
    if (kept_) {
        return;
    }
    delay_.stop();
    watcher_.waitForFinished();
    wanted_ = Wanted::Nothing;
    perform(filePath(), Wanted::Write, source_(), *pictures_);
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

std::vector<std::uint8_t> RecoveryCopy::encode(const Snapshot& snapshot,
                                               const std::vector<IconBitmap>& bitmaps) {
    IconDatabase db;
    db.dbName = snapshot.name;
    db.targetModel = snapshot.model;
    (void)db.appendEntries(snapshot.entries);
    std::vector<std::uint8_t> bytes(kMagic.begin(), kMagic.end());
    bytes.push_back(snapshot.model == TargetModel::Ti89 ? kTi89 : kTi92Plus);
    const std::size_t nameLength = std::min<std::size_t>(snapshot.name.size(), 0xFFFF);
    bytes.push_back(static_cast<std::uint8_t>(nameLength >> 8));
    bytes.push_back(static_cast<std::uint8_t>(nameLength & 0xFF));
    bytes.insert(bytes.end(), snapshot.name.begin(), snapshot.name.begin() + nameLength);
    const std::vector<std::uint8_t> payload = writePayload(db, bitmaps);
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

Result<RecoveryCopy::Recovered> RecoveryCopy::decode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kNameOffset || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()) ||
        (bytes[kModelOffset] != kTi89 && bytes[kModelOffset] != kTi92Plus)) {
        return failure(std::string(kDamaged), FailureKind::NotADatabase);
    }
    const std::size_t nameLength =
        std::size_t{bytes[kNameLengthOffset]} << 8 | bytes[kNameLengthOffset + 1];
    if (bytes.size() < kNameOffset + nameLength) {
        return failure(std::string(kDamaged), FailureKind::NotADatabase);
    }
    Recovered recovered;
    recovered.model = bytes[kModelOffset] == kTi89 ? TargetModel::Ti89 : TargetModel::Ti92PlusV200;
    recovered.name.assign(bytes.begin() + kNameOffset, bytes.begin() + kNameOffset + nameLength);
    Result<std::vector<PayloadRecord>> records = readPayload(bytes, kNameOffset + nameLength);
    if (!records) {
        return failure(std::string(kDamaged) + ": " + records.error(), FailureKind::NotADatabase);
    }
    recovered.records = std::move(*records);
    return recovered;
}

Result<RecoveryCopy::Recovered> RecoveryCopy::read(const QString& dir) {
    LocalFileSystem files;
    const Result<std::vector<std::uint8_t>> bytes = files.readFile(filePath(dir), kMaxCopyBytes);
    if (!bytes) {
        return bytes.failure();
    }
    return decode(*bytes);
}
