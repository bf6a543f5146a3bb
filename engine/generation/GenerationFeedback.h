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
    // Called whenever a page is finished: `composing` while the pages of a
    // run that shows the page count are composed before they are drawn.
    virtual void pagesFinished(int /*pages*/, bool /*composing*/) {}

private:
    std::atomic_bool m_cancelled{false};
};

} // namespace korva
