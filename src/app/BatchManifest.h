#pragma once
// --batch: many listings in one process. The manifest holds one job a line,
// either "LISTING<TAB>OUTPUT" (OUTPUT may be left out) or a JSON object
// {"listing": ..., "output": ..., "max_seconds": ..., "vars": true}; blank lines
// and lines beginning with "#" are skipped. Paths are relative to the manifest's
// folder (to the working folder for a manifest read from standard input).
//
// Each job runs in a fresh session (BatchJob.h), and writes one JSON line on
// standard output, in the manifest's order:
//   {"listing": ..., "output": ..., "status": "ok"|"error"|"timeout"|"unreadable",
//    "exit": N, "ms": N, "messages": [...]}   (and "vars": {...} when asked)
// --shard I/N takes the jobs I, I+N, I+2N, ... (counted from 0 in the manifest);
// --shard env takes I and N from SLURM_ARRAY_TASK_ID (less SLURM_ARRAY_TASK_MIN)
// and SLURM_ARRAY_TASK_COUNT, or from JOB_COMPLETION_INDEX and JOB_COMPLETIONS.
// --jobs N runs N jobs at once on N threads. SIGTERM lets the jobs under way
// finish and write their lines, starts no other and exits 143.
//
// Exit status: 0 every job ended well, 1 some did not, 2 the arguments or the
// manifest are wrong (then no job runs), 143 SIGTERM.

#include <functional>
#include <string>
#include <vector>

#include "app/BatchJob.h"
#include "app/BatchRunner.h"

namespace tavrix {

struct ManifestJob {
    std::string listing; // as the manifest writes it
    std::string output;  // as the manifest writes it; empty: no picture
    BatchJob job;        // the paths as opened
};

// The jobs of the manifest's text; false with `error` ("LINE: what is wrong")
// at the first line that is no job.
bool ReadManifest(const std::string& text, const std::string& folder, const BatchOptions& defaults,
                  std::vector<ManifestJob>& jobs, std::string& error);

// This process's shard: `index` of `count`. `environment` reads a variable
// (nullptr when it is not set). False with `error` set.
bool ShardOf(const std::string& spec, const std::function<const char*(const char*)>& environment,
             int& index, int& count, std::string& error);

int RunManifest(const BatchOptions& options);

} // namespace tavrix
