#pragma once

#include "engine/output/OutputResult.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <functional>

namespace korva {

class GenerationFeedback;
class KeySegmentCursor;
class OutputSet;
class Report;

// A report as one PDF per value of a key column of its data (one statement
// per driver, say): the report is run once per run of equal keys, over only
// those rows, so each file has its own headers, totals and page count. The
// data is read once; it must be ordered so that equal keys follow each other.
class SplitPdfOutput
{
    Q_DECLARE_TR_FUNCTIONS(korva::SplitPdfOutput)

public:
    // The file name (no folder) for the segment the cursor stands on.
    using FileNamer = std::function<QString(const KeySegmentCursor &)>;

    struct File
    {
        QString path;
        int pages = 0;
    };

    // Stages the files of `folder` in `outputs` and lists them (by their
    // final paths) in *files: the set is the caller's to commit or discard.
    static OutputResult write(Report &report, const QString &keyField, const FileNamer &fileName,
                              const QString &folder, OutputSet &outputs, QList<File> *files,
                              GenerationFeedback *feedback = nullptr);
};

} // namespace korva
