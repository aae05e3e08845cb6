/*
 * Returns n by building a vector of n chars and reading its size.
 */
#include <vector>

int Size(int n) { return static_cast<int>(std::vector<char>(n).size()); }
