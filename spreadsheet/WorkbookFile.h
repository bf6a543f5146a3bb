#pragma once

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <memory>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace korva {

class OutputSet;

// One .xlsx file being written with libxlsxwriter in constant-memory mode
// (each row goes to disk once the next one starts, so memory stays flat).
// The workbook is built under a temporary name beside the target and moved
// into place by commit(); until then, and whenever writing fails or is
// abandoned, a file already at the target stays as it was. Given a set, the
// file is one of its files instead: commit() completes it and the set's own
// commit moves it into place with the others.
class WorkbookFile
{
    Q_DECLARE_TR_FUNCTIONS(korva::WorkbookFile)

public:
    explicit WorkbookFile(QString path, OutputSet *outputs = nullptr);
    ~WorkbookFile(); // abandons an uncommitted workbook
    WorkbookFile(const WorkbookFile &) = delete;
    WorkbookFile &operator=(const WorkbookFile &) = delete;

    // Creates the temporary file; false with errorText() when the folder
    // cannot take it.
    bool open();
    // A new worksheet; an empty name lets the library name it ("Sheet2").
    lxw_worksheet *addSheet(const QString &name = {});
    // A custom document property (docProps/custom.xml), as text.
    bool setCustomProperty(const QString &name, const QString &value);
    lxw_format *dateFormat();
    lxw_format *dateTimeFormat();

    // Writes the file out and moves it over the target. False with
    // errorText() when either step fails (nothing is left behind then).
    bool commit();
    // Drops the workbook and its temporary file.
    void abandon();

    const QString &path() const { return m_path; }
    const QString &errorText() const { return m_error; }
    // Records the first error of a cell write (libxlsxwriter's code);
    // returns false for an error.
    bool check(int lxwError);

private:
    QString m_path;
    std::unique_ptr<OutputSet> m_ownOutputs; // when not one of a caller's set
    OutputSet *m_outputs;
    QString m_tempPath;
    QString m_error;
    lxw_workbook *m_workbook = nullptr;
    lxw_format *m_dateFormat = nullptr;
    lxw_format *m_dateTimeFormat = nullptr;
};

} // namespace korva
