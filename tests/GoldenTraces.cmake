# Replays every golden session of tests/replays and checks its trace against the SHA-256 kept
# beside it, so a change meant only to make the game faster is shown to change nothing a player
# sees. After a deliberate change of the rules, the rules version goes up (a score server re-plays a
# run by it) and scripts/update-golden-traces records them again under the new one.
file(STRINGS ${REPLAYS}/traces.sha256 lines)
list(POP_FRONT lines rules)
if(NOT rules STREQUAL "rules ${RULES}")
  message(FATAL_ERROR "the golden traces were recorded under \"${rules}\", but this build plays rules ${RULES}: "
                      "run scripts/update-golden-traces and commit the result")
endif()
set(failed "")
foreach(line IN LISTS lines)
  string(REGEX MATCH "^([0-9a-f]+)  (.+)$" matched "${line}")
  set(expected ${CMAKE_MATCH_1})
  set(name ${CMAKE_MATCH_2})
  execute_process(COMMAND ${SIM} replay ${REPLAYS}/${name}.json --trace ${WORK}/${name}.jsonl
                  OUTPUT_QUIET RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    list(APPEND failed "${name} (the replay failed with ${code})")
    continue()
  endif()
  file(SHA256 ${WORK}/${name}.jsonl actual)
  file(REMOVE ${WORK}/${name}.jsonl)
  if(NOT actual STREQUAL expected)
    list(APPEND failed "${name} (trace ${actual}, expected ${expected})")
  endif()
endforeach()
if(failed)
  string(REPLACE ";" "\n  " failed "${failed}")
  message(FATAL_ERROR "golden traces changed:\n  ${failed}\n"
                      "If the rules were changed on purpose, raise FLIPSTEP_RULES_VERSION in CMakeLists.txt (servers "
                      "re-play runs by it), then run scripts/update-golden-traces and commit the result.")
endif()
list(LENGTH lines count)
message(STATUS "${count} golden traces unchanged")
