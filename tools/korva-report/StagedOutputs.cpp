/*
 * Stages outputs under hidden temporary names beside their targets, then moves them into place in
 * commit(). file() and folder() each reserve a temporary path and record a Staged entry in
 * m_staged. The caller writes to that path. commit() then works through the entries in the order
 * they were staged: each file is renamed over its target, and each folder's files are moved into
 * the target folder, which is then pruned. The destructor deletes uncommitted temporary files,
 * while a temporary folder is removed by its QTemporaryDir.
 */
#include "tools/korva-report/StagedOutputs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace korva::batch {

struct StagedOutputs::Staged
{
    QString target;
    QString temporary;
    // A non-null dir marks a folder entry and owns the temporary folder, which QTemporaryDir
    // deletes, with its contents, when the entry is destroyed.
    std::unique_ptr<QTemporaryDir> dir; // for a folder
    bool (*keep)(const QString &) = nullptr;
    // Set once the entry is in place, so the destructor leaves it alone.
    bool committed = false;
};

namespace {

// rename(2): replaces the target in one step (QFile::rename refuses to).
bool moveInto(const QString &from, const QString &to, QString *error)
{
    // The temporary name lies in the target's own folder, so this rename stays within one file
    // system.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    *error = QStringLiteral("Não foi possível gravar \"%1\": %2")
                 .arg(to, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

} // namespace

StagedOutputs::StagedOutputs() = default;

StagedOutputs::~StagedOutputs()
{
    for (const auto &s : m_staged) {
        // Folder entries are skipped here because their QTemporaryDir removes them.
        if (!s->committed && !s->dir)
            QFile::remove(s->temporary);
    }
}

QString StagedOutputs::file(const QString &target, QString *error)
{
    const QFileInfo info(target);
    // For "out/r.pdf" this reserves "out/.r.pdf.XXXXXX", a hidden name with XXXXXX replaced by
    // unique characters.
    QTemporaryFile reserve(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                           QStringLiteral(".XXXXXX"));
    if (!reserve.open()) {
        *error = QStringLiteral("Não foi possível criar o arquivo \"%1\": %2")
                     .arg(target, reserve.errorString());
        return {};
    }
    auto s = std::make_unique<Staged>();
    s->target = info.absoluteFilePath();
    // The name only: the writer creates the file with the ordinary
    // permissions of a new file (the reserved one is removed with `reserve`).
    s->temporary = reserve.fileName();
    const QString path = s->temporary;
    m_staged.push_back(std::move(s));
    return path;
}

QString StagedOutputs::folder(const QString &target, bool (*keep)(const QString &), QString *error)
{
    const QFileInfo info(target);
    const QString parent = info.absolutePath();
    // The parent must exist before the temporary folder can be created beside the target.
    if (!QDir().mkpath(parent)) {
        *error = QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(parent);
        return {};
    }
    auto dir = std::make_unique<QTemporaryDir>(parent + QStringLiteral("/.") + info.fileName() +
                                               QStringLiteral(".XXXXXX"));
    if (!dir->isValid()) {
        *error = QStringLiteral("Não foi possível criar uma pasta temporária em \"%1\": %2")
                     .arg(parent, dir->errorString());
        return {};
    }
    auto s = std::make_unique<Staged>();
    s->target = info.absoluteFilePath();
    s->temporary = dir->path();
    s->dir = std::move(dir);
    s->keep = keep;
    const QString path = s->temporary;
    m_staged.push_back(std::move(s));
    return path;
}

bool StagedOutputs::commit(QString *error)
{
    for (const auto &s : m_staged) {
        if (!s->dir) {
            if (!moveInto(s->temporary, s->target, error))
                return false;
            s->committed = true;
            continue;
        }
        if (!QDir().mkpath(s->target)) {
            *error = QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(s->target);
            return false;
        }
        const QDir staged(s->temporary);
        // Only plain files are moved, hidden ones included; subfolders stay behind and go with the
        // temporary folder.
        const QStringList names = staged.entryList(QDir::Files | QDir::Hidden);
        for (const QString &name : names) {
            if (!moveInto(staged.filePath(name), QDir(s->target).filePath(name), error))
                return false;
        }
        const QDir target(s->target);
        // Hidden files in the target are not listed, so they are never pruned.
        for (const QString &name : target.entryList(QDir::Files)) {
            // For example, if a.png and b.png were written and the target held a.png and c.png,
            // then c.png is removed unless keep("c.png") returns true.
            if (!names.contains(name) && !(s->keep && s->keep(name)))
                QFile::remove(target.filePath(name));
        }
        s->committed = true;
    }
    return true;
}

} // namespace korva::batch
