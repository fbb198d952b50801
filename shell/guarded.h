// The one catch at a handler's boundary: a slot wrapped in guarded() shows what it throws in
// the standard exception report and returns, so the event loop goes on and no exception ever
// crosses the toolkit's own frames.
#pragma once

#include "shell/readerapplication.h"

#include <concepts>
#include <exception>
#include <utility>

template <typename Handler> auto guarded(Handler handler, InterfaceLanguage language)
{
    return [ handler = std::move(handler),
             language ](auto &&...args) requires std::invocable<Handler &, decltype(args)...>
    {
        try {
            handler(std::forward<decltype(args)>(args)...);
        } catch (const std::exception &error) {
            showException(error, language);
        } catch (...) {
            showException(QString());
        }
    };
}

// The same, in the interface language chosen for the run.
template <typename Handler> auto guarded(Handler handler)
{
    return [handler = std::move(handler)](
        auto &&...args) requires std::invocable<Handler &, decltype(args)...>
    {
        try {
            handler(std::forward<decltype(args)>(args)...);
        } catch (const std::exception &error) {
            showException(error);
        } catch (...) {
            showException(QString());
        }
    };
}

// Runs `handler` at once under the same catch.
template <typename Handler> void runGuarded(Handler &&handler)
{
    guarded(std::forward<Handler>(handler))();
}
template <typename Handler> void runGuarded(Handler &&handler, InterfaceLanguage language)
{
    guarded(std::forward<Handler>(handler), language)();
}
