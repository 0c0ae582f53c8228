#!/bin/bash
#SBATCH --job-name=vaskor
#SBATCH --ntasks=1
#SBATCH --cpus-per-task=1
#SBATCH --output=%x-%j.out
#SBATCH --signal=B:USR1@120
#
# The outer loop of one deck in iteration mode 2 or -2, as a batch job:
# tornev with ITERAC = 1, 2, ..., the run script it writes after each pass,
# until the stop marker exists or the case list is empty.
#
#   sbatch iterate.sbatch DECK
#   sbatch --array=1-N --output=%x-%A_%a.out iterate.sbatch --decks LIST
#                                      # task n takes the n-th deck of LIST
#
# It also runs outside a queue: bash iterate.sbatch DECK.
#
# The loop is the program tornev_loop, beside tornev; this script maps the
# queue's names onto the loop's and runs it. DECK is a path from the submit
# folder; tornev and the run script run in the deck's own folder, which the
# deck's relative paths (network, case and restart folders) start from.
# The loop keeps its record in DECK.passes/ beside the deck file: tornev's
# output of each pass (tornev.K.out), the case list and run script it
# wrote (tornev.K.data, vaskor.K.exec), the output of that run script
# (vaskor.K.out), the printed output of a failed solver run
# (failed.K.B.out) and the summary. A job that is cancelled, or ends at its
# time limit, resumes from that record when the same deck is submitted
# again; a deck whose loop has ended only prints its summary again (remove
# DECK.passes/ to start anew), and one edited only by ITERATION rows added
# at the end goes on from its last pass. Slurm sends USR1 two minutes before the time
# limit (the --signal line): the job ends the step it is in, records it and
# stops.
#
# Exit status: 0 when every case of the deck converged, 1 when the loop
# ended with a case that failed or did not converge (the summary names
# them), 2 when the loop could not run or a step of it failed (the message
# says why), 143 when it was cancelled or stopped ahead of the time limit.
#
# Variables (all optional):
#   VASKOR_BIN    folder put first on PATH: it holds tornev, vaskor_cw and
#                 tornev_loop
#   QSUB_WORKDIR  the submit folder; taken from the queue when unset
#                 (SLURM_SUBMIT_DIR, PBS_O_WORKDIR, SGE_O_WORKDIR, LS_SUBCWD),
#                 else the current folder. tornev and the run script see
#                 it set to the deck's folder
#   SCRATCH_BASE  where the job's own scratch folder (TMPDIR) is made; from
#                 the queue when unset (SLURM_TMPDIR, else TMPDIR), else /tmp
#   IFORCE        the force flag of every pass (default 0)
#   MAX_PASSES    the loop ends after this many passes at the latest
#                 (default 99, the most a case can have)
#   KEEP_SCRATCH  1: the scratch folder is left in place at the end
#   VASKOR_THREADS  the threads of each solver run (default: the CPUs the
#                 job may run on, --cpus-per-task above or on the sbatch
#                 line); the results are the same on any number

# The script is one group, which bash reads whole before it runs it, so
# that the file may be replaced while a job runs it.
{
export QSUB_WORKDIR=${QSUB_WORKDIR:-${SLURM_SUBMIT_DIR:-${PBS_O_WORKDIR:-${SGE_O_WORKDIR:-${LS_SUBCWD:-$PWD}}}}}
[ -n "${SLURM_TMPDIR:-}" ] && export TMPDIR=$SLURM_TMPDIR
unset TORNEV_LOOP_TASK
# The index of this task in a job array, under whichever queue runs it.
for task in "${SLURM_ARRAY_TASK_ID:-}" "${PBS_ARRAY_INDEX:-}" "${PBS_ARRAYID:-}" "${SGE_TASK_ID:-}" \
            "${LSB_JOBINDEX:-}"; do
  case $task in
    '' | *[!0-9]*) ;;
    *) [ "$task" -ge 1 ] 2> /dev/null && export TORNEV_LOOP_TASK=$task && break ;;
  esac
done
[ -n "${VASKOR_BIN:-}" ] && PATH=$VASKOR_BIN:$PATH
export PATH
command -v tornev_loop > /dev/null ||
  { echo "error: tornev_loop is not on the PATH (VASKOR_BIN names the folder of tornev and vaskor_cw)" >&2; exit 2; }
exec tornev_loop "$@"
}
