# Configures the small project of CASE and checks the outcome: "violation" must fail with the
# layering message naming the path, "allowed" must configure.
configure_file(${FIXTURE} ${WORK}/CMakeLists.txt @ONLY)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK} -B ${WORK}/build
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(CASE STREQUAL "violation")
  if(result EQUAL 0)
    message(FATAL_ERROR "a forbidden link configured:\n${output}")
  endif()
  if(NOT errors MATCHES "layering: top links bottom \\(through middle\\), which it must not")
    message(FATAL_ERROR "the configure step failed otherwise:\n${errors}")
  endif()
elseif(NOT result EQUAL 0)
  message(FATAL_ERROR "an allowed link failed:\n${errors}")
endif()
