#include "core/DatabaseWait.h"

#include <utility>

namespace korva {

namespace {

std::function<bool()> &current()
{
    thread_local std::function<bool()> handler;
    return handler;
}

} // namespace

DatabaseWaitScope::DatabaseWaitScope(std::function<bool()> stillWanted)
    : m_previous(std::exchange(current(), std::move(stillWanted)))
{
}

DatabaseWaitScope::~DatabaseWaitScope()
{
    current() = std::move(m_previous);
}

bool DatabaseWaitScope::active()
{
    return bool(current());
}

bool DatabaseWaitScope::stillWanted()
{
    return !current() || current()();
}

} // namespace korva
