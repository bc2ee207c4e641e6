#pragma once

// Calculator files of programs, written with libtifiles as TiLP writes them: one variable, or a
// group of several. For the tests of `ksicons programs`.
#include <tifiles.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace programfiles {

struct Variable {
    std::string folder;
    std::string name;
    std::uint8_t type;
    std::vector<std::uint8_t> data; // size word first
};

// Variable types of the TI-89 and TI-92 Plus (types89.h): what `programs` lists, and a text.
constexpr std::uint8_t kBasicProgram = 0x12;
constexpr std::uint8_t kFunction = 0x13;
constexpr std::uint8_t kAssembly = 0x21;
constexpr std::uint8_t kString = 0x0C;

// A variable's data as the calculator keeps it: its size word, the bytes, the type's end mark
// (0xF3 assembly, 0x2D a string). A TI-BASIC program or function ends as a tokenized one:
// ..., PRGM_TAG (0x19) or FUNC_BEGIN_TAG (0x17), END_TAG (0xE5), no parameter, in-use counter,
// two flags, USER_DEF_TAG (0xDC); the calculator tells the two apart by that tag.
inline Variable variable(std::string folder, std::string name, std::uint8_t type,
                         std::size_t length) {
    std::vector<std::uint8_t> data(length + 3);
    const std::size_t content = data.size() - 2;
    data[0] = static_cast<std::uint8_t>(content >> 8);
    data[1] = static_cast<std::uint8_t>(content & 0xFF);
    for (std::size_t i = 2; i + 1 < data.size(); ++i) {
        data[i] = static_cast<std::uint8_t>(0x20 + i % 64);
    }
    if (type == kBasicProgram || type == kFunction) {
        const std::uint8_t end[] = {type == kFunction ? std::uint8_t{0x17} : std::uint8_t{0x19},
                                    0xE5,
                                    0x00,
                                    0x00,
                                    0x00,
                                    0xDC};
        std::copy(std::begin(end), std::end(end), data.end() - std::size(end));
        data[2] = 0xE9; // END_OF_SEGMENT
    } else {
        data.back() = type == kAssembly ? 0xF3 : 0x2D;
    }
    return {std::move(folder), std::move(name), type, std::move(data)};
}

// Writes the variables at path for model (CALC_TI89 or CALC_TI92P); 0 when written.
inline int write(const std::string& path, CalcModel model, const std::vector<Variable>& vars) {
    tifiles_library_init();
    FileContent* content = tifiles_content_create_regular(model);
    for (const Variable& v : vars) {
        VarEntry* entry = tifiles_ve_create_alloc_data(static_cast<std::uint32_t>(v.data.size()));
        snprintf(entry->folder, sizeof entry->folder, "%s", v.folder.c_str());
        snprintf(entry->name, sizeof entry->name, "%s", v.name.c_str());
        entry->type = v.type;
        entry->size = static_cast<std::uint32_t>(v.data.size());
        std::copy(v.data.begin(), v.data.end(), entry->data);
        tifiles_content_add_entry(content, entry); // the content owns it from here on
    }
    const int failed = tifiles_file_write_regular(path.c_str(), content, nullptr);
    tifiles_content_delete_regular(content);
    return failed;
}

} // namespace programfiles
