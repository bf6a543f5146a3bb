#include "spreadsheet/WorkbookFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cstdio>
#include <cstring>

namespace korva {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("korva::WorkbookFile", text);
}

} // namespace

WorkbookFile::WorkbookFile(QString path) : m_path(std::move(path)) {}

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
    // A unique name beside the target, so the final move stays on one file
    // system and is atomic. The reserved file is removed again: the library
    // creates its own, with the ordinary permissions of a new file.
    QTemporaryFile reserve(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                           QStringLiteral(".XXXXXX"));
    if (!reserve.open()) {
        m_error =
            tr("Não foi possível criar o arquivo \"%1\": %2").arg(m_path, reserve.errorString());
        return false;
    }
    m_tempPath = reserve.fileName();
    reserve.close(); // auto-removed when `reserve` goes

    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    // Plain zip: older Excel versions warn about zip64 files, and a full
    // sheet of ordinary cells stays far below the 4 GB a plain zip holds
    // (a file that would not is a write error, and nothing is left).
    options.use_zip64 = LXW_FALSE;
    m_workbook = workbook_new_opt(QFile::encodeName(m_tempPath).constData(), &options);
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
    const lxw_error closed = workbook_close(m_workbook); // also frees it
    m_workbook = nullptr;
    if (closed != LXW_NO_ERROR) {
        m_error = tr("Não foi possível gravar o arquivo \"%1\": %2")
                      .arg(m_path, QString::fromUtf8(lxw_strerror(closed)));
        QFile::remove(m_tempPath);
        return false;
    }
    // Replacing a file keeps its permissions, as an editor saving over it would.
    if (QFileInfo::exists(m_path))
        QFile::setPermissions(m_tempPath, QFile::permissions(m_path));
    if (std::rename(QFile::encodeName(m_tempPath).constData(),
                    QFile::encodeName(m_path).constData()) != 0) {
        m_error = tr("Não foi possível gravar o arquivo \"%1\": %2")
                      .arg(m_path, QString::fromLocal8Bit(std::strerror(errno)));
        QFile::remove(m_tempPath);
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
    if (!m_tempPath.isEmpty()) {
        QFile::remove(m_tempPath);
        m_tempPath.clear();
    }
}

} // namespace korva
