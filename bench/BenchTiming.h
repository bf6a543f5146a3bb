#pragma once

#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>

// The figures of one benchmark stage over several runs. Each run is a child
// process of the benchmark (so its peak RSS is its own) that prints its
// figures as "key=value" pairs on one line; the driver reports median and
// minimum, since on shared machines a single run says little.
struct StageFigures
{
    QList<QMap<QString, double>> runs;

    double median(const QString &key) const
    {
        QList<double> v;
        for (const auto &r : runs)
            v << r.value(key);
        std::sort(v.begin(), v.end());
        return v.isEmpty() ? 0 : v[v.size() / 2];
    }
    double minimum(const QString &key) const
    {
        double m = 1e300;
        for (const auto &r : runs)
            m = std::min(m, r.value(key));
        return runs.isEmpty() ? 0 : m;
    }
};

// Runs `program` with `args` (a stage of this benchmark, or a peer that
// prints its figures the same way) and reads its figures; empty, with a
// message on stderr, when it failed.
inline QMap<QString, double> runProgram(const QString &program, const QStringList &args)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, args);
    child.waitForFinished(-1);
    QMap<QString, double> values;
    const QString out = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    for (const QString &pair : out.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList kv = pair.split(u'=');
        if (kv.size() == 2)
            values.insert(kv[0], kv[1].toDouble());
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || values.isEmpty()) {
        std::fprintf(stderr, "stage failed: %s\n", qPrintable(args.join(u' ')));
        values.clear();
    }
    return values;
}

// Runs this benchmark again with `args` (a stage) and reads its figures.
inline QMap<QString, double> runStage(const QStringList &args)
{
    return runProgram(QCoreApplication::applicationFilePath(), args);
}
