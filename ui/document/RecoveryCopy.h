#pragma once

#include "RecoveryCopyFormat.h"
#include "Result.h"
#include "ScratchFiles.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A copy of the open database in the private scratch folder, kept while it has changes that
// "Create!" has not written, so that a crash, a kill or a power cut loses none of them: the
// next start in that folder offers it back. The copy holds the database whole (name, model,
// and every icon's pixels, read from its picture when the copy is written), is replaced in one
// step, and is written on a thread of its own: a change is in it within a second.
//
// The folder lock keeps two wizards apart, so one copy per scratch folder is enough.
class RecoveryCopy : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kFileName = ScratchFiles::kRecoveryCopy;
    // How long after a change the copy is written at the latest, the write itself aside;
    // changes that come meanwhile go in together.
    static constexpr int kDelayMs = 250;

    using Snapshot = RecoveryCopyFormat::Snapshot;
    using Recovered = RecoveryCopyFormat::Recovered;

    // dir is the scratch folder; source gives the database as it is now, on the GUI thread.
    RecoveryCopy(QString dir, std::function<Snapshot()> source, QObject* parent = nullptr);
    // Waits for a write under way; the copy on disk stays as it is.
    ~RecoveryCopy() override;

    // The database changed: unwritten tells whether it now has changes "Create!" has not
    // written. The copy is written, or removed when there are none, within kDelayMs.
    void update(bool unwritten);
    // The same at once, on the calling thread, after any write under way: for the end of a
    // run, a signal included. Returns why the write failed (the system's reason), empty when it
    // worked: nothing later would say it.
    [[nodiscard]] QString writeNow();
    void removeNow();
    // Leaves the copy on disk as it is from now on, for a later start to offer.
    void keepAsItIs();

    QString filePath() const;
    static QString filePath(const QString& dir);
    // Reads the copy in dir; fails with a predicate behind the copy's path.
    static Result<Recovered> read(const QString& dir);
    // The copy's bytes for a database whose pictures are already read, and back.
    static std::vector<std::uint8_t> encode(const Snapshot& snapshot,
                                            const std::vector<IconBitmap>& bitmaps) {
        return RecoveryCopyFormat::encode(snapshot, bitmaps);
    }
    static Result<Recovered> decode(std::span<const std::uint8_t> bytes) {
        return RecoveryCopyFormat::decode(bytes);
    }

signals:
    // A write failed; why is the system's reason. Said once until a write works again.
    void writeFailed(const QString& why);

private:
    enum class Wanted { Nothing, Write, Remove };
    class Pictures;

    void startWork();
    void workDone();
    // Writes or removes on the calling thread; the failure of a write, empty when it worked.
    static QString perform(const QString& path, Wanted wanted, const Snapshot& snapshot,
                           Pictures& pictures);

    QString dir_;
    std::function<Snapshot()> source_;
    Wanted wanted_ = Wanted::Nothing; // what the next piece of work is to do
    bool kept_ = false;
    bool failureSaid_ = false;
    QTimer delay_;
    QThreadPool pool_;
    QFutureWatcher<QString> watcher_;
    std::unique_ptr<Pictures> pictures_; // used by one piece of work at a time
};
