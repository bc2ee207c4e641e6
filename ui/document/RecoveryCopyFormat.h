#pragma once

#include "IconBitmap.h"
#include "IconEntry.h"
#include "Payload.h"
#include "Result.h"
#include "TargetModel.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The bytes of the recovery copy: magic, model, the database's name, then the payload as the
// calculator reads it. Apart from the copy's file and threads so that it needs no window.
//
// A copy is trusted no more than a database file: it is read with the payload reader, every
// entry must be one a calculator file could hold and the name one a file can have, and the copy
// must end where its last record does; anything else is damaged and nothing of it is used.
class RecoveryCopyFormat {
public:
    // What the copy keeps of a database.
    struct Snapshot {
        std::string name;
        TargetModel model = TargetModel::Ti92PlusV200;
        std::vector<IconEntry> entries; // their pictures are read when the copy is written
    };
    // A copy read back: the pixels of each record stand for its picture.
    struct Recovered {
        std::string name;
        TargetModel model = TargetModel::Ti92PlusV200;
        std::vector<PayloadRecord> records;
    };

    // The copy's bytes for a database whose pictures are already read, bitmaps[k] for entry
    // k + 1. A name no file can have (typed before "Create!" refused it) is left out, so that
    // the copy is never one that reading refuses: the icons come back without it.
    static std::vector<std::uint8_t> encode(const Snapshot& snapshot,
                                            const std::vector<IconBitmap>& bitmaps);
    // Fails with a predicate behind the copy's path ("is damaged...").
    static Result<Recovered> decode(std::span<const std::uint8_t> bytes);
    // Whether a copy may hold this name: none yet, or one Create! can give a file.
    static bool isNameKept(const std::string& name, TargetModel model);
};
