#pragma once
#include <string>
#include <utility>

#include "platform/Describe.h"

// Registers a panel's numbered handlers, prefix + 1 to prefix + count, each calling T::Click<n>.
// Included by .cpp files only, as Describe.h is.
template <class T, int... N>
void DescribeNumberedButtons(TypeInfo<T>& t, const char* prefix, std::integer_sequence<int, N...>) {
    // One prefix per panel type, so the names live as long as the type's description.
    static const std::string names[] = {(prefix + std::to_string(N + 1))...};
    (t.Method(names[N].c_str(), &T::template Click<N + 1>), ...);
}

template <class T, int Count> void DescribeNumberedButtons(TypeInfo<T>& t, const char* prefix) {
    DescribeNumberedButtons(t, prefix, std::make_integer_sequence<int, Count>{});
}
