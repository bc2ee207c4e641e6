/*
 * Builds and reads single-variable calculator files through libtifiles. variableData lays out the
 * variable's bytes and checkNames validates the command line's names. write turns these into a
 * one-entry file, written under a temporary name that is then renamed into place. read loads a
 * file back and copies out its single entry and both checksums. Both write and read start
 * libtifiles first, and only the first such call initialises it.
 */
#include "TiVariableFile.h"

#include "Payload.h"

#include <tifiles.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void initLibrary() {
    // A function-local static runs its initialiser exactly once, however often write or read is
    // called.
    static const int once = tifiles_library_init();
    (void)once;
}

std::string systemError(const std::string& what) {
    // errno must still hold the failing call's code, so this is called before anything else that
    // may change it.
    return what + ": " + std::strerror(errno);
}

// Only ASCII letters may open a name; later characters may also be digits or _.
bool isNameCharacter(char c, bool first) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return letter || (!first && ((c >= '0' && c <= '9') || c == '_'));
}

} // namespace

// Ties the "icon" limit to the payload's limit at compile time, so changing either constant breaks
// the build.
static_assert(TiVariableFile::maxContentSize("icon") == payload::kMaxSizeInOneVariable);

std::vector<std::uint8_t> TiVariableFile::variableData(std::span<const std::uint8_t> content,
                                                       std::string_view typeTag) {
    // Counts the bytes after the size word: content, 00, tag, 00, F8. For 100 bytes and "icon":
    // 100 + 4 + 3 = 107, stored high byte first as 00 6B.
    const std::size_t following = content.size() + typeTag.size() + 3;
    std::vector<std::uint8_t> data;
    data.reserve(kSizeWordLength + following);
    data.push_back(static_cast<std::uint8_t>(following >> 8));
    data.push_back(static_cast<std::uint8_t>(following & 0xFF));
    data.insert(data.end(), content.begin(), content.end());
    data.push_back(0);
    for (char c : typeTag) {
        data.push_back(static_cast<std::uint8_t>(c));
    }
    data.push_back(0);
    data.push_back(kOtherTag);
    return data;
}

std::string TiVariableFile::checkNames(std::string_view varName, std::string_view typeTag) {
    if (varName.empty() || varName.size() > 8) {
        return "the variable name must have 1 to 8 characters";
    }
    for (std::size_t i = 0; i < varName.size(); ++i) {
        if (!isNameCharacter(varName[i], i == 0)) {
            return "the variable name must be a letter followed by letters, digits or _";
        }
    }
    if (typeTag.empty() || typeTag.size() > 4) {
        return "the type tag must have 1 to 4 characters";
    }
    for (char c : typeTag) {
        // From 0x21 to 0x7E: printable ASCII, space excluded.
        if (c < 0x21 || c > 0x7E) {
            return "the type tag must be printable ASCII without blanks";
        }
    }
    return {};
}

std::string TiVariableFile::write(const std::string& path, TargetModel model,
                                  std::string_view varName, std::string_view typeTag,
                                  std::span<const std::uint8_t> content) {
    if (std::string error = checkNames(varName, typeTag); !error.empty()) {
        return error;
    }
    // Checked before any file is created, so an oversized input leaves nothing behind.
    if (content.size() > maxContentSize(typeTag)) {
        return "the input has " + std::to_string(content.size()) +
               " bytes; one calculator variable holds at most " +
               std::to_string(maxContentSize(typeTag));
    }
    initLibrary();

    // mkstemp fills in the XXXXXX; the temporary sits beside path so the later rename stays on one
    // file system.
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        return systemError("cannot create a file beside " + path);
    }
    // mkstemp creates the file private; give it the permissions a plain new file gets.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);

    const std::vector<std::uint8_t> data = variableData(content, typeTag);
    FileContent* file =
        tifiles_content_create_regular(model == TargetModel::Ti89 ? CALC_TI89 : CALC_TI92P);
    std::snprintf(file->default_folder, sizeof file->default_folder, "%s", kFolder.data());
    // The library puts a date in the comment; a fixed text keeps the output reproducible.
    std::memset(file->comment, 0, sizeof file->comment);
    std::memcpy(file->comment, kFileComment.data(), kFileComment.size());
    VarEntry* entry = tifiles_ve_create_alloc_data(static_cast<std::uint32_t>(data.size()));
    std::snprintf(entry->folder, sizeof entry->folder, "%s", kFolder.data());
    // The precision bounds the copy because a string_view need not end in a null byte.
    std::snprintf(entry->name, sizeof entry->name, "%.*s", static_cast<int>(varName.size()),
                  varName.data());
    entry->type = kOtherTypeId;
    entry->attr = 0; // not archived, not locked
    entry->size = static_cast<std::uint32_t>(data.size());
    std::memcpy(entry->data, data.data(), data.size());
    tifiles_content_add_entry(file, entry); // the content owns the entry from here on

    const int failed = tifiles_file_write_regular(temporary.c_str(), file, nullptr);
    // Deleted whether or not the write succeeded, and the entry with it.
    tifiles_content_delete_regular(file);
    if (failed != 0) {
        std::remove(temporary.c_str());
        return "cannot write " + path + " (libtifiles error " + std::to_string(failed) + ")";
    }
    // rename replaces any file already at path in one step, so readers see either the old file or
    // the whole new one.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        // The error text is made before remove, which could change errno.
        const std::string error = systemError("cannot rename " + temporary + " to " + path);
        std::remove(temporary.c_str());
        return error;
    }
    return {};
}

std::string TiVariableFile::read(const std::string& path, Contents& out) {
    initLibrary();
    std::ifstream raw(path, std::ios::binary);
    char signature[8] = {};
    // A file that cannot be opened or is shorter than 8 bytes fails here.
    if (!raw.read(signature, sizeof signature)) {
        return "cannot read the signature of " + path;
    }
    out.signature.assign(signature, sizeof signature);

    FileContent* file = tifiles_content_create_regular(CALC_NONE);
    // On failure libtifiles has freed the content already.
    if (const int failed = tifiles_file_read_regular(path.c_str(), file); failed != 0) {
        return "libtifiles cannot read " + path + " (error " + std::to_string(failed) + ")";
    }
    std::string error;
    // Any count other than one is refused, yet the content is still freed below.
    if (file->num_entries != 1) {
        error = path + " holds " + std::to_string(file->num_entries) + " variables, not one";
    } else {
        const VarEntry* entry = file->entries[0];
        out.folder = entry->folder;
        out.varName = entry->name;
        out.type = entry->type;
        out.data.assign(entry->data, entry->data + entry->size);
        // Both checksums are handed out; read leaves comparing them to the caller.
        out.storedChecksum = file->stored_checksum;
        out.computedChecksum = file->checksum;
    }
    tifiles_content_delete_regular(file);
    return error;
}
