#pragma once

#include "engine/generation/ReportDocument.h"
#include "engine/layout/ReportLayout.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

// Helpers for reading what a report put on its pages.
namespace enginetest {

struct PlacedText
{
    QString text;
    QRectF box; // page units
    int page = 0;
};

// Every text of the document in page order, top to bottom, left to right.
QList<PlacedText> texts(const korva::ReportDocument &document);
// The texts equal to `text`.
QList<PlacedText> find(const QList<PlacedText> &all, const QString &text);
// Position of the first text equal to `text` (page, then y) for ordering
// checks: page * 1e6 + y; -1 when absent.
double order(const QList<PlacedText> &all, const QString &text);
// The text printed on the same line (same page and top, within a tolerance)
// in the column whose box right edge is `right` (page units), or empty.
QString onSameLine(const QList<PlacedText> &all, const PlacedText &anchor, double right);
// The texts of `all`, in their order.
QStringList textsOf(const QList<PlacedText> &all);
// The texts printed on the line of `anchor` (same page, centres within 8
// units), left to right.
QStringList line(const QList<PlacedText> &all, const PlacedText &anchor);

// A layout from XML text (file name "test.report.xml" in messages).
korva::ReportLayout layoutFromXml(const QString &xml);

// Millimetres to page units.
inline double mm(double v)
{
    return v * 720.0 / 25.4;
}

// Text of a PDF file as poppler's pdftotext gives it (empty on failure).
QString pdfText(const QString &pdfPath, bool layout = false);
// Output of poppler's pdffonts for the file.
QString pdfFonts(const QString &pdfPath);

} // namespace enginetest
