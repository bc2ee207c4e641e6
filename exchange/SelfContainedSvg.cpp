#include "SelfContainedSvg.h"

#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <zlib.h>

namespace selfcontainedsvg {

namespace {

Failure notAPicture() {
    return failure("is not a picture that can be read", FailureKind::NotAPicture);
}

// Inflates in steps, so that a bomb is stopped at the cap instead of after it filled memory.
Result<QByteArray> inflated(const QByteArray& bytes) {
    z_stream stream{};
    // 16 + MAX_WBITS: a gzip header and trailer around the deflate data.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        return notAPicture();
    }
    struct Ender {
        z_stream* stream;
        ~Ender() { inflateEnd(stream); }
    } ender{&stream};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    QByteArray out;
    constexpr qsizetype kStep = 256 * 1024;
    // One byte past the cap tells a text that is too long.
    constexpr auto kRoom = static_cast<qsizetype>(kMaxInflatedSize) + 1;
    for (;;) {
        const qsizetype done = out.size();
        if (done == kRoom) {
            return failure("inflates to more than " + std::to_string(kMaxInflatedSize) + " bytes",
                           FailureKind::TooLarge);
        }
        const qsizetype step = std::min(kStep, kRoom - done);
        out.resize(done + step);
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + done);
        stream.avail_out = static_cast<uInt>(step);
        const int status = inflate(&stream, Z_NO_FLUSH);
        out.resize(done + step - static_cast<qsizetype>(stream.avail_out));
        if (status == Z_STREAM_END && out.size() < kRoom) {
            return out;
        }
        if (status != Z_OK && status != Z_STREAM_END) {
            return notAPicture(); // damaged, or cut short: no input left before its end
        }
    }
}

bool isFragment(QStringView link) {
    return link.trimmed().startsWith(u'#');
}

// CSS references that leave the document become nothing; #fragments stay.
QString withoutOutsideUrls(const QString& css) {
    static const QRegularExpression url(QStringLiteral(R"(url\s*\(\s*(['"]?)\s*([^)]*)\))"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression import(QStringLiteral(R"(@import[^;]*;?)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype from = 0;
    for (auto it = url.globalMatch(css); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(css).mid(from, match.capturedStart() - from);
        out += isFragment(match.capturedView(2)) ? match.capturedView(0) : u"none";
        from = match.capturedEnd();
    }
    out += QStringView(css).mid(from);
    return out.replace(import, QString());
}

// The bytes of a base64 data: URI; empty for any other link (or a data: URI in another encoding,
// which Qt's renderer would not draw either).
QByteArray embeddedBytes(QStringView link) {
    const QStringView trimmed = link.trimmed();
    if (!trimmed.startsWith(u"data:", Qt::CaseInsensitive)) {
        return {};
    }
    const qsizetype comma = trimmed.indexOf(u',');
    if (comma < 0 || !trimmed.left(comma).endsWith(u";base64", Qt::CaseInsensitive)) {
        return {};
    }
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        trimmed.mid(comma + 1).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

bool isLink(const QXmlStreamAttribute& attribute) {
    return attribute.name() == u"href";
}

// Elements that draw or run what they link to: without the link they are nothing, and are left
// out whole. Any other element (an <a>, a gradient) only loses the link.
bool drawsItsLink(QStringView element) {
    static const QStringList kinds = {
        QStringLiteral("image"),         QStringLiteral("use"),   QStringLiteral("feImage"),
        QStringLiteral("animation"),     QStringLiteral("video"), QStringLiteral("audio"),
        QStringLiteral("font-face-uri"), QStringLiteral("tref"),  QStringLiteral("script"),
        QStringLiteral("handler"),
    };
    return kinds.contains(element);
}

Failure tooManyElements() {
    return failure("has more than " + std::to_string(kMaxElements) + " elements",
                   FailureKind::TooLarge);
}

// The ids of the document's elements, which a "#id" link may name. Stops at the element cap, so
// that a bomb is refused before anything else reads it.
Result<QSet<QString>> elementIds(const QByteArray& text) {
    QXmlStreamReader reader(text);
    QSet<QString> ids;
    int elements = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (++elements > kMaxElements) {
            return tooManyElements();
        }
        if (const QStringView id = reader.attributes().value(QStringLiteral("id")); !id.isEmpty()) {
            ids.insert(id.toString());
        }
    }
    if (reader.hasError()) {
        return notAPicture();
    }
    return ids;
}

class Rewriter {
public:
    Rewriter(const QByteArray& text, const QSet<QString>& ids, const EmbeddedCheck& acceptEmbedded)
        : reader_(text), writer_(&out_), ids_(ids), acceptEmbedded_(acceptEmbedded) {}

    Result<QByteArray> run() {
        writer_.writeStartDocument();
        while (!reader_.atEnd()) {
            switch (reader_.readNext()) {
            case QXmlStreamReader::StartElement:
                startElement();
                break;
            case QXmlStreamReader::EndElement:
                writer_.writeEndElement();
                open_.removeLast();
                break;
            case QXmlStreamReader::Characters:
                characters();
                break;
            default: // the DTD, entity references left unresolved, comments, instructions
                break;
            }
        }
        if (reader_.hasError()) {
            return notAPicture();
        }
        writer_.writeEndDocument();
        return out_;
    }

private:
    QXmlStreamReader reader_;
    QByteArray out_;
    QXmlStreamWriter writer_;
    const QSet<QString>& ids_;
    const EmbeddedCheck& acceptEmbedded_;
    QStringList open_; // the local names of the elements written and not yet ended

    void startElement() {
        const bool image = reader_.name() == u"image";
        QXmlStreamAttributes kept;
        bool linkDropped = false;
        for (const QXmlStreamAttribute& a : reader_.attributes()) {
            if (isLink(a)) {
                if (!image && namesAnElement(a.value())) {
                    kept.append(a.qualifiedName().toString(), a.value().toString());
                } else if (const QByteArray bytes = embeddedBytes(a.value());
                           image && !bytes.isEmpty() && acceptEmbedded_(bytes)) {
                    // Plain base64 of the bytes checked: what the renderer decodes is exactly
                    // those.
                    kept.append(a.qualifiedName().toString(),
                                QStringLiteral("data:;base64,") +
                                    QString::fromLatin1(bytes.toBase64()));
                } else {
                    linkDropped = true;
                }
                continue;
            }
            kept.append(a.qualifiedName().toString(), withoutOutsideUrls(a.value().toString()));
        }
        if (linkDropped && drawsItsLink(reader_.name())) {
            reader_.skipCurrentElement();
            return;
        }
        writer_.writeStartElement(reader_.qualifiedName().toString());
        for (const QXmlStreamNamespaceDeclaration& ns : reader_.namespaceDeclarations()) {
            writer_.writeAttribute(ns.prefix().isEmpty()
                                       ? QStringLiteral("xmlns")
                                       : QStringLiteral("xmlns:") + ns.prefix().toString(),
                                   ns.namespaceUri().toString());
        }
        writer_.writeAttributes(kept);
        open_ << reader_.name().toString();
    }

    bool namesAnElement(QStringView link) const {
        const QStringView trimmed = link.trimmed();
        return trimmed.startsWith(u'#') && ids_.contains(trimmed.mid(1).toString());
    }

    void characters() {
        const bool style = !open_.isEmpty() && open_.last() == u"style";
        const QString text =
            style ? withoutOutsideUrls(reader_.text().toString()) : reader_.text().toString();
        if (reader_.isCDATA()) {
            writer_.writeCDATA(text);
        } else {
            writer_.writeCharacters(text);
        }
    }
};

} // namespace

bool isCompressed(const QByteArray& bytes) {
    return bytes.startsWith("\x1f\x8b");
}

Result<QByteArray> rewrite(const QByteArray& bytes, const EmbeddedCheck& acceptEmbedded) {
    Result<QByteArray> inflatedText = QByteArray();
    if (isCompressed(bytes)) {
        inflatedText = inflated(bytes);
        if (!inflatedText) {
            return inflatedText.failure();
        }
    }
    const QByteArray& text = isCompressed(bytes) ? *inflatedText : bytes;
    const Result<QSet<QString>> ids = elementIds(text);
    if (!ids) {
        return ids.failure();
    }
    return Rewriter(text, *ids, acceptEmbedded).run();
}

} // namespace selfcontainedsvg
