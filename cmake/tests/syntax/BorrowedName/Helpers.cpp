/*
 * Quadruple doubles v twice through the file-local Twice, e.g. 3 gives 12.
 */
namespace {
int Twice(int v) { return 2 * v; }
}  // namespace

int Quadruple(int v) { return Twice(Twice(v)); }
