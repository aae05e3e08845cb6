// "orvcalceval": the calculator's evaluating process (see CalcProcess). It
// reads the console's lines from its standard input and writes their
// results to its standard output (CalcProtocol), evaluating them with
// CalcEvaluator under a time budget given as its argument, and under a
// memory limit, so that a line that needs too much ends this process and
// never the editor.
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "CalcEvaluator.h"
#include "CalcProtocol.h"

namespace {

// All the process's memory, the engine's reserved pages included.
constexpr rlim_t kMemoryLimit = rlim_t{1} << 30;

void LimitMemory() {
#if !defined(__SANITIZE_ADDRESS__)
  // The address sanitizer reserves far more address space than it uses.
  const rlimit limit{kMemoryLimit, kMemoryLimit};
  setrlimit(RLIMIT_AS, &limit);
#endif
}

bool Send(const QByteArray& bytes) {
  return std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) == std::size_t(bytes.size()) &&
         std::fflush(stdout) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  LimitMemory();
  QCoreApplication app(argc, argv);
  const int budgetMs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
  ORV::CalcEvaluator evaluator(budgetMs);
  if (!Send(ORV::kCalcReady)) return 1;
  QByteArray received;
  char buffer[65536];
  for (;;) {
    bool damaged = false;
    if (std::optional<ORV::CalcMessage> request = ORV::TakeCalcMessage(received, damaged)) {
      const ORV::CalcEvaluator::Result r = evaluator.Evaluate(request->text, std::max(request->number, 1));
      if (!Send(ORV::EncodeCalcMessage(r.ok ? 1 : 0, r.text))) return 1;
      continue;
    }
    if (damaged) return 1;
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return 0;  // the console is gone
    received.append(buffer, qsizetype(n));
  }
}
