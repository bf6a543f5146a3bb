#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QTemporaryDir;

namespace korva::batch {

// Outputs of a run written under temporary names beside their targets and
// moved into place together by commit(), once all are complete; until then,
// and when the run fails, the targets stay as they were and the temporary
// files are removed.
class StagedOutputs
{
public:
    StagedOutputs();
    ~StagedOutputs(); // removes whatever was not committed
    StagedOutputs(const StagedOutputs &) = delete;
    StagedOutputs &operator=(const StagedOutputs &) = delete;

    // A temporary path for the file `target`; empty with *error when its
    // folder cannot take one.
    QString file(const QString &target, QString *error);
    // A temporary folder for the files of the folder `target`; committing
    // it leaves in `target` exactly the files written into the temporary
    // folder, plus any file of `target` that `keep` says to keep.
    QString folder(const QString &target, bool (*keep)(const QString &fileName), QString *error);

    // Moves every staged output into place; false with *error when one
    // cannot be moved (those already moved stay).
    bool commit(QString *error);

private:
    struct Staged;
    std::vector<std::unique_ptr<Staged>> m_staged;
};

} // namespace korva::batch
