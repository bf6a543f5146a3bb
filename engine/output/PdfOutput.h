#pragma once

#include "engine/output/OutputResult.h"

#include <QCoreApplication>

namespace korva {

class GenerationFeedback;
class OutputSet;
class Report;
class ReportDocument;

// A report as a PDF file: text stays text (selectable and searchable), fonts
// are embedded, and the file appears only when complete (written beside the
// target and moved into place).
//
// Two writers draw the same display lists: the engine's own (one text-show of
// glyph ids per text item, font subsets with Unicode maps, pages streamed to
// the file), used by default, and Qt's QPdfWriter through the painter, kept
// for comparison: KORVA_PDF_WRITER=qt in the environment selects it.
class PdfOutput
{
    Q_DECLARE_TR_FUNCTIONS(korva::PdfOutput)

public:
    enum class Writer { Text, QtPdfWriter };

    // The writer KORVA_PDF_WRITER names ("qt" or "text"); Text when unset.
    static Writer writerFromEnvironment();

    // Runs the report and draws each page into the file as soon as it is
    // built, so memory stays flat however long the report is.
    static OutputResult write(Report &report, const QString &path,
                              GenerationFeedback *feedback = nullptr,
                              Writer writer = writerFromEnvironment());
    // The same as one file of a set: staged in `outputs`, which the caller
    // commits with the set's other files.
    static OutputResult write(Report &report, OutputSet &outputs, const QString &path,
                              GenerationFeedback *feedback = nullptr,
                              Writer writer = writerFromEnvironment());
    // Writes pages already built (the preview's).
    static OutputResult write(const ReportDocument &document, const QString &path,
                              Writer writer = writerFromEnvironment());
};

} // namespace korva
