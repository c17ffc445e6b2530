# The reading by words on text it never learnt from: the held-out parts of the training text
# (tools/gen/training_text.py), one file per kind, made at build time into <build>/held-out,
# and the ctest words.heldout (label words) that reads each kind back and fails below its
# floors (tests/engine/words/heldout_reading.cpp). reverse_words_bench measures on the same.
set(heldOutDir ${CMAKE_BINARY_DIR}/held-out)
file(MAKE_DIRECTORY ${heldOutDir})
set(heldOutFiles)
# held_out_text(NAME SOURCE...): <build>/held-out/NAME.txt, the sources' held-out parts.
function(held_out_text name)
  set(file ${heldOutDir}/${name}.txt)
  string(JOIN " " sources ${ARGN})
  add_custom_command(OUTPUT ${file}
    COMMAND sh -c "'${PYTHON3_PROGRAM}' '${CMAKE_SOURCE_DIR}/tools/gen/training_text.py' held-out ${sources} > '${file}.tmp'"
    COMMAND ${CMAKE_COMMAND} -E rename ${file}.tmp ${file}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/gen/training_text.py ${CMAKE_SOURCE_DIR}/tools/gen/lexicon_held_out.txt
    COMMENT "Taking the held-out text: ${name}"
    VERBATIM)
  set(heldOutFiles ${heldOutFiles} ${file} PARENT_SCOPE)
endfunction()
held_out_text(fortunes fortunes)
held_out_text(guides faq aptitude help)
held_out_text(manpages manpages)
# Full names made of the names held out of the lexicon's lists, one a line.
set(heldOutNames ${heldOutDir}/names.txt)
add_custom_command(OUTPUT ${heldOutNames}
  COMMAND sh -c "'${PYTHON3_PROGRAM}' '${CMAKE_SOURCE_DIR}/tools/gen/held_out_names.py' '${lexiconNpm}/node_modules' > '${heldOutNames}.tmp'"
  COMMAND ${CMAKE_COMMAND} -E rename ${heldOutNames}.tmp ${heldOutNames}
  DEPENDS ${lexiconNpmStamp} ${CMAKE_SOURCE_DIR}/tools/gen/held_out_names.py ${CMAKE_SOURCE_DIR}/tools/gen/gen_lexicon.py
          ${CMAKE_SOURCE_DIR}/tools/gen/training_text.py
  COMMENT "Making the held-out full names"
  VERBATIM)
list(APPEND heldOutFiles ${heldOutNames})
add_custom_target(held_out_texts ALL DEPENDS ${heldOutFiles})

add_executable(words_heldout tests/engine/words/heldout_reading.cpp)
target_link_libraries(words_heldout PRIVATE core GTest::gtest_main)
target_compile_definitions(words_heldout PRIVATE BUKVARITSA_HELD_OUT_DIR="${heldOutDir}")
add_dependencies(words_heldout held_out_texts)
add_test(NAME words.heldout COMMAND words_heldout)
set_tests_properties(words.heldout PROPERTIES LABELS words TIMEOUT 300)
