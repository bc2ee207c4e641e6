/*
 * Maps each cable kind to its command-line name and its display label through one table.
 * allCableKinds instead returns a separate array that fixes the order offered to users. Each
 * lookup is a linear scan over the six entries.
 */
#include "CableKind.h"

#include <array>

namespace {

struct KindInfo {
    CableKind kind;
    std::string_view name;
    std::string_view label;
};

// A new kind needs an entry here and in kAll; both sizes are fixed at 6.
constexpr std::array<KindInfo, 6> kKinds{{
    {CableKind::Usb, "usb", "First USB cable found"},
    {CableKind::SilverLink, "silverlink", "SilverLink (USB)"},
    {CableKind::DirectLink, "directlink", "DirectLink (USB)"},
    {CableKind::GrayLink, "graylink", "GrayLink (serial)"},
    {CableKind::BlackLink, "blacklink", "BlackLink (serial)"},
    {CableKind::TiEmu, "tiemu", "TiEmu (emulator)"},
}};

constexpr std::array<CableKind, 6> kAll{CableKind::Usb,        CableKind::SilverLink,
                                        CableKind::DirectLink, CableKind::GrayLink,
                                        CableKind::BlackLink,  CableKind::TiEmu};

const KindInfo& infoOf(CableKind kind) {
    for (const KindInfo& info : kKinds) {
        if (info.kind == kind) {
            return info;
        }
    }
    // A value missing from the table falls back to the first entry, so it reads as "usb".
    return kKinds[0];
}

} // namespace

std::span<const CableKind> allCableKinds() {
    return kAll;
}

std::string_view cableKindName(CableKind kind) {
    return infoOf(kind).name;
}

std::string_view cableKindLabel(CableKind kind) {
    return infoOf(kind).label;
}

std::optional<CableKind> cableKindFromName(std::string_view name) {
    for (const KindInfo& info : kKinds) {
        // The match is exact and case-sensitive, so "USB" gives nullopt.
        if (info.name == name) {
            return info.kind;
        }
    }
    return std::nullopt;
}
