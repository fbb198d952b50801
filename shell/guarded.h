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

// Runs loads a window can open without (its pictures), each on its own: one that throws is
// left out and the rest still run. The first fault is kept and shown once, by show().
class FirstFault
{
public:
    template <typename Load> void run(Load &&load)
    {
        try {
            load();
        } catch (...) {
            if (!m_fault)
                m_fault = std::current_exception();
        }
    }
    bool any() const { return bool(m_fault); }
    // The technical text of the first fault (empty when there is none).
    QString text() const
    {
        try {
            if (m_fault)
                std::rethrow_exception(m_fault);
        } catch (const std::exception &error) {
            return QString::fromUtf8(error.what());
        } catch (...) {
        }
        return {};
    }
    void show(InterfaceLanguage language)
    {
        if (const std::exception_ptr fault = std::exchange(m_fault, nullptr))
            runGuarded([fault] { std::rethrow_exception(fault); }, language);
    }

private:
    std::exception_ptr m_fault;
};
