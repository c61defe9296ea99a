# Sourced by the scripts that run halvorn in a real window. start_virtual_display starts an X
# server of its own (Xvfb, logging to $1) on a display of its own, exports DISPLAY and waits
# until the server answers; stop_virtual_display ends it. halvorn_window prints the id of the
# program's window once it is mapped, waiting at most $1 seconds.

virtual_display_pid=

start_virtual_display() {
  local display=:$((90 + RANDOM % 100))
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$1" 2>&1 &
  virtual_display_pid=$!
  export DISPLAY=$display
  for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && return 0; sleep 0.05; done
  echo "the virtual display $display did not answer (its log: $1)" >&2
  return 1
}

stop_virtual_display() {
  [ -z "$virtual_display_pid" ] || kill "$virtual_display_pid" 2>/dev/null || true
  virtual_display_pid=
}

halvorn_window() {
  timeout "$1" xdotool search --sync --name '^Halvorn Engine$' | head -1
}
