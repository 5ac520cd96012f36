# Writes real part files as seeds of fuzz_part_file, one seed per part and one per set of
# parts (a set is its part files one after the other): Run batch on the example input in
# 1 and 2 parts, and Run from input on an input with a bad token in 2 parts, whose parts
# fail there.
#
#   cmake -DCLI=torix-cli -DEXAMPLES=dir -DOUT=dir -P PartSeeds.cmake
file(MAKE_DIRECTORY ${OUT})
file(WRITE ${OUT}/bad-token.dat "100 1 19 2 8 30 2 120 80\n100 1 19 2 8.5 30 2 120 80\n100 1 19 2 8 30 2 120 80\n")
function(write_parts name command input count)
  set(set_text "")
  foreach(k RANGE 1 ${count})
    set(part ${OUT}/${name}-${k}-of-${count})
    execute_process(COMMAND ${CLI} ${command} --input ${input} --output ${part} --run-length 50 --jobs 1
                            --part ${k}/${count} OUTPUT_QUIET ERROR_QUIET)
    file(READ ${part} text)
    string(APPEND set_text "${text}")
  endforeach()
  if(count GREATER 1)
    file(WRITE ${OUT}/${name}-set-of-${count} "${set_text}")
  endif()
endfunction()
write_parts(batch batch ${EXAMPLES}/batch.dat 1)
write_parts(batch batch ${EXAMPLES}/batch.dat 2)
write_parts(bad-token run-from-input ${OUT}/bad-token.dat 2)
file(REMOVE ${OUT}/bad-token.dat)
