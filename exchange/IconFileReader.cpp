/*
 * Reads icon databases out of calculator files. read() loads the bytes and hands them to parse(),
 * which checks them in a fixed order: the payload magic, then the signature, then the whole file's
 * structure, then whether the name's extension agrees with the signature. Only after all of these
 * does fromVariable() read the payload records out of the variable's content. checkDatabase() runs
 * fromVariable() and marks any failure as NotADatabase. entriesFor() and databaseNameFromPath()
 * turn what was read into entries and a database name.
 */
#include "IconFileReader.h"

#include "CalcFile.h"
#include "IconCodec.h"
#include "QtStrings.h"
#include "ScratchFiles.h"

Result<IconFile> IconFileReader::read(const QString& path) {
    const Result<std::vector<std::uint8_t>> bytes = CalcFile::readBytes(toStdString(path));
    if (!bytes) {
        return failure(bytes.error());
    }
    return parse(*bytes, path);
}

Result<IconFile> IconFileReader::parse(std::span<const std::uint8_t> image,
                                       const QString& fileName) {
    // Without the magic where the payload starts, the file holds no database, whatever it is.
    if (const auto magic = readPayload(image, calcfile::kContentOffset);
        !magic && magic.kind() == FailureKind::NotADatabase) {
        // Only a NotADatabase failure stops here. Any other failure of the payload at the content
        // offset is left to the checks below.
        return failure(magic.error());
    }
    // The signature is checked before the full parse, so a file without a known signature fails
    // with this message.
    if (!CalcFile::modelOfSignature(image)) {
        return failure("is damaged: it does not start with a TI-89 or TI-92 Plus signature");
    }
    const Result<CalcFile> file = CalcFile::parse(image);
    if (!file) {
        return failure(file.error());
    }
    // A name whose extension promises no model passes; only a promise that differs from the
    // signature fails.
    if (const auto promised = CalcFile::modelOfName(toStdString(fileName));
        promised && *promised != file->model) {
        return failure("is damaged: its name says " + std::string(traitsOf(*promised).typeText) +
                       " but its signature says " + std::string(traitsOf(file->model).typeText));
    }
    return fromVariable(*file);
}

Result<IconFile> IconFileReader::fromVariable(const CalcFile& file) {
    std::span<const std::uint8_t> content = file.content();
    // An empty content is refused before readPayload, which then reads from offset 0 of the
    // content, not of the file.
    if (content.empty()) {
        return failure("is damaged: its variable does not end as a database does");
    }
    Result<std::vector<PayloadRecord>> records = readPayload(content, 0);
    if (!records) {
        return records.failure();
    }
    return IconFile{file.model, std::move(*records)};
}

Status IconFileReader::checkDatabase(const CalcFile& file) {
    // Every failure of fromVariable is rewrapped with this prefix and the kind NotADatabase,
    // whatever its own kind was.
    if (const Result<IconFile> icons = fromVariable(file); !icons) {
        return failure("is not an icon database: " + icons.error(), FailureKind::NotADatabase);
    }
    return {};
}

std::vector<IconEntry> IconFileReader::entriesFor(const std::vector<PayloadRecord>& records,
                                                  int firstNumber,
                                                  std::set<std::string>& namesInUse) {
    std::vector<IconEntry> entries;
    entries.reserve(records.size());
    for (const PayloadRecord& r : records) {
        // k counts the entries made so far, so firstNumber 5 with three records gives the numbers
        // 5, 6 and 7.
        const int k = firstNumber + static_cast<int>(entries.size());
        std::string scratch = ScratchFiles::pictureName(k, namesInUse);
        // Each name is added before the next record asks for one, so two records of one call never
        // share a scratch name.
        namesInUse.insert(scratch);
        entries.push_back({r.name, r.comment, std::move(scratch), r.recordSize});
    }
    return entries;
}

std::string IconFileReader::databaseNameFromPath(const QString& path) {
    // lastIndexOf gives -1 when there is no separator, and +1 then keeps the whole path. For
    // example, "C:\dir/icons.89g" gives "icons.89g", and chopping four characters leaves "icons".
    QString name = path.mid(
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1);
    if (name.size() > 4) {
        name.chop(4);
    }
    return toStdString(name);
}
