/*
 * Writes a report as one PDF per run of equal key values. The report's data cursor is swapped for
 * a KeySegmentCursor, and each segment is run through PdfOutput into a file of the caller's
 * OutputSet, named by the FileNamer. The original cursor comes back on every return, and staged
 * files stay in the set for the caller to commit or discard.
 */
#include "engine/output/SplitPdfOutput.h"

#include "engine/data/KeySegmentCursor.h"
#include "engine/generation/GenerationFeedback.h"
#include "engine/generation/Report.h"
#include "engine/output/PdfOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>
#include <QSet>

namespace korva {

OutputResult SplitPdfOutput::write(Report &report, const QString &keyField,
                                   const FileNamer &fileName, const QString &folder,
                                   OutputSet &outputs, QList<File> *files,
                                   GenerationFeedback *feedback)
{
    const QString pipeline = report.layout().dataPipeline;
    DataCursor *whole = report.cursor(pipeline);
    if (!whole)
        return OutputResult::fileError(tr("O relatório não tem dados."));
    KeySegmentCursor segments(*whole, keyField);
    report.setCursor(pipeline, &segments);
    // Restores the whole cursor on every return, including the error and cancel ones, so the
    // report can be run again.
    const auto restore = qScopeGuard([&] { report.setCursor(pipeline, whole); });

    QSet<QString> names;
    int pages = 0;
    while (segments.nextSegment()) {
        const QString name = fileName(segments);
        // An empty name, or a name given to two segments, stops the run, since both segments would
        // land on one path.
        if (name.isEmpty() || names.contains(name))
            return OutputResult::fileError(
                tr("Dois grupos dariam o mesmo arquivo \"%1\".").arg(name));
        names.insert(name);
        const QString path = QDir(folder).filePath(name);
        OutputResult written = PdfOutput::write(report, outputs, path, feedback);
        if (!written.ok())
            return written;
        if (files)
            files->append(File{path, written.pages});
        pages += written.pages;
        if (feedback && feedback->isCancelled())
            return OutputResult::cancelled();
    }
    return OutputResult::success(pages);
}

} // namespace korva
