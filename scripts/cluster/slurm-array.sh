#!/usr/bin/env bash
# Draws the listings of a manifest on a Slurm cluster, a share of the jobs on
# every task of an array (tavrix --shard env reads SLURM_ARRAY_TASK_ID, less
# SLURM_ARRAY_TASK_MIN, and SLURM_ARRAY_TASK_COUNT):
#
#   sbatch --array=0-9 scripts/cluster/slurm-array.sh plots/jobs.txt results
#
# Each task runs as many jobs at once as it has cores and writes one JSON line
# per job to results/tavrix-JOB-TASK.jsonl; a task in which a job failed ends
# with status 1, so that Slurm marks it. TAVRIX names the program when it is not
# on the PATH.
#SBATCH --job-name=tavrix
#SBATCH --cpus-per-task=4
#SBATCH --mem=1G
#SBATCH --time=00:30:00
#SBATCH --output=tavrix-%A_%a.err
set -eu
manifest=${1:?usage: sbatch --array=0-N slurm-array.sh MANIFEST [RESULTS]}
results=${2:-.}
mkdir -p "$results"
exec "${TAVRIX:-tavrix}" --batch "$manifest" --shard env --jobs "${SLURM_CPUS_PER_TASK:-1}" \
  > "$results/tavrix-${SLURM_ARRAY_JOB_ID:-0}-${SLURM_ARRAY_TASK_ID:?not a task of an array}.jsonl"
