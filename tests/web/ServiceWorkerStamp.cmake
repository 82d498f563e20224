# The offline cache's id follows what the site holds: a link that changes only the file packager's
# random package id keeps it, so phones download nothing new; any changed file gives a new one.
# Usage: cmake -DSTAMP=StampServiceWorker.cmake -DTEMPLATE=page/sw.js -DWORK=DIR -P ServiceWorkerStamp.cmake

# Lays out a small site (the loader with its package id, the wasm, the page) and stamps it.
function(stamp name uuid wasm page out)
  set(site ${WORK}/${name})
  file(REMOVE_RECURSE ${site})
  file(WRITE ${site}/flipstep.js "loadPackage({\"files\":[],\"package_uuid\":\"${uuid}\"})\n")
  file(WRITE ${site}/flipstep.wasm "${wasm}")
  file(WRITE ${site}/page.js "${page}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DTEMPLATE=${TEMPLATE} -P ${STAMP} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "stamping ${name} failed")
  endif()
  file(STRINGS ${site}/sw.js cache REGEX "^const CACHE = 'flipstep-[0-9a-f]+';$")
  if(NOT cache)
    message(FATAL_ERROR "${name}: sw.js names no cache")
  endif()
  set(${out} "${cache}" PARENT_SCOPE)
endfunction()

stamp(built 4247c427-b49f-4c49-8036-fed9e357cc06 asm-1 page-1 built)
# name, package id, wasm, page, whether the cache id stays the same
set(cases
  "relinked|cd2ebbe0-3272-47bb-a218-c39289a7d5fd|asm-1|page-1|same"
  "new game|4247c427-b49f-4c49-8036-fed9e357cc06|asm-2|page-1|new"
  "new page|4247c427-b49f-4c49-8036-fed9e357cc06|asm-1|page-2|new")
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 uuid)
  list(GET fields 2 wasm)
  list(GET fields 3 page)
  list(GET fields 4 expected)
  string(REPLACE " " "-" folder "${name}")
  stamp(${folder} ${uuid} ${wasm} ${page} cache)
  if(cache STREQUAL built)
    set(seen same)
  else()
    set(seen new)
  endif()
  if(NOT seen STREQUAL expected)
    message(FATAL_ERROR "${name}: the cache id is ${seen} (${cache} after ${built}), not ${expected}")
  endif()
  message(STATUS "${name}: ${cache}")
endforeach()
