#!/bin/bash
#SBATCH --job-name=vaskor
#SBATCH --ntasks=1
#SBATCH --cpus-per-task=1
#SBATCH --output=%x-%j.out
#
# The outer loop of one deck in iteration mode 2 or -2, as a batch job:
# tornev with ITERAC = 1, 2, ..., the run script it writes after each pass,
# until the stop marker exists or the case list is empty.
#
#   sbatch iterate.sbatch DECK
#   sbatch --array=1-N iterate.sbatch --decks LIST   # task n takes the n-th deck of LIST
#
# It also runs outside a queue: bash iterate.sbatch DECK.
#
# The deck is read in the submit folder, which is the folder tornev runs in
# (the deck's relative paths start there). The job keeps its record of the
# loop in DECK.passes/ beside the deck: tornev's output of each pass
# (tornev.K.out), the case list and run script it wrote (tornev.K.data,
# vaskor.K.exec), the output of that run script (vaskor.K.out), and the
# summary. A job that is cancelled, or ends at its time limit, resumes from
# that record when the same deck is submitted again; a deck whose loop has
# ended only prints its summary again (remove DECK.passes/ to start anew).
#
# Exit status: 0 when every case of the deck converged, 1 when the loop
# ended with a case that failed or did not converge (the summary names
# them), 2 when the loop could not run (the message says why).
#
# Variables (all optional):
#   VASKOR_BIN    folder put first on PATH: it holds tornev and vaskor_cw
#   QSUB_WORKDIR  the submit folder; taken from the queue when unset
#                 (SLURM_SUBMIT_DIR, PBS_O_WORKDIR, SGE_O_WORKDIR, LS_SUBCWD),
#                 else the current folder
#   SCRATCH_BASE  where the job's own scratch folder (TMPDIR) is made; from
#                 the queue when unset (SLURM_TMPDIR, else TMPDIR), else /tmp
#   IFORCE        the force flag of every pass (default 0)
#   MAX_PASSES    the loop ends after this many passes at the latest
#                 (default 99, the most a case can have)
#   KEEP_SCRATCH  1: the scratch folder is left in place at the end

# The script is one group, which bash reads whole before it runs it, so
# that the file may be replaced while a job runs it.
{
set -u

say() { printf '%s\n' "$*"; }
fail() {
  say "error: $*" >&2
  exit 2
}

usage="usage: iterate.sbatch DECK | iterate.sbatch --decks LIST (in a job array)"

# ---------------------------------------------------------------- the deck

# The submit folder: the one the queue names, else the current folder.
workdir=${QSUB_WORKDIR:-${SLURM_SUBMIT_DIR:-${PBS_O_WORKDIR:-${SGE_O_WORKDIR:-${LS_SUBCWD:-$PWD}}}}}
cd "$workdir" 2>/dev/null || fail "cannot enter the submit folder $workdir"
workdir=$(pwd -P)

# The index of this task in a job array.
array_index() {
  local v
  for v in "${SLURM_ARRAY_TASK_ID:-}" "${PBS_ARRAY_INDEX:-}" "${PBS_ARRAYID:-}" "${SGE_TASK_ID:-}" \
           "${LSB_JOBINDEX:-}"; do
    case $v in
      '' | *[!0-9]*) ;;
      *) [ "$v" -ge 1 ] && { say "$v"; return 0; } ;;
    esac
  done
  return 1
}

# The n-th deck of a list: one path a line; blank lines and lines that
# begin with "#" do not count.
nth_deck() {
  local list=$1 n=$2 line k=0
  while IFS= read -r line || [ -n "$line" ]; do
    line=${line%$'\r'}
    case $line in '' | '#'*) continue ;; esac
    k=$((k + 1))
    [ "$k" -eq "$n" ] && { say "$line"; return 0; }
  done < "$list"
  return 1
}

case ${1:-} in
  --decks)
    [ $# -eq 2 ] || fail "$usage"
    [ -f "$2" ] || fail "no deck list $2 in $workdir"
    task=$(array_index) || fail "--decks takes the deck of a job array's task: submit with --array"
    deck=$(nth_deck "$2" "$task") || fail "the deck list $2 has no deck number $task"
    ;;
  '' | -*) fail "$usage" ;;
  *)
    [ $# -eq 1 ] || fail "$usage"
    deck=$1
    ;;
esac
[ -f "$deck" ] || fail "no deck $deck in $workdir"

# ------------------------------------------------------------ the programs

[ -n "${VASKOR_BIN:-}" ] && PATH=$VASKOR_BIN:$PATH
export PATH
for p in tornev vaskor_cw csh; do
  command -v "$p" > /dev/null || fail "$p is not on the PATH (VASKOR_BIN names the folder of tornev and vaskor_cw)"
done
iforce=${IFORCE:-0}
max_passes=${MAX_PASSES:-99}
case $max_passes in '' | *[!0-9]*) fail "MAX_PASSES=$max_passes is not a whole number" ;; esac

# ------------------------------------------------- the record of the loop

rec=$deck.passes
mkdir -p "$rec" || fail "cannot make $rec"
exec 9> "$rec/lock"
flock -n 9 || fail "another job runs the deck $deck now"

# The state of the loop: "K tornev" (pass K's tornev is to run), "K script
# B" (tornev has run; B blocks of its run script have run), "K end" (the
# loop ended after pass K). Replaced whole, never half written.
set_state() {
  printf '%s\n' "$*" > "$rec/state.new" && mv -f "$rec/state.new" "$rec/state"
}

# ------------------------------------------------------------ the scratch

if [ -n "${SCRATCH_BASE:-}" ]; then
  base=$SCRATCH_BASE
  [ -d "$base" ] || fail "SCRATCH_BASE=$base is not a folder"
else
  base=${SLURM_TMPDIR:-${TMPDIR:-/tmp}}
  [ -d "$base" ] || base=/tmp
fi
TMPDIR=$(mktemp -d "$base/vaskor.XXXXXXXX") || fail "cannot make a scratch folder in $base"
export TMPDIR
export QSUB_WORKDIR=$workdir
cleanup() { [ "${KEEP_SCRATCH:-0}" = 1 ] || rm -rf "$TMPDIR"; }
trap cleanup EXIT

# A cancel (Slurm sends TERM to every process of the job, a terminal INT)
# is taken where the record is whole: after tornev's pass or after a case
# block of the run script.
cancelled=0
trap 'cancelled=1' TERM INT
stop_if_cancelled() {
  if [ "$cancelled" = 1 ]; then
    say "cancelled; the next submission of $deck resumes at $(cat "$rec/state")"
    exit 143
  fi
}

# ------------------------------------------- the forces-and-moments files

# A line of the run script that copies a case file into the scratch folder:
# /bin/cp 'P.EXT' "$TMPDIR/NAME" (the case path P is quoted for csh and
# holds no quote).
copy_in="^[[:space:]]*/bin/cp '([^']*)' \"\\\$TMPDIR/([a-z0-9]+)\"$"

# The scratch names and case paths of those lines in the run scripts of
# passes 1 to K.
copied_in() {
  local k=$1 f line
  for ((f = 1; f <= k; f++)); do
    [ -f "$rec/vaskor.$f.exec" ] || continue
    while IFS= read -r line; do
      [[ $line =~ $copy_in ]] && printf '%s\t%s\n' "${BASH_REMATCH[2]}" "${BASH_REMATCH[1]}"
    done < "$rec/vaskor.$f.exec"
  done
}

# Before the first attempt of pass K: the sizes of the forces-and-moments
# files that the pass appends its records to. A later attempt of the same
# pass (the first was cut short) cuts them back to these sizes, so that no
# half record is read as the last one.
fm_sizes() {
  local k=$1 name path
  : > "$rec/fm.$k.sizes.new"
  if [ "$k" -ge 2 ]; then
    copied_in $((k - 1)) | sort -u | while IFS=$'\t' read -r name path; do
      [ "$name" = tfms ] && [ -f "$path" ] && printf '%s\t%s\n' "$(stat -c %s "$path")" "$path"
    done > "$rec/fm.$k.sizes.new"
  fi
  mv -f "$rec/fm.$k.sizes.new" "$rec/fm.$k.sizes"
}

fm_restore() {
  local k=$1 size path
  while IFS=$'\t' read -r size path; do
    [ -f "$path" ] && [ "$(stat -c %s "$path")" -gt "$size" ] && truncate -s "$size" "$path"
  done < "$rec/fm.$k.sizes"
}

# After a repeat of pass 1 whose first attempt was cut short: the
# forces-and-moments files that the attempt left with a half record (those
# that tornev now cannot read and that are not older than the attempt), and
# those that the repeat itself began. Both are removed and the pass runs
# once more, so that every case starts its file anew. (A case's own file
# from before the loop is not cut back: a loop starts from earlier results
# through the restart folder.)
fm_half_written() {
  local out=$1 line path=
  while IFS= read -r line; do
    case $line in
      *": old .fm file is "*) path=${line#*: old .fm file is } ;;
      *": new .fm file is "*) say "${line#*: new .fm file is }" ;;
      *": error reading .fm file")
        [ -n "$path" ] && [ -f "$path" ] && ! [ "$path" -ot "$rec/fm.1.sizes" ] && say "$path"
        path=
        ;;
    esac
  done < "$out"
}

# ------------------------------------------------------------ one pass

# tornev's pass K in the submit folder, with the case list of pass K - 1 in
# the scratch folder. tornev does not take the cancel (TERM and INT are
# ignored), so that a pass ends whole unless the queue kills it.
tornev_pass() {
  local k=$1 out="$rec/tornev.$1.out" status again=0 stale
  if [ -f "$rec/fm.$k.sizes" ]; then
    fm_restore "$k"
    again=1
  else
    fm_sizes "$k"
  fi
  while :; do
    rm -f "$TMPDIR/tornev.data" "$TMPDIR/vaskor.exec" "$TMPDIR/vaskor.stop"
    [ "$k" -ge 2 ] && cp "$rec/tornev.$((k - 1)).data" "$TMPDIR/tornev.data"
    say "pass $k: tornev"
    (trap '' TERM INT && ITERAC=$k IFORCE=$iforce exec tornev < "$deck" > "$out" 2>&1)
    status=$?
    if [ "$status" -ne 0 ]; then
      tail -n 5 "$out" >&2
      fail "tornev stopped in pass $k with status $status (its output: $out); the next submission repeats pass $k"
    fi
    [ "$k" -eq 1 ] && [ "$again" = 1 ] || break
    stale=$(fm_half_written "$out")
    grep -q ": error reading .fm file$" "$out" && [ -n "$stale" ] || break
    while IFS= read -r path; do
      say "pass 1: removing $path, to be written anew after an attempt that was cut short"
      rm -f "$path"
    done <<< "$stale"
    again=0
  done
  if [ -f "$TMPDIR/tornev.data" ]; then cp "$TMPDIR/tornev.data" "$rec/tornev.$k.data.new"; else : > "$rec/tornev.$k.data.new"; fi
  if [ -f "$TMPDIR/vaskor.exec" ]; then cp "$TMPDIR/vaskor.exec" "$rec/vaskor.$k.exec.new"; else : > "$rec/vaskor.$k.exec.new"; fi
  mv -f "$rec/tornev.$k.data.new" "$rec/tornev.$k.data"
  mv -f "$rec/vaskor.$k.exec.new" "$rec/vaskor.$k.exec"
  : > "$rec/vaskor.$k.out"
  set_state "$k script 0"
  rm -f "$rec/fm.$k.sizes"
  say "pass $k: $(grep -c '' "$rec/tornev.$k.data") cases in the case list"
}

# The blocks of pass K's run script, each beginning with its "#! /bin/csh"
# line, as files 1, 2, ... in the scratch folder's blocks/.
split_script() {
  local k=$1
  rm -rf "$TMPDIR/blocks" && mkdir "$TMPDIR/blocks"
  awk -v dir="$TMPDIR/blocks" '/^#! \/bin\/csh$/ { n++ } n > 0 { print > (dir "/" n) }' "$rec/vaskor.$k.exec"
  ls "$TMPDIR/blocks" | wc -l
}

# The files that block B copies into the scratch folder are kept in the
# record before it first runs, and put back before it runs again, so that
# a block cut short runs again on the inputs it had.
block_inputs() {
  local keep=$1 block=$2 path n=0 line
  if [ -d "$keep" ]; then
    while IFS=$'\t' read -r n path; do
      if [ -f "$keep/$n" ]; then cp "$keep/$n" "$path"; else rm -f "$path"; fi
    done < "$keep/list"
    return
  fi
  rm -rf "$keep.new" && mkdir "$keep.new"
  : > "$keep.new/list"
  while IFS= read -r line; do
    [[ $line =~ $copy_in ]] || continue
    path=${BASH_REMATCH[1]}
    n=$((n + 1))
    [ -f "$path" ] && cp "$path" "$keep.new/$n"
    printf '%s\t%s\n' "$n" "$path" >> "$keep.new/list"
  done < "$block"
  mv "$keep.new" "$keep"
}

script_pass() {
  local k=$1 done=$2 n b block keep
  n=$(split_script "$k")
  for ((b = done + 1; b <= n; b++)); do
    block=$TMPDIR/blocks/$b
    keep=$rec/block.$k.$b
    if grep -q "^touch '.*/vaskor\.stop'\$" "$block" && ! grep -q vaskor_cw "$block"; then
      # The stop block: the marker goes into this job's scratch folder
      # (the script names the scratch folder of the job that wrote it).
      touch "$TMPDIR/vaskor.stop"
      : > "$rec/vaskor.stop"
    else
      block_inputs "$keep" "$block"
      say "pass $k: case block $b of $n"
      csh -f "$block" >> "$rec/vaskor.$k.out" 2>&1
      # A block that the cancel reached is not done, however it ended: the
      # cancel's TERM may end the solver first and let csh go on to report
      # a failure. It runs again, on its inputs, in the next submission.
      stop_if_cancelled
    fi
    set_state "$k script $b"
    rm -rf "$keep"
    stop_if_cancelled
  done
}

# --------------------------------------------------------------- summary

# Whether the run script of pass K said that the solver failed on a case.
solver_failed() {
  grep -Fqx "$1: vaskor_cw failed, no results copied back and no case file removed" "$rec/vaskor.$2.out" 2> /dev/null
}

# Each case's fate from tornev's outputs: a case of pass K (it printed its
# Froude number, or failed to read its forces-and-moments file) is still
# running when it is in pass K's case list, converged when pass K said so,
# and failed otherwise; after the last pass a case still running did not
# converge. A failure that follows a failed solver run is put down to it.
summary() {
  local last=$1 k line name out fate total=0 bad=0
  local -A seen=() fate_of=() inlist converged
  local -a order=() cases
  for ((k = 1; k <= last; k++)); do
    out=$rec/tornev.$k.out
    [ -f "$out" ] || continue
    inlist=() converged=() cases=()
    while IFS= read -r name; do inlist[$name]=1; done < "$rec/tornev.$k.data"
    while IFS= read -r line; do
      name=
      case $line in
        *": froude number fr="*) name=${line%: froude number fr=*} ;;
        *": error reading .fm file") name=${line%: error reading .fm file} ;;
        *": needs to be analyzed or already converged") name=${line%: needs to be analyzed or already converged} ;;
        *": sink and trim converged, no data set created" | *": sink and trim converged, but data set created")
          converged[${line%: sink and trim converged, *}]=1 ;;
        *": surface shape converged, sink and trim converged, no data set created" | \
          *": surface shape converged, sink and trim converged, but data set created")
          converged[${line%: surface shape converged, sink and trim converged, *}]=1 ;;
        *": surface shape converged, no data set created" | *": surface shape converged, but data set created")
          converged[${line%: surface shape converged, *}]=1 ;;
      esac
      if [ -n "$name" ] && [ -z "${seen[$name]:-}" ]; then
        seen[$name]=1
        order+=("$name")
      fi
      [ -n "$name" ] && cases+=("$name")
    done < "$out"
    for name in "${cases[@]}"; do
      if [ -n "${converged[$name]:-}" ]; then
        fate_of[$name]="converged in pass $k"
      elif [ -n "${inlist[$name]:-}" ]; then
        fate_of[$name]="running $k"
      elif [ "$k" -ge 2 ] && solver_failed "$name" $((k - 1)); then
        fate_of[$name]="failed in the solver run of pass $((k - 1)) (see $rec/vaskor.$((k - 1)).out)"
      else
        fate_of[$name]="failed in pass $k (see $rec/tornev.$k.out)"
      fi
    done
  done
  {
    say "summary of $deck"
    for name in "${order[@]}"; do
      fate=${fate_of[$name]}
      case $fate in
        running*)
          k=${fate#running }
          if solver_failed "$name" "$k"; then
            fate="failed in the solver run of pass $k (see $rec/vaskor.$k.out)"
          else
            fate="unconverged after pass $k"
          fi
          ;;
      esac
      total=$((total + 1))
      case $fate in converged*) ;; *) bad=$((bad + 1)) ;; esac
      say "$name: $fate"
    done
    if [ "$total" -eq 0 ]; then
      say "no case of the deck ran"
    elif [ "$bad" -eq 0 ]; then
      say "all $total cases converged"
    else
      say "$bad of $total cases did not converge"
    fi
  } > "$rec/summary"
  cat "$rec/summary"
  [ "$total" -gt 0 ] && [ "$bad" -eq 0 ]
}

# ------------------------------------------------------------------ loop

if [ -f "$rec/state" ]; then
  read -r k step done < "$rec/state"
  case $k in '' | *[!0-9]*) fail "the record $rec/state is damaged: remove $rec to start anew" ;; esac
  case $step in
    end) say "deck $deck: the loop ended after pass $k" ;;
    *) say "deck $deck: resuming at pass $k ($step${done:+ $done})" ;;
  esac
else
  k=1 step=tornev done=0
  set_state "1 tornev"
  say "deck $deck: a new loop in $workdir"
fi
say "scratch folder $TMPDIR"

while [ "$step" != end ]; do
  if [ "$step" = tornev ]; then
    tornev_pass "$k"
    stop_if_cancelled
    done=0
  fi
  script_pass "$k" "${done:-0}"
  if [ -f "$rec/vaskor.stop" ]; then
    say "pass $k: the stop marker exists"
  elif [ ! -s "$rec/tornev.$k.data" ]; then
    say "pass $k: the case list is empty"
  elif [ "$k" -ge "$max_passes" ]; then
    say "pass $k: MAX_PASSES=$max_passes reached"
  else
    k=$((k + 1))
    step=tornev
    set_state "$k tornev"
    continue
  fi
  set_state "$k end"
  step=end
done

summary "$k" && exit 0
exit 1
}
