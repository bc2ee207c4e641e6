#include "ExplorerEdits.h"

#include "AddedIcons.h"

#include "CalcCharset.h"
#include "CalcFileLayout.h"
#include "DeleteEntriesCommand.h"
#include "DeleteEntryCommand.h"
#include "FileSystem.h"
#include "IconClipboard.h"
#include "IconCodec.h"
#include "IconDocument.h"
#include "InsertEntriesCommand.h"
#include "Messages.h"
#include "MoveEntriesCommand.h"
#include "PictureDrawer.h"
#include "PlainBmp.h"
#include "QImageIconCanvas.h"
#include "QtStrings.h"
#include "ReorderEntriesCommand.h"
#include "ScratchFiles.h"
#include "UserDialogs.h"

#include <QBuffer>
#include <QClipboard>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QSet>

#include <memory>

ExplorerEdits::ExplorerEdits(IconDocument& document, UserDialogs& dialogs, FileSystem& files,
                             const PictureDrawer& drawer, QString scratch)
    : document_(document), dialogs_(dialogs), files_(files), drawer_(drawer),
      scratch_(std::move(scratch)) {}

void ExplorerEdits::remove(const std::vector<int>& entries) {
    if (entries.size() == 1) {
        document_.undoStack().push(
            new DeleteEntryCommand(tr("Delete"), document_, entries.front()));
    } else if (!entries.empty()) {
        document_.undoStack().push(new DeleteEntriesCommand(tr("Delete"), document_, entries));
    }
}

std::vector<PayloadRecord> ExplorerEdits::records(const std::vector<int>& entries) const {
    std::vector<PayloadRecord> icons;
    icons.reserve(entries.size());
    QImageIconCanvas canvas(&files_);
    const IconDatabase& db = document_.database();
    for (const int k : entries) {
        const IconEntry& e = db.entry(k);
        // A picture that cannot be read goes as the empty screen the grid shows for it.
        const Result<IconBitmap> bitmap =
            encodeIcon(canvas, toStdString(drawer_.picturePath(e.iconFile)));
        icons.push_back({e.name, e.comment, e.recordSize, bitmap ? *bitmap : IconBitmap{}});
    }
    return icons;
}

namespace {

// Beside the icons, the wizard that copied them says where their pictures are: its scratch
// folder, its database's start (IconDocument::startId), and each entry's picture file as the
// entry names it.
constexpr const char* kPictureFilesType = "application/x-ksicons-icon-files";

} // namespace

void ExplorerEdits::copy(const std::vector<int>& entries) const {
    if (entries.empty()) {
        return;
    }
    QMimeData* mime = IconClipboard::mimeData(records(entries));
    QStringList files{QDir(scratch_).absolutePath(), QString::number(document_.startId())};
    for (const int k : entries) {
        files << toQString(document_.database().entry(k).iconFile);
    }
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << files;
    mime->setData(QString::fromLatin1(kPictureFilesType), bytes);
    QGuiApplication::clipboard()->setMimeData(mime);
}

QStringList ExplorerEdits::sourcePictures(const QMimeData* data) const {
    if (data == nullptr || !data->hasFormat(QString::fromLatin1(kPictureFilesType))) {
        return {};
    }
    QStringList files;
    QDataStream in(data->data(QString::fromLatin1(kPictureFilesType)));
    in >> files;
    // Only this wizard (the folder's lock lets one alone work in it) on the same database names
    // pictures it can use as they are: another database opened since wrote its own.
    if (files.size() < 2 || files.takeFirst() != QDir(scratch_).absolutePath() ||
        files.takeFirst() != QString::number(document_.startId())) {
        return {};
    }
    return files;
}

void ExplorerEdits::cut(const std::vector<int>& entries) {
    if (entries.empty()) {
        return;
    }
    copy(entries);
    document_.undoStack().push(new DeleteEntriesCommand(tr("Cut"), document_, entries));
}

bool ExplorerEdits::fits(const std::vector<IconEntry>& entries) {
    const IconDatabase& db = document_.database();
    // A database one calculator file holds stays one; one past that already (as a merge may
    // leave it) takes the icons, and the window says again that Create! refuses it.
    if (document_.roomFor(entries) == IconDocument::Room::TooManyBytes &&
        payloadSize(db.entries()) > calcfile::kMaxPayloadSize) {
        return true;
    }
    return AddedIcons::fits(db, entries, entries.size(), dialogs_);
}

std::optional<std::vector<IconEntry>>
ExplorerEdits::savePictures(const std::vector<PayloadRecord>& icons, int k,
                            const QStringList& sources) {
    // A name no entry uses may still be the picture of an entry deleted, which an undo brings
    // back: a file already there is never written over.
    // Looked up once a picture is to be written: a paste of pictures already there needs none.
    std::optional<std::set<std::string>> names;
    auto inUse = [&]() -> std::set<std::string>& {
        if (!names) {
            names = ScratchFiles::namesInUse(document_.database(), scratch_);
        }
        return *names;
    };
    const QDir folder(scratch_);
    std::vector<IconEntry> entries;
    entries.reserve(icons.size());
    std::vector<std::string> written;
    for (const PayloadRecord& r : icons) {
        const auto i = static_cast<qsizetype>(entries.size());
        // Icons copied in this wizard show the pictures their entries showed, which no entry
        // ever writes over: a paste of thousands writes none of them again.
        if (sources.size() == static_cast<qsizetype>(icons.size()) && !sources.at(i).isEmpty() &&
            files_.exists(drawer_.picturePath(toStdString(sources.at(i))))) {
            entries.push_back({r.name, r.comment, toStdString(sources.at(i)), r.recordSize});
            continue;
        }
        const int number = k + static_cast<int>(i);
        std::string name = ScratchFiles::pictureName(number, inUse());
        while (files_.exists(folder.filePath(toQString(name)))) {
            inUse().insert(name);
            name = ScratchFiles::pictureName(number, inUse());
        }
        inUse().insert(name);
        const std::vector<std::uint8_t> bytes = PlainBmp::write(r.bitmap);
        if (const Status saved = files_.writeScratchFile(folder.filePath(toQString(name)), bytes);
            !saved) {
            for (const std::string& w : written) {
                files_.remove(folder.filePath(toQString(w)));
            }
            dialogs_.message(tr("The icons cannot be pasted: %1 cannot be written in %2 (%3).")
                                 .arg(toQString(name), QDir::toNativeSeparators(scratch_),
                                      toQString(saved.error())),
                             UserDialogs::Icon::Critical);
            return std::nullopt;
        }
        written.push_back(name);
        entries.push_back({r.name, r.comment, std::move(name), r.recordSize});
    }
    return entries;
}

bool ExplorerEdits::paste(int k) {
    const std::optional<std::vector<PayloadRecord>> icons =
        IconClipboard::icons(QGuiApplication::clipboard()->mimeData());
    if (!icons || icons->empty()) {
        return false;
    }
    // The room first, on entries without pictures: nothing is written for a paste refused.
    std::vector<IconEntry> sized;
    sized.reserve(icons->size());
    for (const PayloadRecord& r : *icons) {
        sized.push_back({r.name, r.comment, {}, r.recordSize});
    }
    if (!fits(sized)) {
        return false;
    }
    std::optional<std::vector<IconEntry>> entries =
        savePictures(*icons, k, sourcePictures(QGuiApplication::clipboard()->mimeData()));
    if (!entries) {
        return false;
    }
    document_.undoStack().push(
        new InsertEntriesCommand(tr("Paste"), document_, k, std::move(*entries)));
    return true;
}

bool ExplorerEdits::duplicate(const std::vector<int>& entries) {
    if (entries.empty()) {
        return false;
    }
    std::vector<IconEntry> copies;
    copies.reserve(entries.size());
    for (const int k : entries) {
        // The copy shows the same picture file: no entry ever writes over its picture.
        copies.push_back(document_.database().entry(k));
    }
    if (!fits(copies)) {
        return false;
    }
    document_.undoStack().push(new InsertEntriesCommand(tr("Duplicate"), document_,
                                                        entries.back() + 1, std::move(copies)));
    return true;
}

void ExplorerEdits::move(const std::vector<int>& entries, int before) {
    if (entries.empty()) {
        return;
    }
    auto command = std::make_unique<MoveEntriesCommand>(tr("Move"), document_, entries, before);
    if (command->movesAnything()) {
        document_.undoStack().push(command.release());
    }
}

void ExplorerEdits::sort(Order order) {
    using Key = ReorderEntriesCommand::Key;
    switch (order) {
    case Order::CommentAToZ:
        document_.undoStack().push(
            new ReorderEntriesCommand(tr("Sort by comment"), document_, Key::Comment, false));
        break;
    case Order::NameZToA:
        document_.undoStack().push(
            new ReorderEntriesCommand(tr("Sort by name, Z to A"), document_, Key::Name, true));
        break;
    case Order::CommentZToA:
        document_.undoStack().push(new ReorderEntriesCommand(tr("Sort by comment, Z to A"),
                                                             document_, Key::Comment, true));
        break;
    }
}

namespace {

// A file name of the icon's name: its characters as the window shows them, less those no file
// name may hold; an icon without a name by its number.
QString fileStem(const IconEntry& e, int k) {
    QString stem = CalcCharset::toText(e.name);
    for (QChar& c : stem) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20) {
            c = QLatin1Char('_');
        }
    }
    if (stem.isEmpty() || stem == QLatin1String(".") || stem == QLatin1String("..")) {
        stem = QStringLiteral("icon%1").arg(k);
    }
    return stem;
}

} // namespace

void ExplorerEdits::exportPictures(const std::vector<int>& entries) {
    if (entries.empty()) {
        return;
    }
    const std::optional<UserDialogs::PictureExport> chosen = dialogs_.choosePictureExport();
    if (!chosen) {
        return;
    }
    const bool png = chosen->format == QLatin1String("png");
    const QDir folder(chosen->folder);
    // Names alike get "-2", "-3", ... in the order of the entries.
    QSet<QString> taken;
    QStringList paths;
    QStringList existing;
    const IconDatabase& db = document_.database();
    for (const int k : entries) {
        const QString stem = fileStem(db.entry(k), k);
        QString name = stem + QLatin1Char('.') + chosen->format;
        for (int n = 2; taken.contains(name.toCaseFolded()); ++n) {
            name = QStringLiteral("%1-%2.%3").arg(stem).arg(n).arg(chosen->format);
        }
        taken.insert(name.toCaseFolded());
        paths << folder.filePath(name);
        if (files_.exists(paths.back())) {
            existing << name;
        }
    }
    if (!existing.isEmpty() &&
        !dialogs_.askYesNo(tr("%n of these pictures are in %1 already:\n%2\nReplace them?", nullptr,
                              static_cast<int>(existing.size()))
                               .arg(QDir::toNativeSeparators(chosen->folder),
                                    existing.mid(0, 10).join(QLatin1Char('\n'))),
                           UserDialogs::Icon::Question)) {
        return;
    }
    const std::vector<PayloadRecord> icons = records(entries);
    for (std::size_t i = 0; i < icons.size(); ++i) {
        std::vector<std::uint8_t> bytes;
        if (png) {
            QByteArray encoded;
            QBuffer buffer(&encoded);
            buffer.open(QIODevice::WriteOnly);
            IconClipboard::picture({icons[i]})
                .convertToFormat(QImage::Format_Mono)
                .save(&buffer, "PNG");
            bytes.assign(encoded.begin(), encoded.end());
        } else {
            bytes = PlainBmp::write(icons[i].bitmap);
        }
        const QString& path = paths.at(static_cast<qsizetype>(i));
        // Written whole or not at all, without a wait for the disk per picture: thousands of
        // them would wait for it thousands of times.
        if (const Status written = files_.writeScratchFile(path, bytes); !written) {
            dialogs_.message(tr("%1 cannot be written: %2\n%n picture(s) were written before it.",
                                nullptr, static_cast<int>(i))
                                 .arg(QDir::toNativeSeparators(path), toQString(written.error())),
                             UserDialogs::Icon::Critical);
            return;
        }
    }
}
