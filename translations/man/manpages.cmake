# Writes the manual page in other languages: po4a merges copies of translations/man/*.po with the
# English source page (so that a changed English paragraph counts as untranslated, as it would
# after `update_man_translations`) and puts their translations into it; then the version and date
# are filled in as for the English page.
#   cmake -DPO4A=... -DMSGFMT=... -DSOURCE_DIR=<project> -DWORK_DIR=<folder> -DLANGUAGES="de fr"
#         -DNATALIS_RELEASE_DATE=... -DPROJECT_VERSION=... [-DSTRICT=ON] -P manpages.cmake
# Writes WORK_DIR/<language>/natalis.1. A translation that is not complete (an entry untranslated
# or fuzzy) is a warning, with STRICT an error; the page is written all the same, where the
# paragraphs not translated stay English.
foreach(variable PO4A MSGFMT SOURCE_DIR WORK_DIR LANGUAGES NATALIS_RELEASE_DATE PROJECT_VERSION)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "manpages.cmake needs -D${variable}=...")
  endif()
endforeach()

set(languages_text "${LANGUAGES}")
separate_arguments(LANGUAGES)
set(man_dir ${SOURCE_DIR}/translations/man)
file(REMOVE_RECURSE ${WORK_DIR}/po)
foreach(language ${LANGUAGES})
  file(COPY ${man_dir}/natalis.${language}.po DESTINATION ${WORK_DIR}/po)
endforeach()

# --force: po4a would otherwise judge by the files' times whether a page needs writing.
execute_process(COMMAND ${PO4A} --quiet --force --srcdir ${SOURCE_DIR} --destdir ${WORK_DIR}
    --variable "languages=${languages_text}" --variable podir=po
    --variable pot=${WORK_DIR}/po/natalis.pot ${man_dir}/po4a.cfg
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "po4a could not write the translated manual pages:\n${output}")
endif()

set(incomplete "")
foreach(language ${LANGUAGES})
  execute_process(COMMAND ${MSGFMT} --statistics -o /dev/null ${WORK_DIR}/po/natalis.${language}.po
    RESULT_VARIABLE status ERROR_VARIABLE statistics ERROR_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "translations/man/natalis.${language}.po is broken:\n${statistics}")
  endif()
  if(statistics MATCHES "fuzzy|untranslated")
    string(APPEND incomplete "\n  natalis.${language}.po: ${statistics}")
  endif()
  configure_file(${WORK_DIR}/${language}/natalis.1.in ${WORK_DIR}/${language}/natalis.1 @ONLY)
endforeach()

if(incomplete)
  set(text "The manual page's translations are behind the English page; the paragraphs not \
translated stay English:${incomplete}\nRun `cmake --build <build folder> --target \
update_man_translations` and translate the new and fuzzy entries in translations/man/.")
  if(STRICT)
    message(FATAL_ERROR "${text}")
  endif()
  message(WARNING "${text}")
endif()
