# Sourced by examples/run (and its test): the command that draws a plot
# file with examples/picture.py, as a line to paste into a shell: each
# argument quoted for the shell, and under xvfb-run -a, its own virtual
# display, when there is no display.
#
#   picture_command SCRIPT PLOTFILE PNG TITLE
picture_command() {
  local line=""
  [ -z "${DISPLAY:-}" ] && line="xvfb-run -a "
  line+="pvpython$(printf ' %q' "$@")"
  printf '%s\n' "$line"
}
