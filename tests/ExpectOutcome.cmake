# Runs PROGRAM with ARGS as a player's shell would, and fails unless it exits with EXPECT and,
# when MESSAGE is given, says it on stderr (a failing run must always say something there).
# ENV holds NAME=value settings for the run (TMPDIR=... replaces the run's own temporary folder);
# STDOUT, when given, is where the standard output goes (/dev/full for a full disk). With
# NOT_UTF8, the run's temporary folder has a byte in its name that is not UTF-8, as a path from
# the environment may.
# Whatever the outcome, the player's data folder is never touched (it must not even be made) and
# no session folder is left in the temporary folder.
set(player ${WORK}/player)
set(temporary ${WORK}/tmp)
if(NOT_UTF8)
  string(ASCII 255 byte)
  string(APPEND temporary ${byte})
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${temporary})
set(environment HOME=${player} XDG_DATA_HOME=${player}/xdg FLIPSTEP_DATA_DIR=${player}/own TMPDIR=${temporary}
                SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ${ENV})
if(NOT STDOUT)
  set(STDOUT ${WORK}/stdout)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${PROGRAM} ${ARGS}
                RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_FILE ${STDOUT})
set(run "${PROGRAM} ${ARGS} (${ENV})")
if(NOT code STREQUAL EXPECT)
  message(FATAL_ERROR "${run}: exit code ${code}, expected ${EXPECT}\n${err}")
endif()
if(NOT EXPECT EQUAL 0 AND err STREQUAL "")
  message(FATAL_ERROR "${run}: no message on stderr")
endif()
if(MESSAGE)
  string(FIND "${err}" "${MESSAGE}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${run}: stderr does not say \"${MESSAGE}\":\n${err}")
  endif()
endif()
if(EXISTS ${player})
  message(FATAL_ERROR "${run}: the player's data folder was touched")
endif()
file(GLOB left ${temporary}/*)
if(left)
  message(FATAL_ERROR "${run}: left ${left}")
endif()
