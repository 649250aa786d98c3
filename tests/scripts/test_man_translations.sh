#!/usr/bin/env bash
# The manual page's translations, as the build writes them: complete against the English page
# (no entry untranslated or fuzzy), each page rendering without warnings in its own language,
# po4a saying nothing (no deprecation), and a changed English paragraph reported, strictly as an
# error, otherwise as a warning with the page still written and that paragraph in English.
set -u
source="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail=0
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
for tool in po4a msgfmt man; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps.sh installs it)"; exit 1; }
done
languages="$(sed -n 's/^set(NATALIS_MANUAL_LANGUAGES \(.*\))$/\1/p' "$source/translations/man/CMakeLists.txt")"
check "the manual's languages are known ($languages)" [ -n "$languages" ]

write_pages() { # project folder, work folder, strict (ON/OFF); output in work folder/log
  mkdir -p "$2"
  cmake -DPO4A="$(command -v po4a)" -DMSGFMT="$(command -v msgfmt)" -DSOURCE_DIR="$1" \
    -DWORK_DIR="$2" "-DLANGUAGES=$languages" -DNATALIS_RELEASE_DATE=2026-12-12 \
    -DPROJECT_VERSION=1.0.0.0 -DSTRICT="$3" -P "$source/translations/man/manpages.cmake" \
    >"$2/log" 2>&1
}

declare -A heading=([de]=BESCHREIBUNG [fr]="VOIR AUSSI")
write_pages "$source" "$tmp/pages" ON
status=$?
check "every translation is complete (strict)" [ "$status" -eq 0 ]
check "po4a and the check say nothing" [ ! -s "$tmp/pages/log" ]
cat "$tmp/pages/log"
for language in $languages; do
  page="$tmp/pages/$language/natalis.1"
  LC_ALL=C.UTF-8 MANWIDTH=100 man --warnings -l "$page" >"$tmp/$language.txt" 2>"$tmp/$language.err"
  status=$?
  check "$language: man -l renders the page" [ "$status" -eq 0 ]
  check "$language: man -l says nothing on standard error" [ ! -s "$tmp/$language.err" ]
  cat "$tmp/$language.err"
  check "$language: the version and date are filled in" \
    grep -q '^\.TH NATALIS 1 2026-12-12 "Natalis 1\.0\.0\.0"' "$page"
  if [ -n "${heading[$language]:-}" ]; then
    check "$language: the headings are translated (${heading[$language]})" \
      grep -q "^${heading[$language]}\$" "$tmp/$language.txt"
  fi
done

# A project whose English page has changed since the translations were made.
mkdir -p "$tmp/changed/packaging" "$tmp/changed/translations/man"
cp "$source"/translations/man/{po4a.cfg,*.po} "$tmp/changed/translations/man/"
sed 's/^Run as on this day\.$/Run as if today were this day./' "$source/packaging/natalis.1.in" \
  >"$tmp/changed/packaging/natalis.1.in"
(cd "$tmp/changed/translations/man" && md5sum ./*.po >"$tmp/po.md5")
check "the English page was changed" grep -q '^Run as if today were this day\.$' \
  "$tmp/changed/packaging/natalis.1.in"
write_pages "$tmp/changed" "$tmp/strict" ON
status=$?
check "strict: a changed English paragraph is an error" [ "$status" -ne 0 ]
for language in $languages; do
  check "strict: the error names natalis.$language.po's fuzzy entry" grep -q "natalis\.$language\.po: .*fuzzy" "$tmp/strict/log"
done
write_pages "$tmp/changed" "$tmp/lenient" OFF
status=$?
check "otherwise the pages are written" [ "$status" -eq 0 ]
check "with a warning that says what to do" grep -q 'update_man_translations' "$tmp/lenient/log"
for language in $languages; do
  check "$language: the changed paragraph stays English" \
    grep -q '^Run as if today were this day\.$' "$tmp/lenient/$language/natalis.1"
done
check "the project's own .po files are left as they were" \
  bash -c "cd '$tmp/changed/translations/man' && md5sum --quiet -c '$tmp/po.md5'"
exit $fail
