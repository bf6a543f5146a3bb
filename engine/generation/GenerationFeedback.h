#pragma once

#include <atomic>

namespace korva {

// Progress and cancellation of a long run: the runner reports how many pages
// are finished and stops between two rows once cancel() was called.
class GenerationFeedback
{
public:
    virtual ~GenerationFeedback() = default;

    void cancel() { m_cancelled = true; }
    bool isCancelled() const { return m_cancelled; }
    // Called whenever a page is finished; `counting` during the counting pass.
    virtual void pagesFinished(int, bool) {}

private:
    std::atomic_bool m_cancelled{false};
};

} // namespace korva
