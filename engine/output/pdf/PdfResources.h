#pragma once

#include "engine/output/pdf/PdfEmbeddedFont.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>

#include <memory>
#include <vector>

namespace korva {

class FontTable;
class PdfFileWriter;

// The fonts and pictures the pages of one PDF share. A picture is written
// the first time a page shows it and referred to afterwards (a company logo
// on every page is in the file once); fonts are written at the end, when all
// their glyphs are known.
class PdfResources
{
public:
    explicit PdfResources(PdfFileWriter &out);
    ~PdfResources();

    // The embedded face of a text style; null when it cannot be embedded.
    PdfEmbeddedFont *fontForStyle(FontTable &fonts, std::uint16_t style);
    // The embedded face of a font Qt chose (characters the style lacks).
    PdfEmbeddedFont *fontFor(const QRawFont &raw);

    struct Image
    {
        QByteArray name;
        int objectId = 0;
    };
    // The picture's image object, written on first use.
    const Image &image(const QImage &image);

    // Writes every font; false with `error` set when one failed.
    bool writeFonts(QString &error);

private:
    int writeImage(const QImage &image);

    PdfFileWriter &m_out;
    std::vector<std::unique_ptr<PdfEmbeddedFont>> m_fonts;
    QHash<QString, PdfEmbeddedFont *> m_fontByFace;
    std::vector<PdfEmbeddedFont *> m_fontByStyle;
    std::vector<bool> m_styleKnown;
    QHash<qint64, Image> m_images; // by QImage::cacheKey()
};

} // namespace korva
