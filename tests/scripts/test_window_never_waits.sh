#!/usr/bin/env bash
# The window's thread never waits: no event loop of its own (QEventLoop, processEvents), no
# posted events sent from inside a handler (sendPostedEvents), no wait for a future
# (waitForFinished) and no blocking D-Bus call (QDBus::Block, a QDBusReply or .call( in a file
# that talks D-Bus) in the program's sources. What runs only on a worker thread, before the
# window's event loop or in the headless face is allowed below, each with its reason; anything
# else fails.
set -u
src="$2"
cd "$src" || exit 1

# "file|kind": why it may wait.
allowed=(
  # The run's thread waits for the planning of the merge that runs beside it.
  "report/run.cpp|waitForFinished"
  # The template check hands its pieces to a thread of the run's pool; it runs in the merge, on
  # the run's thread or in the headless face.
  "report/templatefile.cpp|waitForFinished"
  # The window's end: the run was told to stop at its next row and has nothing left to show.
  "app/widgets/mainwindow.cpp|waitForFinished"
  # The program's end: the cancelled export stops at its next row.
  "calendar/widgets/exportdialog.cpp|waitForFinished"
  # The notification is sent after the run, on the run's thread, and by the headless face.
  "notify/dbusnotifications.cpp|QDBus::Block"
  "notify/dbusnotifications.cpp|blocking call"
  # --help asks fontconfig which font the desktop shows for the stored one: no window runs then.
  "cli/usage.cpp|waitForFinished"
  # The host's data server: the window's start-up asks it on the start-up's thread, the run's
  # refresh asks it on the run's thread, the headless face asks it; the window's own question
  # (Explore) does not wait.
  "data/dbusdataserver.cpp|QDBus::Block"
  "data/dbusdataserver.cpp|blocking call"
)

is_allowed() {
  local entry
  for entry in "${allowed[@]}"; do
    [ "$entry" = "$1|$2" ] && return 0
  done
  return 1
}

fail=0
report() { # FILE KIND WHERE
  if ! is_allowed "$1" "$2"; then
    echo "FAIL: $1:$3 ($2)"
    fail=1
  fi
}

mapfile -t files < <(find . \( -path ./build -o -path './build-*' -o -path ./tests -o -path ./tools \
  -o -path ./bench -o -path ./.git \) -prune -o \( -name '*.cpp' -o -name '*.h' \) -print |
  sed 's|^\./||' | sort)
[ "${#files[@]}" -gt 0 ] || { echo "FAIL: no sources found in $src"; exit 1; }

# kind FILE LINE: what the line (its code, comments left out) does that waits; nothing if none.
kind() {
  local code="${2%%//*}"
  case "$code" in
    *QDBus::Block*) echo "QDBus::Block" ;;
    *sendPostedEvents*) echo "sendPostedEvents" ;;
    *waitForFinished*) echo "waitForFinished" ;;
    *processEvents*|*"new QEventLoop"*) echo "event loop" ;;
    *)
      if [[ "$code" =~ QEventLoop[[:space:]]+[A-Za-z_] ]]; then
        echo "event loop"
      elif [[ " $dbus_files " == *" $1 "* ]] && [[ "$code" =~ QDBusReply\<|[.\>]call[[:space:]]*\( ]]; then
        echo "blocking call"
      fi
      ;;
  esac
}

dbus_files="$(grep -l '#include <QDBus' "${files[@]}" | tr '\n' ' ')"
while IFS= read -r hit; do
  file="${hit%%:*}"
  rest="${hit#*:}"
  line="${rest#*:}"
  what="$(kind "$file" "$line")"
  [ -n "$what" ] && report "$file" "$what" "${rest%%:*}: $line"
done < <(grep -nE 'QDBus::Block|sendPostedEvents|waitForFinished|processEvents|QEventLoop|QDBusReply<|[.>]call[[:space:]]*\(' "${files[@]}")

# The allowances still name a file that is there.
for entry in "${allowed[@]}"; do
  [ -f "${entry%%|*}" ] || { echo "FAIL: allowed file ${entry%%|*} is gone"; fail=1; }
done

[ "$fail" = 0 ] && echo "PASS: the window's thread never waits"
exit "$fail"
