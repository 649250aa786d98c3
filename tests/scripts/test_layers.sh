#!/usr/bin/env bash
# The layers include only what lies below them: the link order catches a call into a layer
# above, this catches an include of one (a header alone would still compile), an include of a
# window from the core, and Qt Widgets in the core. A widgets folder may include its own layer,
# the layers below, and the widgets folders of its own layer and the layers below. The layers
# below the windows (all but update/, whose check only windows start) include nothing of Qt Gui,
# Network or PrintSupport, nor update/: the program's file loads no window library.
set -u
src="$2"
cd "$src" || exit 1
order=(platform support settings data report viewing notify calendar update app cli)
# The layers each layer may include: itself and every one before it in the order.
declare -A allowed=()
below=""
for layer in "${order[@]}"; do
  below="$below $layer"
  allowed[$layer]="$below"
done
# The headers of Qt Widgets, by the names they are included by.
widgets_dir="$(find /usr/include -maxdepth 3 -type d -name QtWidgets -path '*qt6*' | head -1)"
# The other window libraries' headers, and the layers the program's file does without.
window_dirs=()
for module in QtGui QtNetwork QtPrintSupport; do
  dir="$(find /usr/include -maxdepth 3 -type d -name "$module" -path '*qt6*' | head -1)"
  [ -n "$dir" ] && window_dirs+=("$dir")
done
windows_only=" update "
fail=0
# check FOLDER LAYER WINDOWS: the includes of FOLDER's files; WINDOWS is 1 for a widgets folder.
check() {
  local folder="$1" layer="$2" windows="$3" hit file qt included top
  while IFS= read -r hit; do
    file="${hit%%:*}"
    qt="$(sed -n 's/.*#include <\([^>]*\)>.*/\1/p' <<<"${hit#*:}")"
    if [ -n "$qt" ]; then
      if [ "$windows" = 0 ] && [ -n "$widgets_dir" ] && [ -e "$widgets_dir/${qt#QtWidgets/}" ]; then
        echo "FAIL: $file includes <$qt> of Qt Widgets"
        fail=1
      fi
      if [ "$windows" = 0 ] && [[ "$windows_only" != *" $layer "* ]]; then
        for dir in "${window_dirs[@]}"; do
          if [ -e "$dir/${qt#"$(basename "$dir")"/}" ]; then
            echo "FAIL: $file includes <$qt> of $(basename "$dir"), a window library"
            fail=1
          fi
        done
      fi
      continue
    fi
    included="$(sed -n 's/.*#include "\([^"]*\)".*/\1/p' <<<"${hit#*:}")"
    top="${included%%/*}"
    [ "$top" = "$included" ] && continue # beside the file
    [ -d "$top" ] || continue            # generated or system header
    case "$included" in
    */widgets/*)
      if [ "$windows" = 0 ]; then
        echo "FAIL: $file includes the window $included"
        fail=1
        continue
      fi
      ;;
    esac
    if [ "$windows" = 0 ] && [[ "$windows_only" != *" $layer "* && "$windows_only" == *" $top "* ]]; then
      echo "FAIL: $file includes $included, which only the windows use"
      fail=1
    fi
    if [[ " ${allowed[$layer]} " != *" $top "* ]]; then
      echo "FAIL: $file ($folder) includes $included from a layer above"
      fail=1
    fi
  done < <(find "$folder" -path "$folder/widgets" -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 grep -H '^#include [<"]' 2>/dev/null)
}
for layer in "${order[@]}"; do
  check "$layer" "$layer" 0
  [ -d "$layer/widgets" ] && check "$layer/widgets" "$layer" 1
done
# The composition roots, above both faces: the program's file and the window program.
allowed[main]="$below main"
check main main 1
# Every folder with code is a layer of the order (or the program, tools and tests).
for dir in */; do
  dir="${dir%/}"
  case " ${order[*]} build tools tests bench cmake demo docs packaging resources scripts share main " in
  *" $dir "*) ;;
  *) if find "$dir" -name '*.cpp' -print -quit | grep -q .; then
       echo "FAIL: $dir is in no layer of tests/scripts/test_layers.sh"
       fail=1
     fi ;;
  esac
done
[ "$fail" -eq 0 ] && echo "ok: every layer and its windows include only the layers below them"
exit "$fail"
