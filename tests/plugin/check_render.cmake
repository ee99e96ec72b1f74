# Runs the editor renderer (TOOL) with two simulated boxes at zoom 1.5 into OUT and fails unless
# it succeeds and OUT is a PNG of 750 x 450 pixels.
file(REMOVE ${OUT})
execute_process(COMMAND ${TOOL} --boxes "ZDT:red,ZDXN4:blue" --zoom 1.5 --out ${OUT}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "render_editor failed (${rc}): ${out}${err}")
endif()
file(READ ${OUT} header LIMIT 24 HEX)
# The signature, then the IHDR chunk: width and height as big-endian 32-bit numbers.
string(SUBSTRING "${header}" 0 16 signature)
string(SUBSTRING "${header}" 32 8 width)
string(SUBSTRING "${header}" 40 8 height)
if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width STREQUAL "000002ee"
   OR NOT height STREQUAL "000001c2")
  message(FATAL_ERROR "${OUT} is not a PNG of 750 x 450: ${header}")
endif()
if(NOT out MATCHES "2 box")
  message(FATAL_ERROR "the boxes were not found: ${out}")
endif()
