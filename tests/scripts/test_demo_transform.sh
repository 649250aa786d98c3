#!/bin/bash
# A run on the demo collection leaves an index.xsl that an XSLT processor still transforms, and
# the start page it gives shows the sections. Skipped (exit 77) while the demo is not built.
set -euo pipefail
build="$1"
demo="$build/demo"

if [ ! -f "$demo/Collection.mdb" ] || [ ! -f "$demo/Templates/index.xsl" ]; then
    echo "skipped: the demo collection has not been built in $demo"
    exit 77
fi
if ! command -v xsltproc >/dev/null; then
    echo "skipped: xsltproc is not installed"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The run reads and writes its settings and working folders under a home of its own.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config"
unset XDG_DOCUMENTS_DIR
cp -r "$demo" "$work/demo"
templates="$work/demo/Templates"
echo "<data dataserver='Yes'/>" > "$work/data.xml"
export LC_ALL=C.UTF-8

run() {
    "$build/natalis" --headless --database "$work/demo/Collection.mdb" --templates "$templates" \
        --today 2014-04-15 "$@" > "$work/grid.txt" || {
        echo "FAIL: the run failed"; cat "$work/grid.txt"; exit 1
    }
    xsltproc -o "$work/start.html" "$templates/index.xsl" "$work/data.xml" || {
        echo "FAIL: the merged index.xsl does not transform"; exit 1
    }
}

expect() { # pattern file what
    grep -q -- "$1" "$2" || { echo "FAIL: $3"; exit 1; }
}

run
expect 'Index.xsl updated!' "$work/grid.txt" "the run did not update index.xsl"
[ -f "$templates/index-backup.xsl" ] || { echo "FAIL: no backup was written"; exit 1; }
expect 'This day in history: 15. April 2014' "$work/start.html" "the this-day heading is missing"
expect 'class="ThisDayTable"' "$work/start.html" "the this-day table is missing"
expect 'ArtistPerson.xsl?id=' "$work/start.html" "no artist or person is listed for 15 April"
expect 'CMD:RUN:' "$work/start.html" "the heading block's update link is missing"
expect 'Forthcoming birthdays (7 days ahead)' "$work/start.html" "the forthcoming heading is missing"
expect 'class="ForthcomingHeadingrow"' "$work/start.html" "the forthcoming column headings are missing"
expect 'class="ForthcomingDate"' "$work/start.html" "no forthcoming birthday is listed after 15 April"
# The named template folder gets the program's style sheet, its pictures and the link.
[ -f "$templates/style-BirthDates.css" ] || { echo "FAIL: the style sheet was not installed"; exit 1; }
[ -f "$templates/QEL-img-clickToUpdate.png" ] || { echo "FAIL: the pictures were not copied"; exit 1; }
expect 'href="style-BirthDates.css"' "$templates/index.xsl" "index.xsl does not link the style sheet"

# A second run, as SERVER: still one block, and the page the data server makes gets the style.
run --server
count=$(grep -c -i -- '<!-- Begin Natalis -->' "$templates/index.xsl")
[ "$count" -eq 1 ] || { echo "FAIL: $count blocks after a second run"; exit 1; }
expect 'border-collapse:separate' "$work/start.html" "the SERVER style switch is missing"
echo "ok"
