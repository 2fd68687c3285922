// Runs a three-line loop body 1,000,000 times through the batch runner's path
// (header, run loop, fetch, translate, evaluate, execute) and prints the executed
// lines per second and the heap allocations per executed line.
//
//   build/bench/bench_loop [iterations]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "AllocationCounter.h"
#include "run/HeadlessHost.h"
#include "run/RunLoop.h"
#include "core/Session.h"

int main(int argc, char** argv) {
    const long iterations = argc > 1 ? std::atol(argv[1]) : 1000000;
    tavrix::HeadlessHost host({"! loop benchmark", "size 15 12", "windoworigin 0 0",
                               "pixelspercm 50", "x = 0",
                               "for i = 1 to " + std::to_string(iterations),
                               "x = x+sin(i)*2+sqrt(i)", "next"});
    tavrix::Session session(host);
    const std::size_t allocationsBefore = tavrix::bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    tavrix::DrawRun(session);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const std::size_t allocations = tavrix::bench::AllocationCount() - allocationsBefore;
    const double lines = 2.0 * static_cast<double>(iterations) + 2; // body and next, x = 0, for
    if (session.run.end != tavrix::RunEnd::EndOfListing || !host.boxes.empty()) {
        std::fprintf(stderr, "the benchmark listing failed\n");
        return 1;
    }
    std::printf("executed lines: %.0f in %.3f s: %.0f lines per second\n", lines, elapsed.count(),
                lines / elapsed.count());
    std::printf("heap allocations: %zu (%.4f per executed line)\n", allocations,
                static_cast<double>(allocations) / lines);
    double x = session.vars.letters[24];
    std::printf("x = %.17g\n", x);
    return 0;
}
