#pragma once
// A fixed-size array indexed from 1 to N, for the arrays whose first element is
// element 1 (requirements, orders, random streams, histogram). Element 0 does not
// exist: indexing maps i to storage i - 1.

#include <cstddef>

template <typename T, int N>
struct OneBasedArray {
    T storage[N]{};

    static constexpr int size() { return N; }
    T& operator[](int i) { return storage[i - 1]; }
    const T& operator[](int i) const { return storage[i - 1]; }
    T* begin() { return storage; }
    T* end() { return storage + N; }
    const T* begin() const { return storage; }
    const T* end() const { return storage + N; }
};
