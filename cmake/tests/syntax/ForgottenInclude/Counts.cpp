/*
 * Returns n by building a vector of n ints and reading its size.
 */
#include <vector>

int Count(int n) { return static_cast<int>(std::vector<int>(n).size()); }
