# Sourced by the test scripts: check DESCRIPTION COMMAND... runs the command, says "ok:" or
# "FAIL:" with the description, and sets fail=1 on a failure.
check() { # description, command...
  local what="$1"; shift
  if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; fail=1; fi
}
