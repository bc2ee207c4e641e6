#pragma once

#include "Picture.h"
#include "Result.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class FileSystem;

// Every picture file the programs read comes through here: the canvas (the wizard's picture
// boxes, its grid, "Create!", `ksicons create` and `extract`), the icon dialog and
// `ksicons convert`. Its rules hold for all of them:
// - only a regular file of at most kMaxFileSize bytes is read, without blocking;
// - a BMP or a JPEG cut short is no picture (Qt would draw the missing part from whatever
//   memory held, or pad it with grey): a BMP must hold its header, palette and pixel data whole
//   (BmpFile::isWhole), whatever its header or compression;
// - a picture is decoded only when its pixels fit Qt's allocation limit;
// - an SVG is drawn from its own bytes only (SelfContainedSvg), a compressed one inflated up to
//   a cap, and embedded pictures only when they are raster pictures within the same limits.
// Errors are predicates to put behind the file's name, each with its FailureKind: Unreadable,
// NotARegularFile, TooLarge (the file, or an SVG's inflated text), NotAPicture, TooManyPixels.
class PictureReader {
public:
    // Pictures larger than this are refused unread: an icon is 22 x 22 pixels.
    static constexpr std::size_t kMaxFileSize = 64 * 1024 * 1024;

    // files: where pictures are read; the real disk when none is given.
    explicit PictureReader(const FileSystem* files = nullptr);

    Result<Picture> read(const std::string& path) const;
    // A file's bytes already read; svgByName says the file's name ends in .svg or .svgz, for an
    // SVG whose start Qt does not recognise.
    static Result<Picture> fromBytes(std::vector<std::uint8_t> file, bool svgByName);

    // Whether a file's name says SVG.
    static bool isSvgName(const std::string& path);

    // Qt lays out an SVG's <text> with its font database, which needs a QGuiApplication (without
    // one it aborts). A program that starts without one gives here what puts one in place; it is
    // called before each SVG is parsed.
    static void setBeforeSvg(void (*prepare)());

private:
    const FileSystem* files_;
};

// libjpeg pads a JPEG cut short with grey. Whole means its marker segments and scans lead to the
// end-of-image marker; whatever follows it (a phone's "motion photo" video) is not looked at.
bool isTruncatedJpeg(std::span<const std::uint8_t> bytes);
