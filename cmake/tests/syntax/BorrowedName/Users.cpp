// Returns three times whatever Twice gives for v, e.g. 30 when it doubles 5.
int Sextuple(int v) { return 3 * Twice(v); }
