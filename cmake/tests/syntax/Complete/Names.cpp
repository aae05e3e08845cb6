/*
 * Measures a C string's length by copying it into a std::string first.
 */
#include <string>

int NameLength(const char* name) { return static_cast<int>(std::string(name).size()); }
