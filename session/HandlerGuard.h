#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace korva {

// Runs one event handler. Qt's event loop is not exception-safe, so no
// exception may leave a slot or an event override: a silent abort, or a
// database wait the user cancelled, is swallowed, anything else goes to the
// module's exception hook. While it runs, a wait for the database server that
// lasts shows a DatabaseWaitWindow, whose "Cancelar" stops it.
void runGuarded(const std::function<void()> &handler) noexcept;

// Wraps a callable for QObject::connect so that it runs guarded:
//   connect(button, &QAbstractButton::clicked, this, guard([this] { print(); }));
// A handler that takes no arguments ignores the signal's (a click's "checked").
template <typename F> auto guard(F handler)
{
    return [handler = std::move(handler)](auto &&...args) {
        runGuarded([&] {
            if constexpr (std::is_invocable_v<const F &, decltype(args)...>)
                handler(std::forward<decltype(args)>(args)...);
            else
                handler();
        });
    };
}

} // namespace korva
