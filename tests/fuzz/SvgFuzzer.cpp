// Feeds arbitrary bytes, as an SVG, through the rewrite that keeps only what the document holds
// itself, then through the picture reader that draws it. What the rewrite gives must be XML that
// reads back whole, without a DTD or a processing instruction, whose every link is a fragment of
// the document or, on an <image> alone, an embedded data: picture; an <image> draws nothing else.
#include "PictureReader.h"
#include "SelfContainedSvg.h"

#include <QGuiApplication>
#include <QXmlStreamReader>

#include <cstdlib>

namespace {

bool isKeptLink(QStringView element, QStringView link) {
    if (element == u"image") {
        return link.startsWith(u"data:");
    }
    return link.startsWith(u'#');
}

void checkRewritten(const QByteArray& text) {
    QXmlStreamReader reader(text);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::EntityReference:
            std::abort();
        case QXmlStreamReader::StartElement:
            for (const QXmlStreamAttribute& a : reader.attributes()) {
                if (a.name() == u"href" && !isKeptLink(reader.name(), a.value())) {
                    std::abort();
                }
            }
            break;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        std::abort(); // the renderer would read another document than the one checked
    }
}

} // namespace

// Text in an SVG needs the fonts of a QGuiApplication, on no screen.
extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char* args[] = {(*argv)[0], nullptr};
    static QGuiApplication application(argc, args);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // Every embedded picture taken, so that every one the rewrite keeps is looked at.
    const Result<QByteArray> text =
        selfcontainedsvg::rewrite(bytes, [](const QByteArray&) { return true; });
    if (text) {
        checkRewritten(*text);
    } else if (text.error().empty()) {
        std::abort(); // every refusal says why
    }
    const Result<Picture> picture = PictureReader::fromBytes({data, data + size}, true);
    if (picture && picture->isSvg()) {
        (void)picture->region(QRect(0, 0, 22, 22));
    }
    return 0;
}
