#pragma once

#include <optional>
#include <span>
#include <string_view>

// The cables a calculator can be reached through. Usb stands for "the first SilverLink or
// DirectLink plugged in", which is what most users have.
enum class CableKind { Usb, SilverLink, DirectLink, GrayLink, BlackLink, TiEmu };

// Every kind, in the order a user is offered them.
std::span<const CableKind> allCableKinds();

// The word the command line and the settings use: "usb", "silverlink", ..., "tiemu".
std::string_view cableKindName(CableKind kind);
std::optional<CableKind> cableKindFromName(std::string_view name);

// What a person calls it: "SilverLink (USB)", "TiEmu (emulator)", ...
std::string_view cableKindLabel(CableKind kind);
