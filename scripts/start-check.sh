#!/usr/bin/env bash
# Starts a program, checks that it is still running after some seconds, then ends it:
#   scripts/start-check.sh SECONDS PROGRAM [ARG ...]
# CI's proof that ./run.sh starts the application: one that exits at start-up fails here.
# The program gets a home folder of its own, so that no settings of the machine's user
# take part and none are left behind.
set -uo pipefail
seconds=$1
shift
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home" "$@" &
pid=$!
for _ in $(seq "$seconds"); do
  sleep 1
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    echo "start check: $1 exited at start-up (status $?)" >&2
    exit 1
  fi
done
kill "$pid"
wait "$pid" 2>/dev/null
echo "start check: $1 started and was still running after $seconds s"
