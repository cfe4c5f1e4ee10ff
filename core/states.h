// The loops over a cell's states unrolled for the programs' 2, 3 and 4 states.
#pragma once

#include <type_traits>

// f(std::integral_constant<int, K>()) with K = k for 2, 3 and 4 states, else K = 0
// (the code for any k, which reads k at run time); returns what f returns.
template <typename F>
decltype(auto) withStates(int k, F&& f)
{
    switch (k) {
    case 2:
        return f(std::integral_constant<int, 2>());
    case 3:
        return f(std::integral_constant<int, 3>());
    case 4:
        return f(std::integral_constant<int, 4>());
    default:
        return f(std::integral_constant<int, 0>());
    }
}
