# The worked examples of these documents are run against the test build's kvmain and compared
# with their text (cmake/check_examples.py; its opening comment gives the marking), so that they
# cannot go stale. A document with examples to keep true is one more name here.
set(KV_CHECKED_DOCS README.md)

# The system's python3 (make deps installs it), not one that a user's PATH may put first.
find_program(KV_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT KV_PYTHON3)
  find_program(KV_PYTHON3 python3 REQUIRED)
endif()
set(kv_check_examples ${KV_PYTHON3} ${PROJECT_SOURCE_DIR}/cmake/check_examples.py
    --kvmain $<TARGET_FILE:kvmain> --dir ${PROJECT_SOURCE_DIR})
# The examples measure text with the X fonts: run without DISPLAY, the test starts an X server
# of its own (cmake/with-xvfb.sh).
add_test(NAME readme.WorkedExamples
         COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/with-xvfb.sh ${kv_check_examples} ${KV_CHECKED_DOCS}
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
# The checker itself: it accepts what its wildcards allow and names the line of a stale example.
add_test(NAME readme.CheckerAcceptsItsWildcards
         COMMAND ${kv_check_examples} cmake/testdata/examples-good.md
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
add_test(NAME readme.CheckerNamesAStaleExample
         COMMAND ${kv_check_examples} cmake/testdata/examples-stale.md
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(readme.CheckerNamesAStaleExample PROPERTIES PASS_REGULAR_EXPRESSION
  "examples-stale.md:6: the output of .*\n  -old\n.*2 example commands run, 1 with another output")
set_tests_properties(readme.WorkedExamples readme.CheckerAcceptsItsWildcards readme.CheckerNamesAStaleExample
                     PROPERTIES TIMEOUT 600)
