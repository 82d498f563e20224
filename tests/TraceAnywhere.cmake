# Plays one recorded session that shares a picture twice, each time in a fresh data folder under a
# temporary folder of another name, and fails unless the two traces are the same bytes and neither
# names a folder of the machine.
file(REMOVE_RECURSE ${WORK})
foreach(place first second-place)
  file(MAKE_DIRECTORY ${WORK}/${place})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${WORK}/${place} ${SIM} replay ${REPLAY}
                          --trace ${WORK}/${place}.jsonl
                  RESULT_VARIABLE code ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the replay in ${place} failed (${code}): ${err}")
  endif()
  file(READ ${WORK}/${place}.jsonl trace)
  string(FIND "${trace}" "${WORK}" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "the trace made in ${place} names a folder of this machine")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/first.jsonl ${WORK}/second-place.jsonl
                RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "the same session traced differently in two data folders")
endif()
