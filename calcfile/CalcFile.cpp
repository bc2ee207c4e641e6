/*
 * Builds, reads, checks and writes calculator files that hold one variable. `wrap` lays out an
 * "other" variable's data as a size word, the content and a trailer, and `content()` walks back
 * through that trailer to find the content again. `parse` checks the signature, the header sizes,
 * the single-variable header and the checksum before it copies out the folder, name, type and
 * data; `read` gives it a file's bytes. `write` hands the data to libtifiles, writing to a
 * temporary file, then reads that file back through `read` and compares it with `*this` before it
 * takes the target's name.
 */
#include "CalcFile.h"

#include "ByteOrder.h"

#include <glib.h>
#include <tifiles.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

using namespace calcfile;

namespace {

using byteorder::bigEndian16;
using byteorder::littleEndian16;
using byteorder::littleEndian32;

// The library reports its failures through glib's log as well as by its result; the result is
// turned into our own message, so its log lines would only say the same thing twice.
void ignoreLibraryLog(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

void initLibrary() {
    // The function-local static runs the lambda only on the first call, so the log handler is
    // installed and the library initialised once per process. The handler is set before
    // `tifiles_library_init`, so messages from the initialisation are silenced as well.
    static const int once = [] {
        g_log_set_handler("tifiles", static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK),
                          ignoreLibraryLog, nullptr);
        return tifiles_library_init();
    }();
    (void)once;
}

// A fixed-size name field: its bytes up to the first zero.
std::string nameField(std::span<const std::uint8_t> b, std::size_t at) {
    // A field with no zero byte yields all 8 bytes. `subspan` needs `at + kNameSize` within `b`,
    // which `parse` ensures by checking the length first.
    const auto field = b.subspan(at, kNameSize);
    const auto end = std::find(field.begin(), field.end(), 0);
    return std::string(field.begin(), end);
}

bool isNameCharacter(char c, bool first) {
    // ASCII letters only; digits and _ are allowed everywhere but the first position.
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return letter || (!first && ((c >= '0' && c <= '9') || c == '_'));
}

Failure damaged(const std::string& why) {
    return failure("is damaged: " + why);
}

} // namespace

CalcFile CalcFile::wrap(TargetModel model, std::string_view varName, std::string_view typeTag,
                        std::span<const std::uint8_t> content) {
    // `following` is what the size word counts: the content plus the 00, tag, 00, F8 trailer. For
    // example, 100 bytes of content with the tag "icon" give 100 + 7 = 107, so the size word is 00
    // 6B. Only the low 16 bits are kept; `write` refuses data larger than `kMaxHeapBlock`.
    const std::size_t following = content.size() + trailerSize(typeTag);
    CalcFile file;
    file.model = model;
    file.varName = varName;
    file.type = kOtherTypeId;
    file.data.reserve(kSizeWordLength + following);
    file.data.push_back(static_cast<std::uint8_t>(following >> 8));
    file.data.push_back(static_cast<std::uint8_t>(following & 0xFF));
    file.data.insert(file.data.end(), content.begin(), content.end());
    file.data.push_back(0);
    file.data.insert(file.data.end(), typeTag.begin(), typeTag.end());
    file.data.push_back(0);
    file.data.push_back(kOtherEndMark);
    return file;
}

std::span<const std::uint8_t> CalcFile::content() const {
    // The trailer runs back from F8 to the zero before the tag.
    if (data.size() < kSizeWordLength + 3 || data.back() != kOtherEndMark) {
        return {};
    }
    const std::span<const std::uint8_t> all(data);
    // Example: content a b c with the tag "icon" gives sz sz a b c 00 i c o n 00 F8, 12 bytes, so
    // `tagEnd` is 10. The loop stops at 6 because byte 5 is zero, and the subspan is `(2, 3)`,
    // which is a b c. Zero bytes inside the content are fine because the scan stops at the first
    // zero it meets going back from the tag.
    const std::size_t tagEnd = all.size() - 2; // the zero after the tag
    std::size_t zero = tagEnd;
    while (zero > kSizeWordLength && all[zero - 1] != 0) {
        --zero;
    }
    // No zero was found after the size word, so the data has no trailer.
    if (zero <= kSizeWordLength) {
        return {};
    }
    return all.subspan(kSizeWordLength, zero - 1 - kSizeWordLength);
}

Result<TargetModel> CalcFile::modelOfSignature(std::span<const std::uint8_t> image) {
    if (image.size() >= kSignatureSize) {
        const std::string_view signature(reinterpret_cast<const char*>(image.data()),
                                         kSignatureSize);
        // The whole 8-byte signature must match exactly; the TI-89 one is tried first.
        if (signature == kSignatureTi89) {
            return TargetModel::Ti89;
        }
        if (signature == kSignatureTi92Plus) {
            return TargetModel::Ti92PlusV200;
        }
    }
    return failure("is not a TI-89 or TI-92 Plus calculator file");
}

Result<CalcFile> CalcFile::parse(std::span<const std::uint8_t> image) {
    const Result<TargetModel> model = modelOfSignature(image);
    if (!model) {
        return failure(model.error());
    }
    // This is 88 bytes of framing plus the size word, so every header field read below lies within
    // the image.
    if (image.size() < kFramingSize + kSizeWordLength) {
        return damaged("it ends inside its header");
    }
    if (littleEndian32(image, kFileSizeOffset) != image.size()) {
        return damaged("the file size in its header is not its length");
    }
    // The file must hold exactly one variable whose data starts at offset 82, behind the A5 5A
    // marker.
    if (littleEndian16(image, kVariableCountOffset) != 1 ||
        littleEndian32(image, kEntryDataOffsetField) != kDataOffset ||
        image[kDataMarkerOffset] != kDataMarker[0] ||
        image[kDataMarkerOffset + 1] != kDataMarker[1]) {
        return damaged("its header does not describe one variable");
    }
    // The data runs from the size word at 86 up to the checksum, so its length is the file length
    // minus 88.
    const std::size_t dataSize = image.size() - kFramingSize;
    if (bigEndian16(image, kSizeWordOffset) + kSizeWordLength != dataSize) {
        return damaged("the size of its variable is not the length of its data");
    }
    const auto data = image.subspan(kSizeWordOffset, dataSize);
    // This is a 16-bit sum that wraps on overflow, taken over the data including the size word.
    std::uint16_t sum = 0;
    for (std::uint8_t b : data) {
        sum = static_cast<std::uint16_t>(sum + b);
    }
    if (littleEndian16(image, image.size() - kChecksumSize) != sum) {
        return damaged("its checksum does not match");
    }
    CalcFile file;
    file.model = *model;
    file.folder = nameField(image, kFolderOffset);
    file.varName = nameField(image, kEntryNameOffset);
    file.type = image[kEntryTypeOffset];
    file.data.assign(data.begin(), data.end());
    return file;
}

Result<std::vector<std::uint8_t>> CalcFile::readBytes(const std::string& path) {
    return fileio::readRegularFile(path, kMaxFileSize);
}

Result<CalcFile> CalcFile::read(const std::string& path) {
    Result<std::vector<std::uint8_t>> bytes = readBytes(path);
    if (!bytes) {
        return bytes.failure();
    }
    return parse(*bytes);
}

std::optional<TargetModel> CalcFile::modelOfName(std::string_view path) {
    const auto endsWith = [path](std::string_view extension) {
        // The comparison ignores case. An empty extension never matches, so a model with no second
        // extension is not matched by every path.
        return !extension.empty() && path.size() >= extension.size() &&
               std::equal(extension.begin(), extension.end(), path.end() - extension.size(),
                          [](char a, char b) { return std::tolower(a) == std::tolower(b); });
    };
    // TI-89 is tried first, so a path matching both models is reported as TI-89.
    for (TargetModel model : {TargetModel::Ti89, TargetModel::Ti92PlusV200}) {
        if (endsWith(traitsOf(model).extension) || endsWith(traitsOf(model).otherExtension)) {
            return model;
        }
    }
    return std::nullopt;
}

Status CalcFile::checkName(std::string_view name, std::string_view what) {
    if (name.empty() || name.size() > kNameSize) {
        return failure("the " + std::string(what) + " must have 1 to 8 characters");
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (!isNameCharacter(name[i], i == 0)) {
            return failure("the " + std::string(what) +
                           " must be a letter followed by letters, digits or _");
        }
    }
    return {};
}

Status CalcFile::checkNames(std::string_view varName, std::string_view typeTag) {
    if (const Status name = checkName(varName); !name) {
        return name;
    }
    // A tag that passes this check holds no zero byte, which the backward scan in `content()`
    // relies on to stop at the zero before the tag.
    if (typeTag.empty() || typeTag.size() > 4) {
        return failure("the type tag must have 1 to 4 characters");
    }
    for (char c : typeTag) {
        if (c < 0x21 || c > 0x7E) {
            return failure("the type tag must be printable ASCII without blanks");
        }
    }
    return {};
}

Status CalcFile::write(const std::string& path, fileio::Existing existing) const {
    // The data must at least hold its size word and must fit the calculator's single heap block.
    if (data.size() < kSizeWordLength || data.size() > kMaxHeapBlock) {
        return failure("cannot write " + path + ": the variable does not fit in the calculator");
    }
    initLibrary();
    const std::string cannotWrite = "cannot write " + path + ": ";
    // The library writes to this temporary file, and `path` is touched only by `commitTemporary`
    // after the read-back check passes.
    const Result<std::string> temporary = fileio::createTemporaryBeside(path);
    if (!temporary) {
        return failure(cannotWrite + temporary.error());
    }

    FileContent* content =
        tifiles_content_create_regular(model == TargetModel::Ti89 ? CALC_TI89 : CALC_TI92P);
    // `snprintf` cuts the name to the field's size and always ends it with a zero.
    std::snprintf(content->default_folder, sizeof content->default_folder, "%s", folder.c_str());
    // The library puts a date in the comment; a fixed text keeps the output reproducible.
    std::memset(content->comment, 0, sizeof content->comment);
    std::memcpy(content->comment, kFileComment.data(), kFileComment.size());
    VarEntry* entry = tifiles_ve_create_alloc_data(static_cast<std::uint32_t>(data.size()));
    std::snprintf(entry->folder, sizeof entry->folder, "%s", folder.c_str());
    std::snprintf(entry->name, sizeof entry->name, "%s", varName.c_str());
    entry->type = type;
    entry->attr = 0; // not archived, not locked
    entry->size = static_cast<std::uint32_t>(data.size());
    std::memcpy(entry->data, data.data(), data.size());
    tifiles_content_add_entry(content, entry); // the content owns the entry from here on
    const int failed = tifiles_file_write_regular(temporary->c_str(), content, nullptr);
    tifiles_content_delete_regular(content);

    // The library does not report every failed write (a full disk can leave an empty file), so
    // what it wrote is read back and must be exactly this file.
    const Result<CalcFile> back = read(*temporary);
    // The defaulted `==` compares model, folder, name, type and data, so any difference in what
    // was written discards the temporary file.
    if (failed != 0 || !back || *back != *this) {
        fileio::discardTemporary(*temporary);
        // Only when the library reported success and the re-read could not read the file is that
        // read's own error passed on; every other mismatch is reported as an incomplete file.
        if (failed == 0 && !back && back.kind() == FailureKind::Unreadable) {
            return failure(cannotWrite + "the file written " + back.error());
        }
        return failure(cannotWrite + "the file came out incomplete (is the disk full?)");
    }
    if (const Status committed = fileio::commitTemporary(*temporary, path, existing); !committed) {
        return failure(cannotWrite + committed.error());
    }
    return {};
}

std::string CalcFile::foldedName(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        const auto byte = static_cast<unsigned char>(c);
        // This shifts A to Z and the Latin-1 capitals 0xC0 to 0xDE, except 0xD7, up by 0x20. For
        // example, 'K' (0x4B) becomes 'k' (0x6B) and 0xC9 becomes 0xE9; all other bytes stay as
        // they are.
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7)) {
            c = static_cast<char>(byte + 0x20);
        }
    }
    return out;
}
