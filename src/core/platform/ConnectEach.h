#pragma once

#include <QObject>
#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace platform {

// handler(index, args...) when it takes them, else handler(index). In a template of
// its own, so that the branch not taken is never compiled (clang checks a lambda's
// branches that do not depend on its own parameters early).
template <typename Handler, typename... Args>
void CallWithIndex(const Handler& handler, int index, Args&&... args) {
    if constexpr (std::is_invocable_v<const Handler&, int, Args...>)
        handler(index, std::forward<Args>(args)...);
    else
        handler(index);
}

// Connects `signal` of every control of a control array to handler(index, signal's
// arguments...), or to handler(index) when the handler takes the index alone. An
// index the design leaves unused (nullptr) is skipped. The connection lives as long
// as `context`.
template <typename Control, std::size_t N, typename Signal, typename Handler>
void ConnectEach(const std::array<Control*, N>& controls, Signal signal, const QObject* context,
                 Handler handler) {
    for (std::size_t i = 0; i < N; ++i) {
        if (!controls[i]) continue;
        const int index = static_cast<int>(i);
        QObject::connect(controls[i], signal, context,
                         [handler, index](auto... args) { CallWithIndex(handler, index, args...); });
    }
}

} // namespace platform
