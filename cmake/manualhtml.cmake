# The manual page as an HTML page for the program's help without a browser:
#   cmake -DMAN2HTML=... -DPAGE=natalis.1 -DOUT=natalis.html -P manualhtml.cmake
execute_process(COMMAND "${MAN2HTML}" -r "${PAGE}" OUTPUT_VARIABLE html RESULT_VARIABLE status
  ERROR_QUIET)
if(NOT status EQUAL 0 OR html STREQUAL "")
  message(FATAL_ERROR "${MAN2HTML} could not turn ${PAGE} into HTML")
endif()
# Without the web-server header, the link to a manual index that is not there, and the footer
# with the time of the conversion (the page is the same at every build).
string(REGEX REPLACE "^Content-type:[^\n]*\n\n" "" html "${html}")
string(REGEX REPLACE "<A HREF=\"../index.html\">[^<]*</A>" "" html "${html}")
string(REGEX REPLACE "This document was created by.*Time:[^\n]*\n" "" html "${html}")
file(WRITE "${OUT}" "${html}")
