# Films a few frames of REPLAY with FILM into PNG frames and, twice, into an animated PNG, and
# checks the frames' names and sizes and that the same replay gives the same bytes, the bytes the
# film has always given. An --out that is not a plain file is refused with nothing written. Where
# SDL cannot draw off-screen the film says "SDL cannot", which the test takes as a skip.
file(REMOVE_RECURSE ${WORK})
set(cut --from 40 --to 100 --every 20 --size 90x160)
function(film)
  execute_process(COMMAND ${FILM} ${REPLAY} ${cut} ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "flipstep-film ${ARGN}: exit code ${code}\n${err}")
  endif()
  if(NOT out MATCHES "^4 frames of 90 x 160 written to ")
    message(FATAL_ERROR "flipstep-film ${ARGN} says: ${out}")
  endif()
endfunction()

# A PNG's width and height, from its header.
function(expect_size file)
  file(READ ${file} header OFFSET 16 LIMIT 8 HEX)
  if(NOT header STREQUAL "0000005a000000a0")
    message(FATAL_ERROR "${file} is not 90 x 160: ${header}")
  endif()
endfunction()

film(--format png --out ${WORK}/frames)
file(GLOB frames RELATIVE ${WORK}/frames ${WORK}/frames/*)
list(SORT frames)
if(NOT frames STREQUAL "frame-000040.png;frame-000060.png;frame-000080.png;frame-000100.png")
  message(FATAL_ERROR "the frames written are ${frames}")
endif()
foreach(frame ${frames})
  expect_size(${WORK}/frames/${frame})
endforeach()

foreach(take 1 2)
  film(--palette --out ${WORK}/film-${take}.png)
  expect_size(${WORK}/film-${take}.png)
  file(SHA256 ${WORK}/film-${take}.png sum-${take})
endforeach()
if(NOT sum-1 STREQUAL sum-2)
  message(FATAL_ERROR "the same replay filmed twice gave different files")
endif()
# The films of this cut as the encoder writes them, with the SDL, FreeType and zlib of Debian 12:
# a change here is a change of every film. The palette film's bytes are those it had when the
# encoder still held every frame until the end; the exact film's pictures are too, its bytes
# those of one filter a picture and frames deflated as runs.
function(expect_bytes file expected)
  file(SHA256 ${file} sum)
  if(NOT sum STREQUAL expected)
    message(FATAL_ERROR "the bytes of ${file} changed: ${sum}")
  endif()
endfunction()
film(--out ${WORK}/exact.png)
expect_bytes(${WORK}/exact.png acd9622c81b4e99eab10eb9db2563aae2bbc98815d10699faa2a0defc09b66c9)
expect_bytes(${WORK}/film-1.png 89a9f3efc24d15aa4e016e1657e64d54c85749c5e93d0fe739c6bf059abc56b9)

# A rename into any of these would put a plain file in place of a device or a folder. The device
# is a twin of /dev/null of the test's own (a named pipe where it may not make one), so a film
# that took its place would replace nothing of the system's.
file(MAKE_DIRECTORY ${WORK}/folder)
file(CREATE_LINK /dev/null ${WORK}/device-link SYMBOLIC)
execute_process(COMMAND mknod ${WORK}/device c 1 3 RESULT_VARIABLE made ERROR_QUIET)
if(NOT made EQUAL 0)
  execute_process(COMMAND mkfifo ${WORK}/device)
endif()
foreach(out ${WORK}/device ${WORK}/folder ${WORK}/device-link)
  execute_process(COMMAND ${FILM} ${REPLAY} ${cut} --out ${out} RESULT_VARIABLE code ERROR_VARIABLE err)
  if(NOT code EQUAL 2 OR NOT err MATCHES "refusing --out .*: it is not a plain file")
    message(FATAL_ERROR "flipstep-film --out ${out}: exit code ${code}\n${err}")
  endif()
endforeach()
file(GLOB left ${WORK}/folder/* ${WORK}/.device*)
if(left OR IS_DIRECTORY ${WORK}/device OR NOT IS_SYMLINK ${WORK}/device-link)
  message(FATAL_ERROR "a refused film wrote ${left}")
endif()

file(READ ${WORK}/film-1.png control OFFSET 33 LIMIT 12 HEX)
if(NOT control STREQUAL "000000086163544c00000004")
  message(FATAL_ERROR "the animated PNG does not say it has 4 frames after its header: ${control}")
endif()
