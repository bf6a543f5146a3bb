#pragma once

#include <QString>

#include <vector>

namespace korva {

class Pipeline;
struct FieldRef;

// The running sums of a run. Each adds its field once per row its pipeline
// prints and starts again from zero when its group breaks (or never, for a
// report-wide sum). Added with compensation, so long columns of amounts do
// not drift.
class SumRegistry
{
public:
    int add(FieldRef *source, int resetGroup);
    void accumulate(const Pipeline *pipeline);
    void resetGroup(int group);
    void clear();
    double value(int slot) const { return m_sums.at(slot).total + m_sums.at(slot).compensation; }

private:
    struct Sum
    {
        FieldRef *source;
        int resetGroup; // -1: whole report
        double total = 0;
        double compensation = 0;
    };
    std::vector<Sum> m_sums;
};

} // namespace korva
