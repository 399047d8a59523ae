# Sourced by the window tests: ends a process they started, politely, then for sure after
# three seconds. An empty pid (nothing started yet) is no error.
stop() {
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null
  for _ in $(seq 30); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  kill -9 "$1" 2>/dev/null
}
