// The repaints of analyser_bench.cpp with the drawing built at -O2 throughout: this file and
// the drawing's sources are compiled with `analyser` renamed to `analyser_o2` (CMakeLists.txt).
#include "analyser_repaint.h"

namespace analyser::bench {
namespace {

const bool registered = RegisterRepaints("O2");

} // namespace
} // namespace analyser::bench
