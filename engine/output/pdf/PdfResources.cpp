/*
 * Keeps the objects that pages share and takes their numbers from the PdfFileWriter. An embedded
 * font is made once for each face and found through a per-style cache or a face key. An image
 * XObject is made once for each QImage cache key. Images are written as soon as they are first
 * asked for; fonts only get an object number then and are written later by writeFonts(), which
 * stops at the first failure.
 */
#include "engine/output/pdf/PdfResources.h"

#include "engine/output/pdf/PdfFileWriter.h"
#include "engine/page/FontTable.h"

namespace korva {

PdfResources::PdfResources(PdfFileWriter &out) : m_out(out) {}

PdfResources::~PdfResources() = default;

PdfEmbeddedFont *PdfResources::fontForStyle(FontTable &fonts, std::uint16_t style)
{
    // The tables grow to cover the style index. m_styleKnown also caches null results, so an
    // unusable font is not built again.
    if (style >= m_fontByStyle.size()) {
        m_fontByStyle.resize(style + 1u, nullptr);
        m_styleKnown.resize(style + 1u, false);
    }
    if (!m_styleKnown[style]) {
        m_fontByStyle[style] = fontFor(fonts.rawFont(style));
        m_styleKnown[style] = true;
    }
    return m_fontByStyle[style];
}

PdfEmbeddedFont *PdfResources::fontFor(const QRawFont &raw)
{
    // Sizes share one face: the size is set where the text is shown.
    const QString face = raw.familyName() + u'/' + raw.styleName() + u'/' +
                         QString::number(raw.weight()) + u'/' + QString::number(raw.style());
    const auto known = m_fontByFace.constFind(face);
    if (known != m_fontByFace.constEnd())
        return known.value();
    auto font = std::make_unique<PdfEmbeddedFont>(raw, static_cast<int>(m_fonts.size()) + 1);
    // An unusable font is remembered as null under its key and never takes an object number.
    PdfEmbeddedFont *usable = font->isUsable() ? font.get() : nullptr;
    if (usable) {
        font->setObjectId(m_out.reserveObject());
        m_fonts.push_back(std::move(font));
    }
    m_fontByFace.insert(face, usable);
    return usable;
}

const PdfResources::Image &PdfResources::image(const QImage &picture)
{
    // Copies of a QImage that share its data have the same cache key, so they share one object.
    // Names follow the count: the first image is Im1.
    const qint64 key = picture.cacheKey();
    auto known = m_images.find(key);
    if (known == m_images.end()) {
        Image entry;
        entry.name = "Im" + QByteArray::number(m_images.size() + 1);
        entry.objectId = writeImage(picture);
        known = m_images.insert(key, entry);
    }
    return known.value();
}

int PdfResources::writeImage(const QImage &picture)
{
    // 8-bit RGB samples; transparency, when the picture has any, as a soft
    // mask of 8-bit alpha samples.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const int w = rgb.width();
    const int h = rgb.height();
    QByteArray samples;
    samples.reserve(qsizetype(w) * h * 3);
    for (int y = 0; y < h; ++y)
        samples.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), qsizetype(w) * 3);
    const QByteArray size = " /Width " + QByteArray::number(w) + " /Height " +
                            QByteArray::number(h) + " /BitsPerComponent 8 /Interpolate true";
    QByteArray softMask;
    if (picture.hasAlphaChannel()) {
        const QImage alpha = picture.convertToFormat(QImage::Format_Alpha8);
        QByteArray alphaSamples;
        alphaSamples.reserve(qsizetype(w) * h);
        bool opaque = true;
        for (int y = 0; y < h; ++y) {
            const auto *line = reinterpret_cast<const char *>(alpha.constScanLine(y));
            alphaSamples.append(line, w);
            // The check stops once a non-opaque sample is found, but every row is still copied. A
            // fully opaque alpha channel gets no mask.
            for (int x = 0; opaque && x < w; ++x)
                opaque = static_cast<unsigned char>(line[x]) == 255;
        }
        if (!opaque) {
            const int maskId = m_out.reserveObject();
            m_out.writeStream(maskId,
                              "/Type /XObject /Subtype /Image /ColorSpace /DeviceGray" + size,
                              alphaSamples);
            softMask = " /SMask " + QByteArray::number(maskId) + " 0 R";
        }
    }
    const int id = m_out.reserveObject();
    m_out.writeStream(id, "/Type /XObject /Subtype /Image /ColorSpace /DeviceRGB" + size + softMask,
                      samples);
    return id;
}

bool PdfResources::writeFonts(QString &error)
{
    for (const auto &font : m_fonts) {
        // Stops at the first font that fails; error is left as that font set it.
        if (!font->write(m_out, error))
            return false;
    }
    return true;
}

} // namespace korva
