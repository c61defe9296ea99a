# Writes OUTPUT, the source of the commit the build is made from (git's short hash, with
# "-dirty" when the work tree has changes, or "unknown" outside a git work tree). Run at every
# build; the file is rewritten only when the commit changed, so nothing recompiles otherwise.
execute_process(
  COMMAND git -C ${SOURCE_DIR} rev-parse --short=12 HEAD
  OUTPUT_VARIABLE commit
  OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE failed
  ERROR_QUIET)
if(failed)
  set(commit unknown)
else()
  execute_process(COMMAND git -C ${SOURCE_DIR} diff --quiet HEAD RESULT_VARIABLE changed
                  ERROR_QUIET)
  if(changed)
    string(APPEND commit -dirty)
  endif()
endif()
configure_file(${INPUT} ${OUTPUT} @ONLY)
