#pragma once

#include <QObject>
#include <array>
#include <cstddef>
#include <type_traits>

namespace platform {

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
        QObject::connect(controls[i], signal, context, [handler, index](auto... args) {
            if constexpr (std::is_invocable_v<const Handler&, int, decltype(args)...>)
                handler(index, args...);
            else
                handler(index);
        });
    }
}

} // namespace platform
