#!/bin/sh
# Runs a command with an X server: the one DISPLAY names, or else an Xvfb started on a free
# display number and stopped when the command ends. The command's exit status is kept.
if [ -n "$DISPLAY" ]; then
  exec "$@"
fi
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "with-xvfb: Xvfb is not installed (package xvfb)" >&2
  exit 1
fi
n=90
tries=0
while :; do
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do
    n=$((n + 1))
  done
  # -noreset: the tests come and go in parallel, and a server that resets each time its last
  # client leaves drops a client that connects meanwhile (it dies of SIGPIPE on its first write).
  Xvfb ":$n" -screen 0 1600x1200x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xpid=$!
  # Ready when its socket appears; another run may have taken the number meanwhile.
  i=0
  while [ ! -e "/tmp/.X11-unix/X$n" ] && kill -0 "$xpid" 2>/dev/null && [ $i -lt 50 ]; do
    sleep 0.1
    i=$((i + 1))
  done
  # The lock names the server that owns the display: another run starting on the same number
  # at the same moment sees the socket too, so the server is ours only when the lock says so.
  if kill -0 "$xpid" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ] &&
    [ "$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null)" = "$xpid" ]; then
    break
  fi
  kill "$xpid" 2>/dev/null
  tries=$((tries + 1))
  n=$((n + 1))
  if [ $tries -ge 20 ]; then
    echo "with-xvfb: could not start Xvfb" >&2
    exit 1
  fi
done
trap 'kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null' EXIT INT TERM
DISPLAY=":$n" "$@"
