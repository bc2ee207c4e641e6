#pragma once

#include <QtGlobal>

// Texts and rules the window keeps exactly as they are, odd as some look: users' scripts, their
// habits and the files already written rely on them. Each is kept here, in one place, so that
// nobody "fixes" one by accident. Texts are translated in their page's context.
namespace kepttexts {

// kept exactly: the caption reads "*,9xy" with a comma; the patterns behind it are right.
inline constexpr const char* kDatabaseFilter =
    QT_TRANSLATE_NOOP("DatabaseFileActions", "TI data (*.89y;*,9xy)|*.89y;*.9xy;*.v2y|");

// kept exactly: the picture filter's French first caption, in an English window.
inline constexpr const char* kPictureFilter =
    QT_TRANSLATE_NOOP("EditorPage", "Tous les fichiers (*.*)|*.*|Bitmap (*.bmp)|*.bmp|");

// kept exactly: the explorer's heading with two spaces.
inline constexpr const char* kExplorerHeading =
    QT_TRANSLATE_NOOP("ExplorerPage", "Icon  Explorer:");

// kept exactly: a database opened or merged from a path ending in "89y" (case-sensitive, no dot)
// becomes a TI-89 database; any other keeps its model.
inline constexpr const char* kTi89PathEnding = "89y";

// kept exactly: the summary reads the state back from the count field's text; "Explore" is
// enabled unless that text is exactly "0". (The database name taken from a path by cutting its
// last four characters is IconFileReader::databaseNameFromPath, shared with the companion.)
inline constexpr const char* kEmptyCountText = "0";

} // namespace kepttexts
