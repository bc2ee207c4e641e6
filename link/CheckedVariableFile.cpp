#include "CheckedVariableFile.h"

#include "FileIo.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The layout of a TI-68k variable or group file: a header, then one 16-byte entry per variable
// or folder (its data's offset from the file's start, name, type, attribute), then the file's
// size.
constexpr std::size_t kSignatureSize = 8;
constexpr std::size_t kEntryCountAt = 0x3A;
constexpr std::size_t kTableAt = 0x3C;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kTypeInEntry = 12;
static_assert(kTableAt == kEntryCountAt + 2);
// A folder's entry, whose offset is its next variable's.
constexpr std::uint8_t kFolderType = 0x1F;
// What a variable's data has around it besides what libtifiles sizes: 4 zero bytes before it and
// a checksum word after it.
constexpr std::uint32_t kAroundData = 4 + 2;

// As libtifiles's own refusal reads, with the reason after it.
const std::string kDamaged = "is not a calculator variable or group file, or is damaged: ";

constexpr std::array<std::string_view, 4> kSignatures68k = {"**TI89**", "**TI92P*", "**TI92**",
                                                            "**V200**"};

std::uint32_t littleEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 |
           std::uint32_t{bytes[at + 2]} << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

bool isOf68k(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kSignatureSize) {
        return false;
    }
    std::string signature(bytes.begin(), bytes.begin() + kSignatureSize);
    std::transform(signature.begin(), signature.end(), signature.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return std::find(kSignatures68k.begin(), kSignatures68k.end(), signature) !=
           kSignatures68k.end();
}

std::string extensionOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return {};
    }
    // Only a plain extension: the rest of the link's name is ours.
    const std::string extension = path.substr(dot);
    const bool plain =
        extension.size() <= 8 && std::all_of(extension.begin() + 1, extension.end(),
                                             [](unsigned char c) { return std::isalnum(c) != 0; });
    return plain ? extension : std::string();
}

} // namespace

Status CheckedVariableFile::checkEntries(std::span<const std::uint8_t> bytes) {
    if (!isOf68k(bytes) || bytes.size() < kTableAt) {
        return {}; // libtifiles reads the rest of what a header holds, and refuses a short one
    }
    const std::size_t count = bytes[kEntryCountAt] | std::size_t{bytes[kEntryCountAt + 1]} << 8;
    // Each variable's entry is followed by 4 bytes: the next entry's offset, or the file's size.
    if (kTableAt + count * kEntrySize + 4 > bytes.size()) {
        return failure(kDamaged + "its table of entries runs past its end");
    }
    const std::uint64_t size = bytes.size();
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = kTableAt + i * kEntrySize;
        if (bytes[entry + kTypeInEntry] == kFolderType) {
            continue;
        }
        const std::uint64_t offset = littleEndian32(bytes, entry);
        const std::uint64_t next = littleEndian32(bytes, entry + kEntrySize);
        if (offset > size || next > size || next < offset + kAroundData) {
            return failure(kDamaged + "entry " + std::to_string(i + 1) + " lies outside the file");
        }
        total += next - offset - kAroundData;
        if (total > size) {
            return failure(kDamaged + "its entries share their data");
        }
    }
    return {};
}

Result<CheckedVariableFile> CheckedVariableFile::open(const std::string& path,
                                                      std::size_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return failure("cannot be opened: " + fileio::errnoText(errno), FailureKind::Unreadable);
    }
    struct Closer {
        int fd;
        ~Closer() {
            if (fd >= 0) {
                close(fd);
            }
        }
    } closer{fd};
    const std::string opened = "/proc/self/fd/" + std::to_string(fd);
    Result<std::vector<std::uint8_t>> bytes = fileio::readRegularFile(opened, maxBytes);
    if (!bytes) {
        return bytes.failure();
    }
    if (const Status checked = checkEntries(*bytes); !checked) {
        return checked.failure();
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string folder =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/ksicons-variable-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) {
        return failure("cannot be read: " + fileio::errnoText(errno), FailureKind::Unreadable);
    }
    std::string link = folder + "/variable" + extensionOf(path);
    if (symlink(opened.c_str(), link.c_str()) != 0) {
        const int error = errno;
        rmdir(folder.c_str());
        return failure("cannot be read: " + fileio::errnoText(error), FailureKind::Unreadable);
    }
    closer.fd = -1; // open as long as the link names it
    return CheckedVariableFile(fd, std::move(*bytes), std::move(folder), std::move(link));
}

CheckedVariableFile::CheckedVariableFile(CheckedVariableFile&& other) noexcept
    : fd_(other.fd_), bytes_(std::move(other.bytes_)), folder_(std::move(other.folder_)),
      linkPath_(std::move(other.linkPath_)) {
    other.fd_ = -1;
    other.folder_.clear();
    other.linkPath_.clear();
}

CheckedVariableFile::~CheckedVariableFile() {
    if (!linkPath_.empty()) {
        unlink(linkPath_.c_str());
    }
    if (!folder_.empty()) {
        rmdir(folder_.c_str());
    }
    if (fd_ >= 0) {
        close(fd_);
    }
}
