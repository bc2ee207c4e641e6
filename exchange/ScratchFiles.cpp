/*
 * Manages the program's files in its working folder: temp<k>.bmp, temp<k>-<m>.bmp and made<n>.bmp
 * pictures, the payload, a parked calculator file and a recovery copy. cleanup removes these,
 * along with the temporary names they were being written under. restoreParked and returnParked
 * move a parked calculator file back under its name, or beside it as an -older copy. namesInUse
 * and pictureName pick picture names no database entry uses. savePictures draws each icon into its
 * file through an IconCanvas.
 */
#include "ScratchFiles.h"

#include "CalcFile.h"
#include "FileIo.h"
#include "IconCodec.h"
#include "QtStrings.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The random part of a temporary name, as the writers make it: ASCII letters and digits.
bool isTemporarySuffix(QStringView suffix) {
    return std::all_of(suffix.begin(), suffix.end(), [](QChar c) {
        // The ASCII test comes first, so isalnum never sees a value outside ASCII and no other
        // letter passes.
        return c.unicode() < 0x80 && std::isalnum(static_cast<unsigned char>(c.unicode())) != 0;
    });
}

// A file of the program's own, or the temporary name one was being written under when a run
// was cut short: the name, a dot and six letters or digits.
bool isOurs(const QString& name) {
    // Names the program writes itself, before any temporary suffix is added.
    const auto isScratch = [](const QString& n) {
        return n == QLatin1String(ScratchFiles::kPayload) ||
               ScratchFiles::isPictureName(n.toStdString()) ||
               ScratchFiles::isMadePictureName(n.toStdString());
    };
    if (isScratch(name)) {
        return true;
    }
    constexpr auto kSuffix = static_cast<qsizetype>(fileio::kTemporarySuffixLength);
    // The character kSuffix from the end must be the dot, and every character after it a letter or
    // digit. A name no longer than the suffix is refused.
    if (name.size() <= kSuffix || name[name.size() - kSuffix] != QLatin1Char('.') ||
        !isTemporarySuffix(QStringView(name).right(kSuffix - 1))) {
        return false;
    }
    // The part before the suffix is the file that was being written. It must be a scratch name,
    // the calculator file under either extension, or the recovery copy.
    const QString written = name.left(name.size() - kSuffix);
    const QString base = toQString(calcfile::kVariableName);
    return isScratch(written) || written == base + QStringLiteral(".89y") ||
           written == base + QStringLiteral(".9xy") ||
           written == QLatin1String(ScratchFiles::kRecoveryCopy);
}

} // namespace

void ScratchFiles::cleanup(const QString& dir) {
    // O_NOFOLLOW refuses a symlink in place of the folder, and O_DIRECTORY any other kind of file.
    // A folder that cannot be opened is left as it is.
    const int fd = open(toStdString(dir).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    DIR* listing = fdopendir(fd);
    // fdopendir owns fd only on success, where closedir closes it; on failure fd is closed here.
    if (listing == nullptr) {
        close(fd);
        return;
    }
    // Names first, deletions after: a folder changed while it is read may skip entries.
    std::vector<std::string> names;
    // readdir also gives . and .., which isOurs rejects.
    while (const dirent* entry = readdir(listing)) {
        if (isOurs(toQString(entry->d_name))) {
            names.emplace_back(entry->d_name);
        }
    }
    for (const std::string& name : names) {
        // A folder of such a name is not ours to remove; unlinkat leaves it.
        unlinkat(fd, name.c_str(), 0);
    }
    closedir(listing);
}

std::optional<QString> ScratchFiles::restoreParked(FileSystem& files, const QString& dir) {
    const QDir directory(dir);
    const QString parkedPath = directory.filePath(kParked);
    // Only a regular file of ours is moved: a FIFO would hang the start-up, a symlink is not a
    // parked file.
    if (QFileInfo(parkedPath).isSymLink()) {
        return std::nullopt;
    }
    const Result<std::vector<std::uint8_t>> bytes =
        files.readFile(parkedPath, calcfile::kMaxFileSize);
    if (!bytes) {
        return std::nullopt;
    }
    // The signature tells the model, and so the extension the file goes back under.
    const Result<TargetModel> model = CalcFile::modelOfSignature(*bytes);
    if (!model) {
        return std::nullopt; // not ours to move
    }
    const QString extension = toQString(traitsOf(*model).extension);
    const Result<Returned> returned = returnParked(files, dir, extension);
    // A message comes only when the file had to take another name. A return home, or no move at
    // all, gives none; after no move, the file stays parked.
    if (!returned || returned->refusal.empty()) {
        return std::nullopt;
    }
    return QStringLiteral("An older %1 left parked by an interrupted run could not go back "
                          "under its name; it is now %2.")
        .arg(toQString(calcfile::kVariableName) + extension, returned->path);
}

Result<ScratchFiles::Returned> ScratchFiles::returnParked(FileSystem& files, const QString& dir,
                                                          const QString& extension) {
    const QDir directory(dir);
    const QString parked = directory.filePath(kParked);
    const QString base = toQString(calcfile::kVariableName);
    const QString home = directory.filePath(base + extension);
    // renameIfFree never replaces a file already under the name.
    const Status atHome = files.renameIfFree(parked, home);
    if (atHome) {
        return Returned{home, {}};
    }
    // Tries <base>-older<ext>, then <base>-older-2<ext> up to -100; for example, n = 3 gives
    // <base>-older-3<ext>. The result carries why home was refused, and if every name is taken the
    // file stays parked.
    for (int n = 1; n <= 100; ++n) {
        const QString name = n == 1
                                 ? base + QStringLiteral("-older") + extension
                                 : QStringLiteral("%1-older-%2%3").arg(base).arg(n).arg(extension);
        if (files.renameIfFree(parked, directory.filePath(name))) {
            return Returned{directory.filePath(name), atHome.error()};
        }
    }
    return failure(atHome.error());
}

std::set<std::string> ScratchFiles::namesInUse(const IconDatabase& db, const QString& dir) {
    // Scratch pictures are named relative to the folder; a path into the folder by its full
    // name is the same file. Plain string work: this runs for every merge of a large database.
    const std::string prefix = toStdString(QDir(dir).absolutePath()) + "/";
    std::set<std::string> names;
    for (const IconEntry& e : db.entries()) {
        std::string name = e.iconFile;
        if (name.compare(0, prefix.size(), prefix) == 0) {
            name.erase(0, prefix.size());
        }
        if (name.find('/') == std::string::npos && ScratchFiles::isPictureName(name)) {
            names.insert(std::move(name));
        }
    }
    return names;
}

// entries and bitmaps are matched by index. On failure, the pictures of the earlier entries are
// removed.
Status ScratchFiles::savePictures(FileSystem& files, const QString& dir,
                                  const std::vector<IconEntry>& entries,
                                  const std::vector<IconBitmap>& bitmaps, IconCanvas& canvas) {
    const QDir directory(dir);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // QDir::filePath returns an absolute iconFile unchanged, and places a relative one in dir.
        const QString path = directory.filePath(toQString(entries[i].iconFile));
        if (const Status saved = decodeIcon(canvas, bitmaps[i], toStdString(path)); !saved) {
            for (std::size_t j = 0; j < i; ++j) {
                files.remove(directory.filePath(toQString(entries[j].iconFile)));
            }
            return failure(
                toStdString(QStringLiteral("The icon pictures cannot be saved in %1 "
                                           "(%2 cannot be written: %3).")
                                .arg(QDir::toNativeSeparators(dir), toQString(entries[i].iconFile),
                                     toQString(saved.error()))));
        }
    }
    return {};
}

Status ScratchFiles::savePictures(FileSystem& files, const QString& dir,
                                  const std::vector<IconEntry>& entries,
                                  const std::vector<PayloadRecord>& records, IconCanvas& canvas) {
    // Only the bitmaps are copied out, matched to entries by index, and the overload above does
    // the work.
    std::vector<IconBitmap> bitmaps;
    bitmaps.reserve(records.size());
    for (const PayloadRecord& r : records) {
        bitmaps.push_back(r.bitmap);
    }
    return savePictures(files, dir, entries, bitmaps, canvas);
}

std::string ScratchFiles::pictureName(int k, const std::set<std::string>& namesInUse) {
    const std::string stem = "temp" + std::to_string(k);
    std::string name = stem + ".bmp";
    // The first free name wins. Example: k = 3 with temp3.bmp and temp3-2.bmp in use gives
    // temp3-3.bmp.
    for (int m = 2; namesInUse.contains(name); ++m) {
        name = stem + "-" + std::to_string(m) + ".bmp";
    }
    return name;
}

bool ScratchFiles::isPictureName(const std::string& name) {
    // temp<digits>.bmp or temp<digits>-<digits>.bmp
    std::size_t i = 4;
    auto digits = [&] {
        const std::size_t start = i;
        while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) {
            ++i;
        }
        return i > start;
    };
    // The prefix is checked before digits() runs, and a name shorter than four characters fails
    // that check.
    if (name.compare(0, 4, "temp") != 0 || !digits()) {
        return false;
    }
    if (i < name.size() && name[i] == '-') {
        ++i;
        if (!digits()) {
            return false;
        }
    }
    // The rest must be exactly .bmp: temp12-3.bmp passes, while temp12-.bmp and temp.bmp do not.
    return name.compare(i, std::string::npos, ".bmp") == 0;
}

std::string ScratchFiles::madePictureName(int n) {
    return "made" + std::to_string(n) + ".bmp";
}

bool ScratchFiles::isMadePictureName(const std::string& name) {
    // made<digits>.bmp
    constexpr std::size_t kPrefix = 4;
    constexpr std::size_t kSuffix = 4;
    // A size above eight leaves room for at least one digit, so made.bmp is refused.
    if (name.size() <= kPrefix + kSuffix || name.compare(0, kPrefix, "made") != 0 ||
        name.compare(name.size() - kSuffix, kSuffix, ".bmp") != 0) {
        return false;
    }
    // Every character between the prefix and .bmp must be a digit; made07.bmp passes.
    return std::all_of(name.begin() + kPrefix, name.end() - kSuffix,
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}
