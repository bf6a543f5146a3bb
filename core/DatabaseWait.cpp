/*
 * A per-thread handler pointer: each scope installs its handler and restores the previous one when
 * destroyed, so nested scopes unwind innermost first.
 */
#include "core/DatabaseWait.h"

#include <utility>

namespace korva {

namespace {

thread_local DatabaseWaitHandler *t_handler = nullptr;

} // namespace

DatabaseWaitScope::DatabaseWaitScope(DatabaseWaitHandler &handler)
    : m_previous(std::exchange(t_handler, &handler))
{
}

DatabaseWaitScope::~DatabaseWaitScope()
{
    t_handler = m_previous;
}

DatabaseWaitHandler *DatabaseWaitScope::current()
{
    return t_handler;
}

} // namespace korva
