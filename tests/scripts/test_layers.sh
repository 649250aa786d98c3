#!/usr/bin/env bash
# The layers include only what lies below them: the link order catches a call into a layer
# above, this catches an include of one (a header alone would still compile), an include of a
# window from the core, and Qt Widgets in the core.
set -u
src="$2"
cd "$src" || exit 1
declare -A allowed=(
  [platform]="platform"
  [support]="platform support"
  [settings]="platform support settings"
  [data]="platform support settings data"
  [report]="platform support settings data report"
  [app]="platform support settings data report app"
  [cli]="platform support settings data report app cli"
  [viewing]="platform support settings viewing"
  [main]="platform support settings data report viewing app cli"
)
# The headers of Qt Widgets, by the names they are included by.
widgets_dir="$(find /usr/include -maxdepth 3 -type d -name QtWidgets -path '*qt6*' | head -1)"
fail=0
for layer in "${!allowed[@]}"; do
  while IFS= read -r hit; do
    file="${hit%%:*}"
    qt="$(sed -n 's/.*#include <\([^>]*\)>.*/\1/p' <<<"${hit#*:}")"
    if [ -n "$qt" ]; then
      if [ -n "$widgets_dir" ] && [ -e "$widgets_dir/${qt#QtWidgets/}" ]; then
        echo "FAIL: $file includes <$qt> of Qt Widgets"
        fail=1
      fi
      continue
    fi
    included="$(sed -n 's/.*#include "\([^"]*\)".*/\1/p' <<<"${hit#*:}")"
    top="${included%%/*}"
    [ "$top" = "$included" ] && continue # beside the file
    case "$included" in
      */widgets/*)
        # The composition root alone builds the windowed face.
        [ "$layer" = main ] && continue
        echo "FAIL: $file includes the window $included"; fail=1; continue ;;
    esac
    [ -d "$top" ] || continue # generated or system header
    if [[ " ${allowed[$layer]} " != *" $top "* ]]; then
      echo "FAIL: $file ($layer) includes $included from a layer above"
      fail=1
    fi
  done < <(find "$layer" -path '*/widgets' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 grep -H '^#include [<"]' 2>/dev/null)
done
[ "$fail" -eq 0 ] && echo "ok: every layer includes only the layers below it"
exit "$fail"
