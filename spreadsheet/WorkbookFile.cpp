#include "spreadsheet/WorkbookFile.h"

#include "core/OutputSet.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace korva {

namespace {

// libxlsxwriter reports a file error on stderr itself ("[ERROR][...]: ..."),
// besides returning it. The caller says what went wrong in the user's words,
// so while the library writes, those lines are kept off stderr; anything
// else written there meanwhile is passed on.
class LibraryDiagnostics
{
public:
    LibraryDiagnostics()
    {
        std::fflush(stderr);
        if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        m_saved = ::dup(STDERR_FILENO);
        if (m_saved < 0 || ::dup2(m_pipe[1], STDERR_FILENO) < 0) {
            restore();
            return;
        }
    }
    ~LibraryDiagnostics()
    {
        std::fflush(stderr);
        restore();
    }
    LibraryDiagnostics(const LibraryDiagnostics &) = delete;
    LibraryDiagnostics &operator=(const LibraryDiagnostics &) = delete;

private:
    void restore()
    {
        if (m_saved >= 0) {
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
            m_saved = -1;
        }
        if (m_pipe[1] >= 0)
            ::close(m_pipe[1]);
        QByteArray captured;
        char buffer[4096];
        for (ssize_t n; m_pipe[0] >= 0 && (n = ::read(m_pipe[0], buffer, sizeof buffer)) > 0;)
            captured.append(buffer, n);
        if (m_pipe[0] >= 0)
            ::close(m_pipe[0]);
        m_pipe[0] = m_pipe[1] = -1;
        for (const QByteArray &line : captured.split('\n')) {
            if (!line.isEmpty() && !line.startsWith("[ERROR]") && !line.startsWith("[WARNING]"))
                std::fprintf(stderr, "%s\n", line.constData());
        }
    }

    int m_pipe[2] = {-1, -1};
    int m_saved = -1;
};

// The system's reason for a failed library call, when it left one.
QString reasonOf(lxw_error error, int systemError)
{
    if (systemError != 0)
        return QString::fromLocal8Bit(std::strerror(systemError));
    return QString::fromUtf8(lxw_strerror(error));
}

} // namespace

WorkbookFile::WorkbookFile(QString path, OutputSet *outputs)
    : m_path(std::move(path)), m_ownOutputs(outputs ? nullptr : std::make_unique<OutputSet>()),
      m_outputs(outputs ? outputs : m_ownOutputs.get())
{
}

WorkbookFile::~WorkbookFile()
{
    abandon();
}

bool WorkbookFile::open()
{
    const QFileInfo target(m_path);
    if (m_path.isEmpty() || target.isDir()) {
        m_error = tr("Caminho inválido: \"%1\".").arg(m_path);
        return false;
    }
    m_tempPath = m_outputs->stageFile(m_path);
    if (m_tempPath.isEmpty()) {
        m_error = m_outputs->errorText();
        return false;
    }

    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    // Plain zip: older Excel versions warn about zip64 files, and a full
    // sheet of ordinary cells stays far below the 4 GB a plain zip holds
    // (a file that would not is a write error, and nothing is left).
    options.use_zip64 = LXW_FALSE;
    {
        const LibraryDiagnostics quiet;
        m_workbook = workbook_new_opt(QFile::encodeName(m_tempPath).constData(), &options);
    }
    if (!m_workbook) {
        m_error = tr("Não foi possível criar o arquivo \"%1\".").arg(m_path);
        return false;
    }
    return true;
}

lxw_worksheet *WorkbookFile::addSheet(const QString &name)
{
    const QByteArray utf8 = name.toUtf8();
    return workbook_add_worksheet(m_workbook, name.isEmpty() ? nullptr : utf8.constData());
}

bool WorkbookFile::setCustomProperty(const QString &name, const QString &value)
{
    return check(workbook_set_custom_property_string(m_workbook, name.toUtf8().constData(),
                                                     value.toUtf8().constData()));
}

lxw_format *WorkbookFile::dateFormat()
{
    if (!m_dateFormat) {
        m_dateFormat = workbook_add_format(m_workbook);
        format_set_num_format(m_dateFormat, "dd/mm/yyyy");
    }
    return m_dateFormat;
}

lxw_format *WorkbookFile::dateTimeFormat()
{
    if (!m_dateTimeFormat) {
        m_dateTimeFormat = workbook_add_format(m_workbook);
        format_set_num_format(m_dateTimeFormat, "dd/mm/yyyy hh:mm:ss");
    }
    return m_dateTimeFormat;
}

bool WorkbookFile::check(int lxwError)
{
    if (lxwError == LXW_NO_ERROR)
        return true;
    if (m_error.isEmpty())
        m_error = QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(lxwError)));
    return false;
}

bool WorkbookFile::commit()
{
    if (!m_workbook)
        return false;
    lxw_error closed = LXW_NO_ERROR;
    int systemError = 0;
    {
        const LibraryDiagnostics quiet;
        errno = 0;
        closed = workbook_close(m_workbook); // also frees it
        systemError = errno;
    }
    m_workbook = nullptr;
    if (closed != LXW_NO_ERROR) {
        m_error = tr("Não foi possível gravar o arquivo \"%1\": %2")
                      .arg(m_path, reasonOf(closed, systemError));
        abandon();
        return false;
    }
    if (m_ownOutputs && !m_ownOutputs->commit()) {
        m_error = m_ownOutputs->errorText();
        return false;
    }
    m_tempPath.clear();
    return true;
}

void WorkbookFile::abandon()
{
    if (m_workbook) {
        lxw_workbook_free(m_workbook);
        m_workbook = nullptr;
    }
    // A caller's set discards its files itself when its job fails.
    if (m_ownOutputs)
        m_ownOutputs->discard();
    m_tempPath.clear();
}

} // namespace korva
